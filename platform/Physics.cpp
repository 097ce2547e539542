#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"

namespace tessera {

namespace {

struct Obb {
    Vec3 center;
    Quat rotation;
    Vec3 half;  // half extents along the box axes, scale applied
};

Obb WorldBox(const BoxCollider& c) {
    const GameObject& o = c.gameObject();
    Vec3 s = o.LossyScale();
    Obb b;
    b.rotation = o.Rotation();
    b.center = o.LocalToWorld().TransformPoint(c.center);
    b.half = {std::fabs(c.size.x * s.x) * 0.5f, std::fabs(c.size.y * s.y) * 0.5f,
              std::fabs(c.size.z * s.z) * 0.5f};
    return b;
}

std::vector<BoxCollider*> LiveColliders(Engine& engine) {
    std::vector<BoxCollider*> out;
    for (GameObject* o : engine.Objects())
        if (o->activeInHierarchy() && !o->IsDestroyPending())
            for (const auto& comp : o->Components())
                if (auto* c = dynamic_cast<BoxCollider*>(comp.get()); c && c->enabled)
                    out.push_back(c);
    return out;
}

// Slab test of a ray against a box grown by `inflate` on every side.
bool IntersectBox(const Obb& b, const Ray& ray, float inflate, float& tHit, Vec3& normal) {
    Quat inv = b.rotation.Conjugate();
    Vec3 o = inv * (ray.origin - b.center);
    Vec3 d = inv * ray.direction;
    float tmin = -std::numeric_limits<float>::max();
    float tmax = std::numeric_limits<float>::max();
    int axisHit = -1;
    float sign = 1;
    const float oa[3] = {o.x, o.y, o.z};
    const float da[3] = {d.x, d.y, d.z};
    const float ha[3] = {b.half.x + inflate, b.half.y + inflate, b.half.z + inflate};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(da[i]) < 1e-9f) {
            if (oa[i] < -ha[i] || oa[i] > ha[i]) return false;
            continue;
        }
        float t1 = (-ha[i] - oa[i]) / da[i];
        float t2 = (ha[i] - oa[i]) / da[i];
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axisHit = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmax < 0) return false;
    // A ray that starts inside reports a hit at distance 0, as a physics engine does.
    tHit = std::max(tmin, 0.0f);
    Vec3 n;
    if (axisHit == 0) n = {sign, 0, 0};
    if (axisHit == 1) n = {0, sign, 0};
    if (axisHit == 2) n = {0, 0, sign};
    normal = b.rotation * n;
    return true;
}

std::vector<RaycastHit> Cast(Engine& engine, const Ray& ray, float inflate, float maxDistance) {
    std::vector<RaycastHit> hits;
    Ray r{ray.origin, ray.direction.Normalized()};
    for (BoxCollider* c : LiveColliders(engine)) {
        float t;
        Vec3 n;
        if (IntersectBox(WorldBox(*c), r, inflate, t, n) && t <= maxDistance)
            hits.push_back({c->Owner(), c, t, r.GetPoint(t), n});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Engine& engine, const Ray& ray, float maxDistance) {
    auto hits = Cast(engine, ray, 0, maxDistance);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(Engine& engine, const Ray& ray, float maxDistance) {
    return Cast(engine, ray, 0, maxDistance);
}

std::vector<RaycastHit> Physics::SphereCastAll(Engine& engine, const Ray& ray, float radius,
                                               float maxDistance) {
    // The box grown by the radius stands in for the rounded Minkowski sum; it is a little
    // generous at the corners, which errs on the side of keeping a camera clear.
    return Cast(engine, ray, radius, maxDistance);
}

std::vector<BoxCollider*> Physics::OverlapSphere(Engine& engine, Vec3 center, float radius) {
    std::vector<BoxCollider*> out;
    for (BoxCollider* c : LiveColliders(engine)) {
        Obb b = WorldBox(*c);
        Vec3 local = b.rotation.Conjugate() * (center - b.center);
        Vec3 closest{std::clamp(local.x, -b.half.x, b.half.x),
                     std::clamp(local.y, -b.half.y, b.half.y),
                     std::clamp(local.z, -b.half.z, b.half.z)};
        if ((local - closest).LengthSq() <= radius * radius) out.push_back(c);
    }
    return out;
}

}  // namespace tessera
