#include "scenes/BoardFraming.h"

#include <algorithm>
#include <cmath>

#include "assets/CubeModels.h"
#include "board/CubeName.h"
#include "board/MakeCube.h"

namespace tessera::BoardFraming {

namespace {

// Points in the camera's frame: x right, y up, z the depth in front of the camera.
template <typename F>
void ForEachInView(const std::vector<Vec3>& points, Vec3 pivot, Pose pose, F&& f) {
    const Quat toView = (Quat::Euler(0, pose.yaw, 0) * Quat::Euler(pose.tilt, 0, 0)).Conjugate();
    for (const Vec3& p : points) f(toView * (p - pivot));
}

// Nearer than this to the camera's plane a point cannot be framed; a board seen from inside
// itself is no view to fit.
constexpr float kMinDepth = 0.05f;

}  // namespace

Room RoomClearOf(Vec2 screen, const std::vector<ScreenRect>& hud, float margin) {
    Room room;
    if (screen.x <= 0 || screen.y <= 0) return room;
    for (const ScreenRect& r : hud) {
        if (r.w <= 0 || r.h <= 0) continue;
        // The piece in normalised units, the screen's centre at 0.
        const float x0 = r.x / screen.x * 2 - 1, x1 = (r.x + r.w) / screen.x * 2 - 1;
        const float y0 = r.y / screen.y * 2 - 1, y1 = (r.y + r.h) / screen.y * 2 - 1;
        if (x0 >= room.halfX || x1 <= -room.halfX || y0 >= room.halfY || y1 <= -room.halfY)
            continue;
        const float byX = x0 > 0 ? x0 : x1 < 0 ? -x1 : 0;
        const float byY = y0 > 0 ? y0 : y1 < 0 ? -y1 : 0;
        if (byX * room.halfY >= room.halfX * byY)
            room.halfX = byX;
        else
            room.halfY = byY;
    }
    room.halfX *= 1 - margin;
    room.halfY *= 1 - margin;
    return room;
}

std::vector<Vec3> CubeCorners(const MakeCube& board) {
    std::vector<Vec3> corners;
    const GameObject* root = board.MjMastObj.Get();
    const Mat4 toWorld = root ? root->LocalToWorld() : Mat4::TRS({}, Quat::Identity(), Vec3::One());
    const float h = cubemodels::kCubeEdge * 0.5f;
    for (const Ref& cube : board.childCubeObj) {
        if (!cube) continue;
        const auto cell = CubeName::Parse(cube->name);
        if (!cell) continue;
        const Vec3 c{board.CaleLocPointX(cell->x), board.CaleLocPointY(cell->y),
                     board.CaleLocPointZ(cell->z)};
        for (int i = 0; i < 8; ++i) {
            const Vec3 local = c + Vec3{i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h};
            corners.push_back(toWorld.TransformPoint(local));
        }
    }
    return corners;
}

Vec3 Centre(const std::vector<Vec3>& corners, Vec3 fallback) {
    if (corners.empty()) return fallback;
    Vec3 lo = corners[0], hi = corners[0];
    for (const Vec3& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return (lo + hi) * 0.5f;
}

float FitTanHalfFov(const std::vector<Vec3>& points, Vec3 pivot, Pose pose, float aspect,
                    Room room) {
    float t = 0;
    ForEachInView(points, pivot, pose, [&](Vec3 v) {
        const float z = std::max(v.z + pose.distance, kMinDepth);
        t = std::max(
            {t, std::fabs(v.x) / (z * aspect * room.halfX), std::fabs(v.y) / (z * room.halfY)});
    });
    return t;
}

float FitDistance(const std::vector<Vec3>& points, Vec3 pivot, Pose pose, float tanHalfFov,
                  float aspect, Room room) {
    if (points.empty() || tanHalfFov <= 0) return 0;
    float d = 0;
    ForEachInView(points, pivot, pose, [&](Vec3 v) {
        // |x| ≤ (z + d) · tan · aspect · halfX, and the same for y without the aspect.
        d = std::max({d, std::fabs(v.x) / (tanHalfFov * aspect * room.halfX) - v.z,
                      std::fabs(v.y) / (tanHalfFov * room.halfY) - v.z, kMinDepth - v.z});
    });
    return d;
}

float CentringLift(const std::vector<Vec3>& points, Vec3 pivot, Pose pose, float tanHalfFov) {
    if (points.empty() || tanHalfFov <= 0) return 0;
    float lo = 1e30f, hi = -1e30f;
    ForEachInView(points, pivot, pose, [&](Vec3 v) {
        const float y = v.y / (std::max(v.z + pose.distance, kMinDepth) * tanHalfFov);
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    });
    // At the pivot's depth one unit of the view's height is tan · distance world units, and a
    // lift along the vertical moves the view by its cosine with the tilt.
    const float c = std::cos(pose.tilt * kDegToRad);
    return (lo + hi) * 0.5f * tanHalfFov * pose.distance / std::max(c, 0.3f);
}

}  // namespace tessera::BoardFraming
