#include "play/OrbitCameraRig.h"

#include <limits>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace tessera {

namespace {

// Euler angles come back in [0, 360); a pose tilted up must start as a negative tilt.
float SignedDegrees(float d) {
    return d > 180 ? d - 360 : d;
}

// Clamp that tolerates a range set the wrong way round (min wins), as scene settings may be.
float ClampTilt(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

void OrbitCameraRig::Awake() {
    GameObject& root = gameObject();
    camera_ = root.GetComponentInChildren<Camera>();
    pivot_ = camera_ ? camera_->gameObject().parent() : nullptr;
    if (!camera_)
        Log::Line("OrbitCameraRig: no camera under ", root.Path(), "; the rig only turns itself");
    if (LockCursor) Log::Line("OrbitCameraRig: no pointer lock on this engine; the pointer stays");

    // The starting view is the scene's pose, so a scene can aim the rig by placing it.
    // Local angles, not world ones: the targets are applied as local rotations.
    if (pivot_) {
        pivotEulers_ = pivot_->LocalEulerAngles();
        pivotTargetRot_ = pivot_->localRotation;
        tiltAngle_ = SignedDegrees(pivotEulers_.x);
    }
    transformTargetRot_ = root.localRotation;
    lookAngle_ = SignedDegrees(root.LocalEulerAngles().y);

    // A new scene starts without a turn left over from the last one.
    RotYVal = 0;
    RotXVal = 0;
}

void OrbitCameraRig::Start() {
    if (AutoTargetPlayer) FindPlayerTarget();
}

void OrbitCameraRig::FixedUpdate() {
    if (UpdateType == FollowStep::FixedStep)
        FollowTarget(gameObject().engine().time.fixedDeltaTime);
}

void OrbitCameraRig::Update() {
    const TimeState& time = gameObject().engine().time;
    if (time.timeScale < std::numeric_limits<float>::denorm_min()) return;

    lookAngle_ += RotXVal * TurnSpeed;
    transformTargetRot_ = Quat::Euler(0, lookAngle_, 0);

    if (VerticalAutoReturn)
        tiltAngle_ = RotYVal > 0 ? Lerp(0.0f, -TiltMin, RotYVal) : Lerp(0.0f, TiltMax, -RotYVal);
    else
        tiltAngle_ = ClampTilt(tiltAngle_ - RotYVal * TurnSpeed, -TiltMin, TiltMax);
    pivotTargetRot_ = Quat::Euler(tiltAngle_, pivotEulers_.y, pivotEulers_.z);

    GameObject& root = gameObject();
    GameObject* pivot = pivot_.Get();
    if (TurnSmoothing > 0) {
        float t = TurnSmoothing * time.deltaTime;
        if (pivot) pivot->localRotation = Slerp(pivot->localRotation, pivotTargetRot_, t);
        root.localRotation = Slerp(root.localRotation, transformTargetRot_, t);
    } else {
        if (pivot) pivot->localRotation = pivotTargetRot_;
        root.localRotation = transformTargetRot_;
    }
}

void OrbitCameraRig::LateUpdate() {
    if (UpdateType == FollowStep::Late) FollowTarget(gameObject().engine().time.deltaTime);
}

void OrbitCameraRig::FollowTarget(float deltaTime) {
    if (AutoTargetPlayer && (!Target || !Target->activeInHierarchy())) FindPlayerTarget();
    if (!Target) return;
    GameObject& root = gameObject();
    root.SetPosition(Lerp(root.Position(), Target->Position(), deltaTime * MoveSpeed));
}

void OrbitCameraRig::FindPlayerTarget() {
    // Only an active object will do: following a hidden one would park the view on nothing.
    for (GameObject* obj : gameObject().engine().FindAllWithTag(kPlayerTag))
        if (obj->activeInHierarchy()) {
            Target = obj;
            return;
        }
}

}  // namespace tessera
