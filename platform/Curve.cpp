/*
 * Flattens a spline into a polyline once, in the constructor, and answers each query from that
 * polyline. Two parallel arrays share the work: samples_ holds the points and cumulative_ the
 * length up to each one, starting at 0 and never falling. PointAt searches the lengths to reach a
 * point; ClosestDistance walks the segments to go the other way.
 */
#include "platform/Curve.h"

#include <algorithm>
#include <limits>

namespace tessera {

namespace {
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}
}  // namespace

Curve::Curve(std::vector<Vec3> controlPoints, int samplesPerSpan) {
    const std::vector<Vec3>& control = controlPoints;
    if (control.empty()) return;
    samples_.push_back(control.front());
    for (size_t i = 0; i + 1 < control.size(); ++i) {
        // An end has no outer neighbour, so the end point is used twice: three control points give
        // spans 0,0,1,2 and 0,1,2,2.
        Vec3 p0 = control[i == 0 ? 0 : i - 1];
        Vec3 p1 = control[i];
        Vec3 p2 = control[i + 1];
        Vec3 p3 = control[std::min(i + 2, control.size() - 1)];
        // Starts at 1 because t = 0 would repeat the previous span's last sample.
        for (int s = 1; s <= samplesPerSpan; ++s)
            samples_.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / samplesPerSpan));
    }
    // The last sample is exactly the last control point, so a curve that ends at its origin
    // leaves a follower exactly there.
    samples_.back() = control.back();
    cumulative_.assign(samples_.size(), 0.0f);
    for (size_t i = 1; i < samples_.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + Distance(samples_[i - 1], samples_[i]);
}

Vec3 Curve::PointAt(float distance) const {
    if (samples_.empty()) return {};
    if (distance <= 0) return samples_.front();
    if (distance >= Length()) return samples_.back();
    // The early returns keep i between 1 and the last index. With lengths 0, 2, 5 and distance 3,
    // i is 2 and t is 1/3.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    size_t i = static_cast<size_t>(it - cumulative_.begin());
    float seg = cumulative_[i] - cumulative_[i - 1];
    float t = seg > 0 ? (distance - cumulative_[i - 1]) / seg : 0.0f;
    return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * t;
}

float Curve::ClosestDistance(Vec3 p) const {
    if (samples_.size() < 2) return 0;
    float best = std::numeric_limits<float>::max();
    float bestDist = 0;
    for (size_t i = 1; i < samples_.size(); ++i) {
        Vec3 a = samples_[i - 1], b = samples_[i];
        Vec3 ab = b - a;
        float len2 = ab.LengthSq();
        float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        float d = (a + ab * t - p).LengthSq();
        if (d < best) {
            best = d;
            bestDist = cumulative_[i - 1] + (cumulative_[i] - cumulative_[i - 1]) * t;
        }
    }
    return bestDist;
}

}  // namespace tessera
