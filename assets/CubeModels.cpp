// The cube models as rounded boxes. One construction serves all six: every point of the plain
// box surface is moved onto the rounded surface by a closed formula, so the faces of one cube
// meet without cracks and share their normals along the seams.
//
// The rounded shape is the box shrunk by the bevel radius b, cut by a sweep of radius R − b
// around an inner box that is shrunk further on the "rounded" sides, and then grown by b
// again (round across the roundings, as a flat chamfer across plain edges). Its closest-point
// map splits per axis: a coordinate beyond a plain side is clamped,
// the excess beyond the rounded sides is limited to length R − b as one vector. Sides are
// numbered axis × 2 + (positive ? 1 : 0).
//
// Every face is tessellated on the same grid lines per axis, so two faces meet vertex for
// vertex along their common edge (no T-junctions, hence no pixel cracks). Across a rounded
// side the lines sit at (R − b)·cos θ for evenly spaced θ: a flat face that a rounded edge
// cuts then ends in an arc whose points are all grid vertices, and choosing each cell's
// diagonal along that arc makes the picture's cut edge a smooth polygon instead of a staircase.
// The grid is far finer than the shape needs away from the roundings; the simplifier below
// takes out what does not show.
#include "assets/CubeModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

namespace tessera::cubemodels {

namespace {

constexpr float kHalf = kCubeEdge * 0.5f;
constexpr float kInner = kHalf - kBevelRadius;         // half extent of the flat part of a face
constexpr float kSweep = kRoundRadius - kBevelRadius;  // radius of the arc a rounding cuts
constexpr int kBevelSegments = 1;  // per plain bevel; smooth normals do the rest
constexpr int kRoundSegments = 4;  // per quarter turn of the large rounding

constexpr unsigned Side(int axis, bool positive) {
    return 1u << (axis * 2 + (positive ? 1 : 0));
}

// Which way a picture stands on each face, in the model's own frame. The board turns each
// model into place with a rotation of its shape table; these frames are chosen so that the
// sides read upright and the top reads from the front after that rotation (for the rotations
// that also turn about the vertical, the top picture turns with the cube).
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

static_assert(kRoundRadius <= kHalf, "the rounding cannot be wider than half the cube");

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
            if (axis == 2) return Axis(1, -sign);  // −Z is the top: up is model +Y
            return Axis(2, -1);
    }
    return Axis(1, 1);
}

struct SurfacePoint {
    Vec3 position, normal;
    bool flat;  // on the flat part of the face it was made from
};

// Moves a point of the plain box surface (on the face `faceAxis`) onto the rounded surface.
SurfacePoint MapToSurface(Vec3 p, unsigned rounded, int faceAxis) {
    const float b = kBevelRadius;
    Vec3 q, base, excess;
    bool anyRounded = false;
    for (int a = 0; a < 3; ++a) {
        const float v = At(p, a);
        const bool loRound = (rounded & Side(a, false)) != 0;
        const bool hiRound = (rounded & Side(a, true)) != 0;
        const float lo = loRound ? -kInner + kSweep : -kInner;
        const float hi = hiRound ? kInner - kSweep : kInner;
        if (v > hi && hiRound) {
            At(base, a) = hi;
            At(excess, a) = v - hi;
            anyRounded = true;
        } else if (v < lo && loRound) {
            At(base, a) = lo;
            At(excess, a) = v - lo;
            anyRounded = true;
        } else {
            At(q, a) = std::clamp(v, -kInner, kInner);
        }
    }
    if (anyRounded) {
        const float len = excess.Length();
        // Points on the arc itself count as inside, so the arc's grid vertices stay flat.
        const float keep = len > kSweep * (1 + 1e-5f) ? kSweep / len : 1.0f;
        for (int a = 0; a < 3; ++a)
            if (At(excess, a) != 0)
                At(q, a) = keep == 1.0f ? At(p, a) : At(base, a) + At(excess, a) * keep;
    }
    Vec3 d = p - q;
    bool flat = true;
    for (int a = 0; a < 3; ++a)
        if (a != faceAxis && At(d, a) != 0) flat = false;
    if (flat) At(d, (faceAxis + 1) % 3) = At(d, (faceAxis + 2) % 3) = 0;
    // The offset from the core has length b in a norm that is round across the large rounding
    // and straight across a plain edge: a plain bevel becomes one flat strip and a corner one
    // flat triangle, while the rounding stays round. Measured in that norm, the offset is also
    // the shading normal, and it varies linearly across each strip, so the strips shade as
    // smoothly as a true rounding would (the shaders normalise what they interpolate).
    float round2 = 0, straight = 0;
    for (int a = 0; a < 3; ++a) {
        if (At(excess, a) != 0)
            round2 += At(d, a) * At(d, a);
        else
            straight += std::fabs(At(d, a));
    }
    const Vec3 n = d * (1 / (std::sqrt(round2) + straight));
    return {q + n * b, n, flat};
}

void AppendSpan(std::vector<float>& out, float to, int segments) {
    const float from = out.back();
    for (int s = 1; s <= segments; ++s)
        out.push_back(s == segments ? to
                                    : from + (to - from) * static_cast<float>(s) /
                                                 static_cast<float>(segments));
}

// The grid lines along one axis, shared by every face that spans that axis. Across a rounded
// side they follow the arc: centre ∓ (R − b)·cos θ, from the flat part's edge to the arc's
// centre line, so the arc that cuts an end face is made of grid vertices.
std::vector<float> GridLines(bool loRound, bool hiRound) {
    const float loCentre = -kInner + kSweep, hiCentre = kInner - kSweep;
    auto arc = [](float centre, float sign, int i) {
        if (i == 0) return sign * kInner;
        if (i == kRoundSegments) return centre;
        const double theta = 0.5 * M_PI * i / kRoundSegments;
        return centre + sign * static_cast<float>(kSweep * std::cos(theta));
    };
    std::vector<float> lines{-kHalf};
    AppendSpan(lines, -kInner, kBevelSegments);
    if (loRound)
        for (int i = 1; i <= kRoundSegments; ++i) lines.push_back(arc(loCentre, -1, i));
    if (hiRound) {
        if (hiCentre > lines.back()) lines.push_back(hiCentre);
        for (int i = kRoundSegments - 1; i >= 0; --i) lines.push_back(arc(hiCentre, 1, i));
    } else {
        lines.push_back(kInner);
    }
    AppendSpan(lines, kHalf, kBevelSegments);
    return lines;
}

struct Builder {
    const ModelDef& def;
    MeshData& mesh;
    std::vector<float> lines[3];

    bool Rounded(int a, bool positive) const { return (def.roundedSides & Side(a, positive)) != 0; }

    void Face(int axis, float sign) {
        const int ia = (axis + 1) % 3, ja = (axis + 2) % 3;
        // A face that a rounding runs along keeps only a strip of flat surface; a strip of a
        // picture would read as a cut-off tile, so such a face is blank all over.
        const bool pictureFace = !Rounded(axis, sign > 0);
        const std::vector<float>& iLines = lines[ia];
        const std::vector<float>& jLines = lines[ja];

        const Vec3 normal = Axis(axis, sign);
        const Vec3 up = PictureUp(def.frame, axis, sign);
        const Vec3 right = Cross(normal, up);
        const float span = 2 * kInner;

        const size_t ni = iLines.size(), nj = jLines.size();
        std::vector<SurfacePoint> points;
        std::vector<Vec3> boxPoints;
        points.reserve(ni * nj);
        for (size_t m = 0; m < ni; ++m)
            for (size_t n = 0; n < nj; ++n) {
                Vec3 p;
                At(p, axis) = sign * kHalf;
                At(p, ia) = iLines[m];
                At(p, ja) = jLines[n];
                points.push_back(MapToSurface(p, def.roundedSides, axis));
                boxPoints.push_back(p);
            }
        auto index = [&](size_t m, size_t n) { return m * nj + n; };
        // Picture vertices carry the face's picture coordinates; blank vertices all sample the
        // blank picture's middle, so bevels and roundings are one even colour.
        std::vector<unsigned> pictureIndex(points.size(), ~0u), blankIndex(points.size(), ~0u);
        auto vertex = [&](size_t at, bool picture) {
            unsigned& slot = picture ? pictureIndex[at] : blankIndex[at];
            if (slot == ~0u) {
                const Vec3 p = boxPoints[at];
                const Vec2 uv = picture ? Vec2{(Dot(p, right) + span * 0.5f) / span,
                                               1 - (Dot(p, up) + span * 0.5f) / span}
                                        : Vec2{0.5f, 0.5f};
                slot = static_cast<unsigned>(mesh.vertices.size());
                mesh.vertices.push_back({points[at].position, points[at].normal, uv});
            }
            return slot;
        };
        // Winding from the plain box, where no cell is degenerate.
        const Vec3 e1 = boxPoints[index(1, 0)] - boxPoints[index(0, 0)];
        const Vec3 e2 = boxPoints[index(1, 1)] - boxPoints[index(0, 0)];
        const bool flip = Dot(Cross(e1, e2), normal) < 0;
        const int blankSlot = 1 - def.faceSlot;
        auto isPicture = [&](size_t a, size_t b, size_t c) {
            return pictureFace && points[a].flat && points[b].flat && points[c].flat;
        };
        auto emit = [&](size_t a, size_t b, size_t c) {
            if (flip) std::swap(b, c);
            const bool picture = isPicture(a, b, c);
            auto& list = mesh.slots[static_cast<size_t>(picture ? def.faceSlot : blankSlot)];
            list.insert(list.end(), {vertex(a, picture), vertex(b, picture), vertex(c, picture)});
        };
        for (size_t m = 0; m + 1 < ni; ++m)
            for (size_t n = 0; n + 1 < nj; ++n) {
                const size_t v00 = index(m, n), v10 = index(m + 1, n), v11 = index(m + 1, n + 1),
                             v01 = index(m, n + 1);
                // Split along the diagonal that keeps more of the cell on the picture: where
                // the arc of a rounding crosses the cell, that diagonal is a chord of the arc.
                const int alongA = isPicture(v00, v10, v11) + isPicture(v00, v11, v01);
                const int alongB = isPicture(v00, v10, v01) + isPicture(v10, v11, v01);
                if (alongB > alongA) {
                    emit(v00, v10, v01);
                    emit(v10, v11, v01);
                } else {
                    emit(v00, v10, v11);
                    emit(v00, v11, v01);
                }
            }
    }
};

// Removes the vertices that shape nothing: the grid cuts every face along every line that any
// face needs, so a flat face is split into dozens of cells and a straight bevel into many
// short ones. A vertex is folded into a neighbour only where the picture cannot change: every
// triangle around it lies in one plane per material slot with normals and picture coordinates
// that vary linearly across that plane, and where two such planes meet, the vertex lies on the
// straight seam between them and is folded along it. Folding one end of an edge into the other
// keeps every remaining edge shared by the same two triangles, so the surface stays closed.
class Simplifier {
public:
    Simplifier(MeshData& mesh, int blankSlot) : mesh_(mesh), blankSlot_(blankSlot) {
        std::map<std::tuple<long, long, long>, int> ids;
        for (const MeshVertex& v : mesh.vertices) {
            auto q = [](float c) { return std::lround(static_cast<double>(c) * 1e5); };
            auto [it, added] = ids.try_emplace({q(v.position.x), q(v.position.y), q(v.position.z)},
                                               static_cast<int>(points_.size()));
            if (added) {
                points_.push_back(v.position);
                normals_.push_back(v.normal);
            }
            pointOf_.push_back(it->second);
        }
        around_.resize(points_.size());
        for (int slot = 0; slot < static_cast<int>(mesh.slots.size()); ++slot) {
            const auto& list = mesh.slots[static_cast<size_t>(slot)];
            for (size_t i = 0; i + 2 < list.size(); i += 3) {
                Tri t{{list[i], list[i + 1], list[i + 2]}, slot, true};
                for (unsigned v : t.v)
                    around_[static_cast<size_t>(pointOf_[v])].push_back(tris_.size());
                tris_.push_back(t);
            }
        }
        covers_.resize(tris_.size());
    }

    void Run() {
        for (bool changed = true; changed;) {
            changed = false;
            for (int p = 0; p < static_cast<int>(points_.size()); ++p) changed |= TryFold(p);
        }
        for (bool changed = true; changed;) {
            changed = false;
            for (int p = 0; p < static_cast<int>(points_.size()); ++p) changed |= TryFoldNear(p);
        }
        // Faces were built one by one, so where they meet the same vertex exists once per
        // face; one copy is kept, and the renderer shades each vertex once.
        std::vector<MeshVertex> kept;
        std::map<std::array<float, 8>, unsigned> same;
        std::vector<unsigned> index(mesh_.vertices.size(), ~0u);
        for (auto& list : mesh_.slots) list.clear();
        for (const Tri& t : tris_) {
            if (!t.alive) continue;
            auto& list = mesh_.slots[static_cast<size_t>(t.slot)];
            for (unsigned v : t.v) {
                if (index[v] == ~0u) {
                    const MeshVertex& m = mesh_.vertices[v];
                    auto [it, added] =
                        same.try_emplace({m.position.x, m.position.y, m.position.z, m.normal.x,
                                          m.normal.y, m.normal.z, m.uv.x, m.uv.y},
                                         static_cast<unsigned>(kept.size()));
                    if (added) kept.push_back(m);
                    index[v] = it->second;
                }
                list.push_back(index[v]);
            }
        }
        mesh_.vertices = std::move(kept);
    }

private:
    struct Tri {
        unsigned v[3];
        int slot;
        bool alive;
    };
    // Triangles of one slot in one plane around a vertex.
    struct Group {
        int slot;
        Vec3 normal;
        std::vector<size_t> tris;
    };

    int Point(const Tri& t, int k) const { return pointOf_[t.v[k]]; }
    int CornerOf(const Tri& t, int p) const {
        for (int k = 0; k < 3; ++k)
            if (Point(t, k) == p) return k;
        return -1;
    }
    Vec3 Normal(const Vec3& a, const Vec3& b, const Vec3& c) const { return Cross(b - a, c - a); }

    std::vector<size_t> Alive(int p) {
        auto& list = around_[static_cast<size_t>(p)];
        std::erase_if(list, [&](size_t t) { return !tris_[t].alive || CornerOf(tris_[t], p) < 0; });
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        return list;
    }

    std::vector<int> Neighbours(int p) {
        std::vector<int> out;
        for (size_t t : Alive(p))
            for (int k = 0; k < 3; ++k)
                if (Point(tris_[t], k) != p) out.push_back(Point(tris_[t], k));
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    // Normals and picture coordinates over a group must be one linear function of position.
    bool Linear(const Group& g) const {
        const Tri& r = tris_[g.tris[0]];
        const Vec3 a = mesh_.vertices[r.v[0]].position;
        const Vec3 e1 = mesh_.vertices[r.v[1]].position - a;
        const Vec3 e2 = mesh_.vertices[r.v[2]].position - a;
        const float d11 = Dot(e1, e1), d12 = Dot(e1, e2), d22 = Dot(e2, e2);
        const float det = d11 * d22 - d12 * d12;
        if (std::fabs(det) < 1e-12f) return false;
        auto attributes = [&](unsigned v) {
            const MeshVertex& m = mesh_.vertices[v];
            return std::array<float, 5>{m.normal.x, m.normal.y, m.normal.z, m.uv.x, m.uv.y};
        };
        const auto A0 = attributes(r.v[0]), A1 = attributes(r.v[1]), A2 = attributes(r.v[2]);
        for (size_t t : g.tris)
            for (unsigned v : tris_[t].v) {
                const Vec3 d = mesh_.vertices[v].position - a;
                const float b1 = Dot(d, e1), b2 = Dot(d, e2);
                const float s = (d22 * b1 - d12 * b2) / det, u = (d11 * b2 - d12 * b1) / det;
                const auto At = attributes(v);
                for (size_t i = 0; i < At.size(); ++i)
                    if (std::fabs(A0[i] + (A1[i] - A0[i]) * s + (A2[i] - A0[i]) * u - At[i]) >
                        1e-4f)
                        return false;
            }
        return true;
    }

    bool TryFold(int p) {
        const std::vector<size_t> ring = Alive(p);
        if (ring.size() < 3) return false;
        std::vector<Group> groups;
        for (size_t t : ring) {
            const Tri& tri = tris_[t];
            const Vec3 n = Normal(points_[static_cast<size_t>(Point(tri, 0))],
                                  points_[static_cast<size_t>(Point(tri, 1))],
                                  points_[static_cast<size_t>(Point(tri, 2))])
                               .Normalized();
            auto same = [&](const Group& g) {
                return g.slot == tri.slot && Dot(g.normal, n) > 1 - 1e-6f;
            };
            auto it = std::find_if(groups.begin(), groups.end(), same);
            if (it == groups.end()) it = groups.insert(groups.end(), Group{tri.slot, n, {}});
            it->tris.push_back(t);
        }
        if (groups.size() > 2) return false;
        for (const Group& g : groups)
            if (!Linear(g)) return false;
        auto groupOf = [&](size_t t) {
            const auto& first = groups[0].tris;
            return std::find(first.begin(), first.end(), t) != first.end() ? 0 : 1;
        };
        std::vector<int> targets = Neighbours(p);
        if (groups.size() == 2) {
            // Only along the seam, and only where the seam runs straight through the vertex.
            std::vector<int> seam;
            for (int q : targets) {
                bool in[2] = {false, false};
                for (size_t t : ring)
                    if (CornerOf(tris_[t], q) >= 0) in[groupOf(t)] = true;
                if (in[0] && in[1]) seam.push_back(q);
            }
            if (seam.size() != 2) return false;
            const Vec3 a = points_[static_cast<size_t>(seam[0])] - points_[static_cast<size_t>(p)];
            const Vec3 b = points_[static_cast<size_t>(seam[1])] - points_[static_cast<size_t>(p)];
            if (Cross(a, b).Length() > 1e-6f * a.Length() * b.Length() || Dot(a, b) >= 0)
                return false;
            targets = seam;
        }
        for (int u : targets)
            if (Fold(p, u, ring, groupOf, false)) return true;
        return false;
    }

    // The small bevels and the band where a bevel turns round a rounding are curved, and the
    // grid samples them far more finely than the shading can show: there a vertex may go where
    // what is left stays within a fraction of a pixel of every point it replaced (half the
    // depth a plain bevel's own facets already have) and of its shading normal.
    bool TryFoldNear(int p) {
        const std::vector<size_t> ring = Alive(p);
        if (ring.size() < 3) return false;
        for (size_t t : ring)
            if (tris_[t].slot != blankSlot_) return false;
        std::vector<int> targets = Neighbours(p);
        const Vec3 at = points_[static_cast<size_t>(p)];
        std::sort(targets.begin(), targets.end(), [&](int a, int b) {
            return (points_[static_cast<size_t>(a)] - at).Length() <
                   (points_[static_cast<size_t>(b)] - at).Length();
        });
        for (int u : targets)
            if (Fold(
                    p, u, ring, [](size_t) { return 0; }, true))
                return true;
        return false;
    }

    // The point of triangle abc closest to x, as barycentric weights.
    static Vec3 Closest(Vec3 x, Vec3 a, Vec3 b, Vec3 c) {
        const Vec3 ab = b - a, ac = c - a, ax = x - a;
        const float d1 = Dot(ab, ax), d2 = Dot(ac, ax);
        if (d1 <= 0 && d2 <= 0) return {1, 0, 0};
        const Vec3 bx = x - b;
        const float d3 = Dot(ab, bx), d4 = Dot(ac, bx);
        if (d3 >= 0 && d4 <= d3) return {0, 1, 0};
        const float vc = d1 * d4 - d3 * d2;
        if (vc <= 0 && d1 >= 0 && d3 <= 0) {
            const float w = d1 / (d1 - d3);
            return {1 - w, w, 0};
        }
        const Vec3 cx = x - c;
        const float d5 = Dot(ab, cx), d6 = Dot(ac, cx);
        if (d6 >= 0 && d5 <= d6) return {0, 0, 1};
        const float vb = d5 * d2 - d1 * d6;
        if (vb <= 0 && d2 >= 0 && d6 <= 0) {
            const float w = d2 / (d2 - d6);
            return {1 - w, 0, w};
        }
        const float va = d3 * d6 - d5 * d4;
        if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
            const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
            return {0, 1 - w, w};
        }
        const float denom = 1 / (va + vb + vc);
        return {1 - (vb + vc) * denom, vb * denom, vc * denom};
    }

    template <class GroupOf>
    bool Fold(int p, int u, const std::vector<size_t>& ring, const GroupOf& groupOf, bool near) {
        // The two ends of an edge may share only the two vertices across it, or the fold would
        // pinch the surface.
        std::vector<int> np = Neighbours(p), nu = Neighbours(u), common;
        std::set_intersection(np.begin(), np.end(), nu.begin(), nu.end(),
                              std::back_inserter(common));
        if (common.size() != 2) return false;
        // The vertex at u that each group's triangles use there.
        unsigned at[2] = {~0u, ~0u};
        for (size_t t : ring) {
            const int k = CornerOf(tris_[t], u);
            if (k >= 0) at[groupOf(t)] = tris_[t].v[k];
        }
        struct After {
            size_t tri;
            Vec3 q[3], n[3];
        };
        std::vector<After> after;
        for (size_t t : ring) {
            const Tri& tri = tris_[t];
            if (CornerOf(tri, u) >= 0) continue;
            if (at[groupOf(t)] == ~0u) return false;
            After a{t, {}, {}};
            for (int k = 0; k < 3; ++k) {
                a.q[k] = points_[static_cast<size_t>(Point(tri, k))];
                a.n[k] = mesh_.vertices[tri.v[k]].normal;
            }
            const Vec3 before = Normal(a.q[0], a.q[1], a.q[2]);
            const int k = CornerOf(tri, p);
            a.q[k] = points_[static_cast<size_t>(u)];
            a.n[k] = mesh_.vertices[at[groupOf(t)]].normal;
            const Vec3 n = Normal(a.q[0], a.q[1], a.q[2]);
            if (n.Length() < 1e-7f ||
                Dot(n.Normalized(), before.Normalized()) < (near ? 0.5f : 0.999f))
                return false;
            for (const Vec3& vn : a.n)
                if (Dot(vn.Normalized(), n.Normalized()) < 0.5f) return false;
            after.push_back(a);
        }
        if (after.empty()) return false;
        // Every point folded away so far must stay on the surface, with its shading.
        std::vector<int> check{p};
        for (size_t t : ring) check.insert(check.end(), covers_[t].begin(), covers_[t].end());
        std::vector<size_t> home;
        for (int x : check) {
            const Vec3 X = points_[static_cast<size_t>(x)];
            float best = 1e30f;
            size_t bestAt = 0;
            Vec3 bestNormal;
            for (size_t i = 0; i < after.size(); ++i) {
                const After& a = after[i];
                const Vec3 w = Closest(X, a.q[0], a.q[1], a.q[2]);
                const float d = (a.q[0] * w.x + a.q[1] * w.y + a.q[2] * w.z - X).Length();
                if (d < best) {
                    best = d;
                    bestAt = i;
                    bestNormal = a.n[0] * w.x + a.n[1] * w.y + a.n[2] * w.z;
                }
            }
            if (best > kNearDistance ||
                Dot(bestNormal.Normalized(), normals_[static_cast<size_t>(x)].Normalized()) <
                    kNearNormal)
                return false;
            home.push_back(after[bestAt].tri);
        }
        for (size_t t : ring) {
            Tri& tri = tris_[t];
            covers_[t].clear();
            if (CornerOf(tri, u) >= 0) {
                tri.alive = false;
                continue;
            }
            tri.v[CornerOf(tri, p)] = at[groupOf(t)];
            around_[static_cast<size_t>(u)].push_back(t);
        }
        for (size_t i = 0; i < check.size(); ++i) covers_[home[i]].push_back(check[i]);
        around_[static_cast<size_t>(p)].clear();
        return true;
    }

    static constexpr float kNearDistance = 0.004f;  // world units; a cube is 0.76
    static constexpr float kNearNormal = 0.9986f;   // cos 3°

    MeshData& mesh_;
    int blankSlot_;
    std::vector<Vec3> points_;   // welded positions
    std::vector<Vec3> normals_;  // the shading normal at each welded position
    std::vector<int> pointOf_;   // vertex -> welded position
    std::vector<Tri> tris_;
    std::vector<std::vector<size_t>> around_;  // welded position -> triangles that use it
    std::vector<std::vector<int>> covers_;     // triangle -> folded positions it stands for
};

// The largest inner box found by pulling the rounded sides of the flat part's box in until
// every corner lies behind every triangle (the shapes are convex, so that is inside).
void SetOccluder(MeshData& mesh, unsigned rounded) {
    auto inside = [&](Vec3 p) {
        for (const auto& list : mesh.slots)
            for (size_t i = 0; i + 2 < list.size(); i += 3) {
                const Vec3 a = mesh.vertices[list[i]].position;
                const Vec3 n = Cross(mesh.vertices[list[i + 1]].position - a,
                                     mesh.vertices[list[i + 2]].position - a);
                if (Dot(n, p - a) > 0) return false;
            }
        return true;
    };
    for (float pull = 0; pull < kInner; pull += 0.005f) {
        Vec3 lo, hi;
        for (int a = 0; a < 3; ++a) {
            At(lo, a) = -kInner + ((rounded & Side(a, false)) ? pull : 0);
            At(hi, a) = kInner - ((rounded & Side(a, true)) ? pull : 0);
        }
        bool all = true;
        for (int i = 0; i < 8 && all; ++i)
            all = inside({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        if (all) {
            mesh.hasOccluder = true;
            mesh.occluderMin = lo;
            mesh.occluderMax = hi;
            return;
        }
    }
}

}  // namespace

std::shared_ptr<MeshData> BuildCubeModel(std::string_view name) {
    for (const ModelDef& def : kDefs) {
        if (def.name != name) continue;
        auto mesh = std::make_shared<MeshData>();
        mesh->slots.resize(2);
        Builder builder{def, *mesh, {}};
        for (int a = 0; a < 3; ++a)
            builder.lines[a] = GridLines(builder.Rounded(a, false), builder.Rounded(a, true));
        for (int axis = 0; axis < 3; ++axis)
            for (float sign : {-1.0f, 1.0f}) builder.Face(axis, sign);
        Simplifier(*mesh, 1 - def.faceSlot).Run();
        SetOccluder(*mesh, def.roundedSides);
        mesh->closed = true;
        mesh->boundsMin = {-kHalf, -kHalf, -kHalf};
        mesh->boundsMax = {kHalf, kHalf, kHalf};
        return mesh;
    }
    return nullptr;
}

}  // namespace tessera::cubemodels
