// Picking and probing: box colliders, rays and spheres against them.
// Queries see colliders of active objects only; a trigger is reported but flagged.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace tessera {

class BoxCollider : public Component {
public:
    Vec3 center;              // in the object's local frame
    Vec3 size = Vec3::One();  // in the object's local frame (scaled by the object's scale)
    bool isTrigger = false;
    // The surface the object shows, in its local frame, when the box only bounds it (a cube
    // with rounded edges): a ray that enters the box counts only where it meets that surface,
    // so a pick takes what the picture shows there. Sphere casts and overlaps keep the box.
    std::shared_ptr<const MeshData> shape;
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float d) const { return origin + direction * d; }
};

struct RaycastHit {
    GameObject* object = nullptr;
    BoxCollider* collider = nullptr;
    float distance = 0;
    Vec3 point;
    Vec3 normal;
};

class Engine;

namespace Physics {
// The nearest hit within maxDistance, or nothing.
std::optional<RaycastHit> Raycast(Engine& engine, const Ray& ray, float maxDistance);
// Every hit within maxDistance, nearest first.
std::vector<RaycastHit> RaycastAll(Engine& engine, const Ray& ray, float maxDistance);
// Every collider touched by a sphere of `radius` swept along the ray, nearest first.
std::vector<RaycastHit> SphereCastAll(Engine& engine, const Ray& ray, float radius,
                                      float maxDistance);
// Every collider that overlaps the sphere.
std::vector<BoxCollider*> OverlapSphere(Engine& engine, Vec3 center, float radius);
}  // namespace Physics

}  // namespace tessera
