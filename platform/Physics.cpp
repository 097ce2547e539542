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

// Where a collider that takes part lies in world space, walking the object's ancestors once: a
// point goes through each level's scale, rotation and translation in turn, as the level's matrix
// would take it, and the scales multiply up as LossyScale() has them. The same walk finds an
// inactive ancestor, so a collider that does not take part costs no second walk. The box's
// rotation is left to WorldRotation: most boxes are rejected by their bounding sphere, which
// needs only the centre and the extents. Picks and the camera guard cast several rays a frame
// over every cube, so this is the physics' inner loop.
bool LivePlace(const BoxCollider& c, Obb& b) {
    const GameObject* o = &c.gameObject();
    if (!c.enabled || o->IsDestroyPending()) return false;
    Vec3 center = c.center;
    Vec3 scale = Vec3::One();
    for (; o; o = o->parent()) {
        if (!o->activeSelf()) return false;
        const Vec3 s = o->localScale;
        center = o->localPosition +
                 o->localRotation * Vec3{center.x * s.x, center.y * s.y, center.z * s.z};
        scale = {scale.x * s.x, scale.y * s.y, scale.z * s.z};
    }
    b.center = center;
    b.half = {std::fabs(c.size.x * scale.x) * 0.5f, std::fabs(c.size.y * scale.y) * 0.5f,
              std::fabs(c.size.z * scale.z) * 0.5f};
    return true;
}

// The box's rotation, multiplied up its ancestors as Rotation() has it.
void WorldRotation(const BoxCollider& c, Obb& b) {
    Quat rotation;
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        rotation = o->localRotation * rotation;
    b.rotation = rotation;
}

// False when the ray passes the box's bounding sphere (grown by `inflate`) or starts beyond
// `maxDistance` of it: most boxes are rejected by this before the slab test.
bool MayHit(const Obb& b, const Ray& ray, float inflate, float maxDistance) {
    const Vec3 to = b.center - ray.origin;
    const float along = Dot(to, ray.direction);
    const float radius = b.half.Length() + inflate;
    if (along < -radius || along > maxDistance + radius) return false;
    return (to - ray.direction * along).LengthSq() <= radius * radius;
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

// Where a ray first meets a triangle of the collider's surface; false when it passes it.
// Möller-Trumbore in the object's local frame, both faces counted.
bool IntersectShape(const BoxCollider& c, const Ray& ray, float& tHit, Vec3& normal) {
    const MeshData& mesh = *c.shape;
    const Mat4 toWorld = c.gameObject().LocalToWorld();
    const Mat4 toLocal = toWorld.Inverse();
    const Vec3 o = toLocal.TransformPoint(ray.origin);
    const Vec3 d = toLocal.TransformPoint(ray.origin + ray.direction) - o;
    float best = std::numeric_limits<float>::max();
    Vec3 bestNormal;
    for (const std::vector<unsigned>& slot : mesh.slots)
        for (size_t i = 0; i + 2 < slot.size(); i += 3) {
            const Vec3 a = mesh.vertices[slot[i]].position;
            const Vec3 e1 = mesh.vertices[slot[i + 1]].position - a;
            const Vec3 e2 = mesh.vertices[slot[i + 2]].position - a;
            const Vec3 p = Cross(d, e2);
            const float det = Dot(e1, p);
            if (std::fabs(det) < 1e-12f) continue;
            const float inv = 1 / det;
            const Vec3 s = o - a;
            const float u = Dot(s, p) * inv;
            if (u < 0 || u > 1) continue;
            const Vec3 q = Cross(s, e1);
            const float v = Dot(d, q) * inv;
            if (v < 0 || u + v > 1) continue;
            const float t = Dot(e2, q) * inv;
            if (t < 0 || t >= best) continue;
            best = t;
            bestNormal = Cross(e1, e2);
        }
    if (best == std::numeric_limits<float>::max()) return false;
    // The local direction is the world one through the inverse, so t is a world distance too.
    tHit = best;
    normal = (toWorld.TransformPoint(bestNormal) - toWorld.TransformPoint(Vec3{})).Normalized();
    if (Dot(normal, ray.direction) > 0) normal = -normal;
    return true;
}

std::vector<RaycastHit> Cast(Engine& engine, const Ray& ray, float inflate, float maxDistance) {
    std::vector<RaycastHit> hits;
    Ray r{ray.origin, ray.direction.Normalized()};
    for (BoxCollider* c : engine.Colliders()) {
        float t;
        Vec3 n;
        Obb box;
        if (!LivePlace(*c, box) || !MayHit(box, r, inflate, maxDistance)) continue;
        WorldRotation(*c, box);
        if (!IntersectBox(box, r, inflate, t, n) || t > maxDistance) continue;
        if (inflate == 0 && c->shape && !c->shape->vertices.empty() &&
            (!IntersectShape(*c, r, t, n) || t > maxDistance))
            continue;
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
    for (BoxCollider* c : engine.Colliders()) {
        Obb b;
        if (!LivePlace(*c, b)) continue;
        // Beyond the box's bounding sphere, the sphere cannot reach it.
        const float reach = radius + b.half.Length();
        if ((center - b.center).LengthSq() > reach * reach) continue;
        WorldRotation(*c, b);
        Vec3 local = b.rotation.Conjugate() * (center - b.center);
        Vec3 closest{std::clamp(local.x, -b.half.x, b.half.x),
                     std::clamp(local.y, -b.half.y, b.half.y),
                     std::clamp(local.z, -b.half.z, b.half.z)};
        if ((local - closest).LengthSq() <= radius * radius) out.push_back(c);
    }
    return out;
}

}  // namespace tessera
