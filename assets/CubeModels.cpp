// The cube models as rounded boxes. One construction serves all six: every point of the plain
// box surface is moved onto the rounded surface by a closed formula, so the faces of one cube
// meet without cracks and share their normals along the seams.
//
// The rounded shape is the box shrunk by the bevel radius b, cut by a sweep of radius R − b
// around an inner box that is shrunk further on the "rounded" sides, and then swept by b
// again. Its closest-point map splits per axis: a coordinate beyond a plain side is clamped,
// the excess beyond the rounded sides is limited to length R − b as one vector. Sides are
// numbered axis × 2 + (positive ? 1 : 0).
#include "assets/CubeModels.h"

#include <cmath>
#include <vector>

namespace tessera::cubemodels {

namespace {

constexpr float kHalf = kCubeEdge * 0.5f;
constexpr int kBevelSegments = 3;
constexpr int kRoundSegments = 10;
constexpr int kCornerCellSegments = 8;  // cells that hold the curved edge of a flat face

constexpr unsigned Side(int axis, bool positive) {
    return 1u << (axis * 2 + (positive ? 1 : 0));
}

// Which way a picture stands on each face, in the model's own frame. The board turns each
// model into place with a rotation of its shape table; these frames are chosen so that the
// sides read upright and the top reads from the front after that rotation.
enum class Frame {
    ZUp,    // turned by X 270: model +Z is the world's up, model −Y the far side
    YUp,    // not tipped: model and world axes agree
    YDown,  // turned by X 180: model −Y is up
    ZDown,  // turned by X 90: model −Z is up
};

struct ModelDef {
    std::string_view name;
    unsigned roundedSides;
    int faceSlot;
    Frame frame;
};

constexpr unsigned kQEdge = Side(0, false) | Side(1, true);                    // edge −X, +Y
constexpr unsigned kTCorner = Side(0, false) | Side(1, true) | Side(2, true);  // corner −X +Y +Z

constexpr ModelDef kDefs[] = {
    {"CubeTriSa0", 0, 1, Frame::ZUp},        {"CubeTriQa0", kQEdge, 1, Frame::ZUp},
    {"CubeTriQa1", kQEdge, 1, Frame::YUp},   {"CubeTriQa2", kQEdge, 1, Frame::YDown},
    {"CubeTriTa0", kTCorner, 0, Frame::ZUp}, {"CubeTriTa1", kTCorner, 0, Frame::ZDown},
};

Vec3 Axis(int axis, float sign) {
    Vec3 v;
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = sign;
    return v;
}

float& At(Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// The picture's up direction on the face with outward normal (axis, sign).
Vec3 PictureUp(Frame frame, int axis, float sign) {
    switch (frame) {
        case Frame::ZUp:
            if (axis == 2) return Axis(1, -sign);  // top: far side up; bottom: near side up
            return Axis(2, 1);
        case Frame::YUp:
            if (axis == 1) return Axis(2, sign);
            return Axis(1, 1);
        case Frame::YDown:
            if (axis == 1) return Axis(2, sign);  // −Y is the top: up is model −Z
            return Axis(1, -1);
        case Frame::ZDown:
            if (axis == 2) return Axis(1, sign);  // −Z is the top: up is model +Y
            return Axis(2, -1);
    }
    return Axis(1, 1);
}

struct SurfacePoint {
    Vec3 position, normal;
};

// Moves a point of the plain box surface onto the rounded surface.
SurfacePoint MapToSurface(Vec3 p, unsigned rounded) {
    const float b = kBevelRadius;
    const float hb = kHalf - b;          // the box shrunk by the bevel
    const float rho = kRoundRadius - b;  // the large radius less the bevel
    Vec3 q, base, excess;
    bool anyRounded = false;
    for (int a = 0; a < 3; ++a) {
        float v = At(p, a);
        bool loRound = (rounded & Side(a, false)) != 0;
        bool hiRound = (rounded & Side(a, true)) != 0;
        float lo = loRound ? -hb + rho : -hb;
        float hi = hiRound ? hb - rho : hb;
        if (v > hi && hiRound) {
            At(base, a) = hi;
            At(excess, a) = v - hi;
            anyRounded = true;
        } else if (v < lo && loRound) {
            At(base, a) = lo;
            At(excess, a) = v - lo;
            anyRounded = true;
        } else {
            At(q, a) = std::clamp(v, -hb, hb);
        }
    }
    if (anyRounded) {
        float len = excess.Length();
        float keep = len > rho ? rho / len : 1.0f;
        for (int a = 0; a < 3; ++a)
            if (At(excess, a) != 0) At(q, a) = At(base, a) + At(excess, a) * keep;
    }
    Vec3 n = (p - q).Normalized();
    return {q + n * b, n};
}

void AppendSpan(std::vector<float>& out, float to, int segments) {
    float from = out.back();
    for (int s = 1; s <= segments; ++s)
        out.push_back(from + (to - from) * static_cast<float>(s) / static_cast<float>(segments));
}

// Grid lines along one in-plane axis of a face: dense where the surface bends, one cell across
// the flat middle.
std::vector<float> GridLines(bool faceRounded, bool cornerCells, bool loRound, bool hiRound) {
    const float h = kHalf, b = kBevelRadius, r = kRoundRadius;
    std::vector<float> lines{-h};
    if (faceRounded && loRound) {
        AppendSpan(lines, -h + r, kRoundSegments);
    } else {
        AppendSpan(lines, -h + b, kBevelSegments);
        if (cornerCells && loRound) AppendSpan(lines, -h + r, kCornerCellSegments);
    }
    float hiStart = (faceRounded && hiRound) ? h - r : (cornerCells && hiRound) ? h - r : h - b;
    AppendSpan(lines, hiStart, 1);
    if (faceRounded && hiRound) {
        AppendSpan(lines, h, kRoundSegments);
    } else {
        if (cornerCells && hiRound) AppendSpan(lines, h - b, kCornerCellSegments);
        AppendSpan(lines, h, kBevelSegments);
    }
    return lines;
}

void BuildFace(MeshData& mesh, const ModelDef& def, int axis, float sign) {
    const int ia = (axis + 1) % 3, ja = (axis + 2) % 3;
    auto rounded = [&](int a, bool positive) {
        return (def.roundedSides & Side(a, positive)) != 0;
    };
    const bool faceRounded = rounded(axis, sign > 0);
    const bool iRound = rounded(ia, false) || rounded(ia, true);
    const bool jRound = rounded(ja, false) || rounded(ja, true);
    // A flat face that two rounded sides meet at a corner ends in a curved line there.
    const bool cornerCells = !faceRounded && iRound && jRound;
    const auto iLines = GridLines(faceRounded, cornerCells, rounded(ia, false), rounded(ia, true));
    const auto jLines = GridLines(faceRounded, cornerCells, rounded(ja, false), rounded(ja, true));

    const Vec3 normal = Axis(axis, sign);
    const Vec3 up = PictureUp(def.frame, axis, sign);
    const Vec3 right = Cross(normal, up);
    const float span = 2 * (kHalf - kBevelRadius);

    const auto first = static_cast<unsigned>(mesh.vertices.size());
    const size_t ni = iLines.size(), nj = jLines.size();
    std::vector<Vec3> boxPoints;
    for (size_t m = 0; m < ni; ++m)
        for (size_t n = 0; n < nj; ++n) {
            Vec3 p;
            At(p, axis) = sign * kHalf;
            At(p, ia) = iLines[m];
            At(p, ja) = jLines[n];
            SurfacePoint s = MapToSurface(p, def.roundedSides);
            Vec2 uv{(Dot(p, right) + span * 0.5f) / span, 1 - (Dot(p, up) + span * 0.5f) / span};
            mesh.vertices.push_back({s.position, s.normal, uv});
            boxPoints.push_back(p);
        }
    auto index = [&](size_t m, size_t n) { return static_cast<unsigned>(m * nj + n); };
    // Winding from the plain box, where no cell is degenerate.
    Vec3 e1 = boxPoints[index(1, 0)] - boxPoints[index(0, 0)];
    Vec3 e2 = boxPoints[index(1, 1)] - boxPoints[index(0, 0)];
    const bool flip = Dot(Cross(e1, e2), normal) < 0;
    const int blankSlot = 1 - def.faceSlot;
    auto isFlat = [&](unsigned v) {
        return Dot(mesh.vertices[first + v].normal, normal) > 0.9999f;
    };
    auto emit = [&](unsigned a, unsigned b, unsigned c) {
        if (flip) std::swap(b, c);
        bool flat = isFlat(a) && isFlat(b) && isFlat(c);
        auto& list = mesh.slots[static_cast<size_t>(flat ? def.faceSlot : blankSlot)];
        list.insert(list.end(), {first + a, first + b, first + c});
    };
    for (size_t m = 0; m + 1 < ni; ++m)
        for (size_t n = 0; n + 1 < nj; ++n) {
            unsigned v00 = index(m, n), v10 = index(m + 1, n), v11 = index(m + 1, n + 1),
                     v01 = index(m, n + 1);
            emit(v00, v10, v11);
            emit(v00, v11, v01);
        }
}

}  // namespace

std::shared_ptr<MeshData> BuildCubeModel(std::string_view name) {
    for (const ModelDef& def : kDefs) {
        if (def.name != name) continue;
        auto mesh = std::make_shared<MeshData>();
        mesh->slots.resize(2);
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {-1.0f, 1.0f}) BuildFace(*mesh, def, axis, sign);
        mesh->boundsMin = {-kHalf, -kHalf, -kHalf};
        mesh->boundsMax = {kHalf, kHalf, kHalf};
        return mesh;
    }
    return nullptr;
}

}  // namespace tessera::cubemodels
