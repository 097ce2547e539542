/*
 * Carries curve queries between the world and the object's frame; distances pass through unscaled,
 * so they stay in local units.
 */
#include "platform/Render.h"

namespace tessera {

Vec3 PathCurve::WorldPointAt(float distance) const {
    if (!curve) return gameObject().Position();
    return gameObject().LocalToWorld().TransformPoint(curve->PointAt(distance));
}

float PathCurve::ClosestDistance(Vec3 worldPoint) const {
    if (!curve) return 0;
    return curve->ClosestDistance(gameObject().InverseTransformPoint(worldPoint));
}

}  // namespace tessera
