// The six cube meshes: closed and outward, inside their box, pictures only on flat faces, and,
// turned by the board's own shape table, rounded where the shipped layouts need the rounding
// and with every picture upright and unmirrored.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "assets/CubeModels.h"
#include "board/MakeCube.h"

namespace tessera {
namespace {

constexpr float kHalf = cubemodels::kCubeEdge / 2;

struct Tri {
    Vec3 p[3];
    Vec3 n[3];
    Vec2 uv[3];
};

std::vector<Tri> Triangles(const MeshData& mesh, int slot, Quat turn = Quat::Identity()) {
    std::vector<Tri> out;
    const auto& list = mesh.slots[static_cast<size_t>(slot)];
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
        Tri t;
        for (int k = 0; k < 3; ++k) {
            const MeshVertex& v = mesh.vertices[list[i + static_cast<size_t>(k)]];
            t.p[k] = turn * v.position;
            t.n[k] = turn * v.normal;
            t.uv[k] = v.uv;
        }
        out.push_back(t);
    }
    return out;
}

Vec3 FaceNormal(const Tri& t) {
    return Cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
}

// The direction in the triangle's plane in which picture coordinate `c` (0 u, 1 v) grows, scaled
// by its rate.
Vec3 Gradient(const Tri& t, int c) {
    const Vec3 e1 = t.p[1] - t.p[0], e2 = t.p[2] - t.p[0];
    auto at = [&](int k) { return c == 0 ? t.uv[k].x : t.uv[k].y; };
    const float f1 = at(1) - at(0), f2 = at(2) - at(0);
    const float a = Dot(e1, e1), b = Dot(e1, e2), d = Dot(e2, e2), det = a * d - b * b;
    const float x = (f1 * d - f2 * b) / det, y = (f2 * a - f1 * b) / det;
    return e1 * x + e2 * y;
}

std::tuple<long, long, long> Key(Vec3 p) {
    auto q = [](float v) { return std::lround(v * 1e5f); };
    return {q(p.x), q(p.y), q(p.z)};
}

TEST(CubeModels, EveryModelIsAClosedOutwardSurfaceInsideItsBox) {
    for (const cubemodels::ModelInfo& info : cubemodels::kModels) {
        SCOPED_TRACE(info.name);
        auto mesh = cubemodels::BuildCubeModel(info.name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(mesh->closed);
        ASSERT_EQ(mesh->slots.size(), 2u);
        EXPECT_FALSE(mesh->slots[0].empty());
        EXPECT_FALSE(mesh->slots[1].empty());
        for (const auto& list : mesh->slots)
            for (unsigned i : list) ASSERT_LT(i, mesh->vertices.size());
        for (const MeshVertex& v : mesh->vertices) {
            for (float c : {v.position.x, v.position.y, v.position.z})
                ASSERT_LE(std::fabs(c), kHalf + 1e-5f);
            // Shorter than 1 only across a bevel, where they are interpolated before use.
            ASSERT_GE(v.normal.Length(), 0.5f);
            ASSERT_LE(v.normal.Length(), 1.0f + 1e-4f);
        }
        EXPECT_NEAR(mesh->boundsMax.x, kHalf, 1e-6f);
        EXPECT_NEAR(mesh->boundsMin.y, -kHalf, 1e-6f);

        // Welded by position, every edge is used once in each direction: no holes, no cracks
        // where faces meet (T-junctions), no flipped triangles.
        std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
        double volume = 0;
        int degenerate = 0, inward = 0, normalsDisagree = 0;
        for (int slot = 0; slot < 2; ++slot)
            for (const Tri& t : Triangles(*mesh, slot)) {
                const Vec3 n = FaceNormal(t);
                if (n.Length() < 1e-9f) {
                    ++degenerate;
                    continue;
                }
                // The shapes are convex around the origin: outward means away from it.
                const Vec3 centre = (t.p[0] + t.p[1] + t.p[2]) * (1.0f / 3);
                if (Dot(n, centre) <= 0) ++inward;
                for (const Vec3& vn : t.n)
                    if (Dot(vn.Normalized(), n.Normalized()) < 0.5f) ++normalsDisagree;
                volume += Dot(t.p[0], Cross(t.p[1], t.p[2])) / 6.0;
                for (int k = 0; k < 3; ++k) ++edges[{Key(t.p[k]), Key(t.p[(k + 1) % 3])}];
            }
        EXPECT_EQ(degenerate, 0);
        EXPECT_EQ(inward, 0);
        EXPECT_EQ(normalsDisagree, 0);
        int open = 0;
        for (const auto& [edge, count] : edges) {
            auto reverse = edges.find({edge.second, edge.first});
            if (count != 1 || reverse == edges.end() || reverse->second != 1) ++open;
        }
        EXPECT_EQ(open, 0) << "edges without exactly one opposite partner";
        const double box = std::pow(2.0 * kHalf, 3);
        EXPECT_GT(volume, 0.75 * box);
        EXPECT_LT(volume, box);
    }
}

TEST(CubeModels, PicturesLieOnFlatFacesWithinThePicture) {
    for (const cubemodels::ModelInfo& info : cubemodels::kModels) {
        SCOPED_TRACE(info.name);
        auto mesh = cubemodels::BuildCubeModel(info.name);
        ASSERT_NE(mesh, nullptr);
        for (const Tri& t : Triangles(*mesh, info.faceSlot))
            for (int k = 0; k < 3; ++k) {
                const Vec3 n = t.n[k];
                const float axial = std::max({std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)});
                ASSERT_NEAR(axial, 1.0f, 1e-6f) << "a picture on a curved part";
                ASSERT_NEAR(Dot(t.p[k], n), kHalf, 1e-5f) << "a picture off the face plane";
                ASSERT_GE(t.uv[k].x, -1e-5f);
                ASSERT_LE(t.uv[k].x, 1 + 1e-5f);
                ASSERT_GE(t.uv[k].y, -1e-5f);
                ASSERT_LE(t.uv[k].y, 1 + 1e-5f);
            }
    }
}

// World directions: L −X, R +X, F far (+Z, the top row of a layout), N near (−Z), U up, D down.
Vec3 Dir(char d) {
    switch (d) {
        case 'L':
            return {-1, 0, 0};
        case 'R':
            return {1, 0, 0};
        case 'F':
            return {0, 0, 1};
        case 'N':
            return {0, 0, -1};
        case 'U':
            return {0, 1, 0};
        default:
            return {0, -1, 0};
    }
}
constexpr char kDirs[] = "LRFNUD";

// The sides each letter rounds, read off where the shipped layouts put it: a corner of an
// outline rounds its two outer sides, a row or column end its outer side and the top or bottom
// (bottom when a cube sits above), a corner cube its two outer sides and the top or bottom.
struct LetterCase {
    char letter;
    const char* rounded;
};
constexpr LetterCase kLetters[] = {
    {'a', ""},    {'s', "LF"},  {'d', "RF"},  {'f', "RN"},  {'g', "LN"},  {'w', "FU"},
    {'e', "RU"},  {'r', "NU"},  {'t', "LU"},  {'x', "FD"},  {'c', "RD"},  {'v', "ND"},
    {'b', "LD"},  {'y', "LFU"}, {'u', "RFU"}, {'i', "RNU"}, {'o', "LNU"}, {'h', "LFD"},
    {'j', "RFD"}, {'k', "RND"}, {'l', "LND"},
};

TEST(CubeModels, TheShapeTableTurnsEachRoundingOutwardAndEveryPictureUpright) {
    for (const LetterCase& c : kLetters) {
        SCOPED_TRACE(std::string("letter ") + c.letter);
        const std::string model = MakeCube::GetNewCubeName(c.letter);
        const Quat turn = Quat::Euler(MakeCube::GetNewCubeRot(c.letter));
        auto mesh = cubemodels::BuildCubeModel(model);
        ASSERT_NE(mesh, nullptr) << model;
        const int faceSlot = MakeCube::FaceSlot(c.letter);
        const std::set<char> rounded(c.rounded,
                                     c.rounded + std::char_traits<char>::length(c.rounded));

        // An edge between two sides is rounded when the surface keeps well away from the box
        // edge: a bevel comes within 0.02 of it, the large rounding stays 0.15 away.
        std::vector<Vec3> points;
        for (const MeshVertex& v : mesh->vertices) points.push_back(turn * v.position);
        for (int i = 0; i < 6; ++i)
            for (int j = i + 1; j < 6; ++j) {
                const Vec3 a = Dir(kDirs[i]), b = Dir(kDirs[j]);
                if (std::fabs(Dot(a, b)) > 0.5f) continue;
                const Vec3 diagonal = (a + b).Normalized();
                float reach = -1;
                for (const Vec3& p : points) reach = std::max(reach, Dot(p, diagonal));
                const bool expectRound = rounded.count(kDirs[i]) && rounded.count(kDirs[j]);
                EXPECT_EQ(reach < kHalf * std::sqrt(2.0f) - 0.1f, expectRound)
                    << "edge " << kDirs[i] << kDirs[j] << " reach " << reach;
            }

        // Pictures on every side the rounding leaves alone, none on the rounded ones; each
        // reads upright on the sides and, seen from outside, is not mirrored.
        const std::vector<Tri> pictured = Triangles(*mesh, faceSlot, turn);
        for (const char d : std::string(kDirs)) {
            SCOPED_TRACE(std::string("side ") + d);
            const Vec3 out = Dir(d);
            float area = 0;
            std::vector<const Tri*> here;
            for (const Tri& t : pictured)
                if (Dot(FaceNormal(t).Normalized(), out) > 0.999f) {
                    area += FaceNormal(t).Length() / 2;
                    here.push_back(&t);
                }
            const float full =
                4 * (kHalf - cubemodels::kBevelRadius) * (kHalf - cubemodels::kBevelRadius);
            if (rounded.count(d)) {
                EXPECT_EQ(area, 0);
                continue;
            }
            EXPECT_GT(area, 0.9f * full);
            // On a flat face the picture is an affine map of the position: read its right
            // and up directions off the largest triangle.
            const Tri* big =
                *std::max_element(here.begin(), here.end(), [](const Tri* a, const Tri* b) {
                    return FaceNormal(*a).Length() < FaceNormal(*b).Length();
                });
            const Vec3 pictureRight = Gradient(*big, 0).Normalized();
            const Vec3 pictureUp =
                (Gradient(*big, 1) * -1.0f).Normalized();  // v = 0 is the top row
            // Facing the side, the viewer's right is Cross(out, up) in the left-handed frame.
            EXPECT_GT(Dot(Cross(out, pictureUp), pictureRight), 0.99f) << "picture mirrored";
            const Vec3 rot = MakeCube::GetNewCubeRot(c.letter);
            const bool turnsAboutUp = rot.y != 0 || rot.z != 0;
            // Sides always stand upright; a top reads from the front unless the cube is turned
            // about the vertical.
            if (d != 'U' && d != 'D') {
                EXPECT_GT(Dot(pictureUp, Dir('U')), 0.99f) << "picture not upright";
            }
            if (d == 'U' && !turnsAboutUp) {
                EXPECT_GT(Dot(pictureUp, Dir('F')), 0.99f) << "top not read from the front";
            }
        }
    }
}

// A renderer fills depth from the inner box before shading, so a corner of it poking out of
// the surface would cut a hole into whatever lies in front of the model.
TEST(CubeModels, TheInnerBoxLiesInsideTheSurfaceAndFillsAThirdOfIt) {
    for (const cubemodels::ModelInfo& info : cubemodels::kModels) {
        SCOPED_TRACE(info.name);
        auto mesh = cubemodels::BuildCubeModel(info.name);
        ASSERT_TRUE(mesh->hasOccluder);
        const Vec3 lo = mesh->occluderMin, hi = mesh->occluderMax;
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
            for (int slot = 0; slot < 2; ++slot)
                for (const Tri& t : Triangles(*mesh, slot))
                    ASSERT_LE(Dot(FaceNormal(t), corner - t.p[0]), 0.0f) << "corner " << i;
        }
        const Vec3 size = hi - lo;
        EXPECT_GT(size.x * size.y * size.z, 0.33 * std::pow(2.0 * kHalf, 3));
    }
}

TEST(CubeModels, UnknownNameHasNoMesh) {
    EXPECT_EQ(cubemodels::BuildCubeModel("CubeTriZa9"), nullptr);
}

}  // namespace
}  // namespace tessera
