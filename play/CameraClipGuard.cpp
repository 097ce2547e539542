#include "play/CameraClipGuard.h"

#include <algorithm>
#include <limits>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace tessera {

void CameraClipGuard::Awake() {
    camera_ = gameObject().GetComponentInChildren<Camera>();
    pivot_ = camera_ ? camera_->gameObject().parent() : nullptr;
    if (!pivot_)
        Log::Line("CameraClipGuard: no camera with a parent under ", gameObject().Path(),
                  "; the camera distance is left alone");
}

void CameraClipGuard::Start() {
    if (!camera_) return;
    restDistance_ = camera_->gameObject().localPosition.Length();
    currentDistance_ = restDistance_;
}

bool CameraClipGuard::IsObstacle(const BoxCollider& c) const {
    return !c.isTrigger && c.gameObject().tag != DontClipTag;
}

void CameraClipGuard::LateUpdate() {
    GameObject* pivot = pivot_.Get();
    Camera* camera = camera_.Get();
    if (!pivot || !camera) return;
    Engine& engine = gameObject().engine();

    float wanted = restDistance_;
    Vec3 forward = pivot->Forward();
    Ray ray{pivot->Position() + forward * SphereCastRadius, -forward};

    // A probe that starts inside a collider would see nothing of it, so step past the near
    // face of the sphere and use a thin ray; otherwise sweep the sphere out to the rest
    // distance, a radius further so the camera's own sphere stays clear.
    std::vector<BoxCollider*> inside = Physics::OverlapSphere(engine, ray.origin, SphereCastRadius);
    bool startsInside = std::any_of(inside.begin(), inside.end(),
                                    [this](const BoxCollider* c) { return IsObstacle(*c); });
    std::vector<RaycastHit> hits;
    if (startsInside) {
        ray.origin += forward * SphereCastRadius;
        hits = Physics::RaycastAll(engine, ray, restDistance_ - SphereCastRadius);
    } else {
        hits =
            Physics::SphereCastAll(engine, ray, SphereCastRadius, restDistance_ + SphereCastRadius);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });

    protecting_ = false;
    float nearest = std::numeric_limits<float>::infinity();
    for (const RaycastHit& hit : hits) {
        if (hit.distance >= nearest || !hit.collider || !IsObstacle(*hit.collider)) continue;
        nearest = hit.distance;
        wanted = -pivot->InverseTransformPoint(hit.point).z;
        protecting_ = true;
    }

    float smoothTime = currentDistance_ > wanted ? ClipMoveTime : ReturnTime;
    currentDistance_ =
        SmoothDamp(currentDistance_, wanted, moveVelocity_, smoothTime, engine.time.deltaTime);

    // closestDistance1 first: a scene that asks for a view farther than the rest distance gets it.
    if (currentDistance_ < closestDistance1)
        currentDistance_ = closestDistance1;
    else if (currentDistance_ > restDistance_)
        currentDistance_ = restDistance_;
    camera->gameObject().localPosition = {0, 0, -currentDistance_};
}

}  // namespace tessera
