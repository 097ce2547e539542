/*
 * Converts between world space and screen pixels for a camera posed by its owning object.
 * ScreenPointToRay and WorldToScreenPoint run the same perspective arithmetic in opposite
 * directions, so a change to one needs the matching change in the other.
 */
#include "platform/Camera.h"

#include <cmath>

namespace tessera {

Mat4 Camera::ViewMatrix() const {
    const GameObject& o = gameObject();
    // Unit scale keeps the object's own scale out of the view.
    return Mat4::TRS(o.Position(), o.Rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return Mat4::PerspectiveLH(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(Vec2 point, Vec2 screen) const {
    const GameObject& o = gameObject();
    float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
    // Pixels become -1..1: x = 600 on an 800-pixel-wide screen gives 0.5.
    float nx = screen.x > 0 ? (point.x / screen.x) * 2 - 1 : 0;
    float ny = screen.y > 0 ? (point.y / screen.y) * 2 - 1 : 0;
    Vec3 dirLocal{nx * tanHalf * aspect, ny * tanHalf, 1};
    Vec3 dir = (o.Rotation() * dirLocal).Normalized();
    // The ray starts on the near plane, as a physics pick does.
    Vec3 origin = o.Position() + dir * (nearClipPlane / Dot(dir, o.Forward()));
    return {origin, dir};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screen) const {
    const GameObject& o = gameObject();
    Vec3 local = o.Rotation().Conjugate() * (world - o.Position());
    float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
    // A point level with the camera would divide by almost zero. Points behind it give a negative
    // z, which callers must check.
    if (std::fabs(local.z) < 1e-6f) return {0, 0, local.z};
    float nx = local.x / (local.z * tanHalf * aspect);
    float ny = local.y / (local.z * tanHalf);
    return {(nx + 1) * 0.5f * screen.x, (ny + 1) * 0.5f * screen.y, local.z};
}

}  // namespace tessera
