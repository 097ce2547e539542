// A path curve: a smooth line through control points, measured by arc length.
// Points are in the frame of the object that carries the curve (see PathCurve in Render.h).
#pragma once

#include <vector>

#include "platform/Math.h"

namespace tessera {

class Curve {
public:
    Curve() = default;
    // A Catmull-Rom spline through `controlPoints` (at least two), sampled densely enough that
    // the polyline length is within a fraction of a percent of the true length.
    explicit Curve(std::vector<Vec3> controlPoints, int samplesPerSpan = 32);

    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    // The point at `distance` along the curve; clamped to the ends.
    Vec3 PointAt(float distance) const;
    // The distance along the curve of the point closest to `p`.
    float ClosestDistance(Vec3 p) const;
    Vec3 Start() const { return samples_.empty() ? Vec3{} : samples_.front(); }

private:
    std::vector<Vec3> samples_;
    std::vector<float> cumulative_;
};

}  // namespace tessera
