// The orbit camera rig's root: follows a target position and turns the view from the turn
// inputs that the scene controllers leave in RotXVal / RotYVal. No controller moves a camera
// itself. Awake finds the chain, Start picks the "Player" target, Update turns, and the follow
// step runs in FixedUpdate, LateUpdate or on request (UpdateType).
//
// Chain: this object (yaw) → the camera's parent, the pivot (tilt) → the camera (distance,
// kept by CameraClipGuard, which may sit on this object or on the camera).
// Shared fields written: RotXVal, RotYVal (cleared on Awake). Read: RotXVal, RotYVal every frame.
#pragma once

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace tessera {

class OrbitCameraRig : public Behaviour {
public:
    static constexpr const char* kPlayerTag = "Player";

    // ---- shared turn inputs (one copy for the process, kept across scene loads) ----
    // RotXVal: yaw per frame in units of TurnSpeed. Writers: the play scene (intro swing,
    // drags), the level select (a steady turn).
    // RotYVal: tilt per frame in units of TurnSpeed, positive tilting the view up; with
    // VerticalAutoReturn the tilt itself as a share of the range. Writers: the play scene
    // (drags), the level select.
    // The rig never clears them while it runs: a value left here turns the view every frame.
    inline static float RotXVal = 0, RotYVal = 0;

    // When the follow step runs.
    enum class FollowStep {
        FixedStep,  // in FixedUpdate, moved by the fixed step's duration
        Late,       // in LateUpdate, moved by the frame time
        Explicit,   // only when the scene calls FollowTarget
    };

    // ---- settings (the scene may change them before Awake) ----
    Ref Target;                    // the object whose position the root follows; may be empty
    bool AutoTargetPlayer = true;  // follow the object tagged "Player" when Target is gone
    FollowStep UpdateType = FollowStep::FixedStep;
    float MoveSpeed = 1;     // follow rate: the lerp factor is frame seconds × MoveSpeed
    float TurnSpeed = 1.5f;  // degrees per unit of RotXVal / RotYVal per frame
    // > 0: each frame the rotations close this × frame seconds of the gap to their targets
    // (0.1 closes about a tenth of it in a second, far slower than a drag); 0: set at once.
    float TurnSmoothing = 0.1f;
    float TiltMax = 75;  // degrees the view may look down
    float TiltMin = 45;  // degrees the view may look up (the tilt stays ≥ -TiltMin)
    // The engine has no pointer lock; a rig asked for one logs that once at Awake and leaves
    // the pointer alone.
    bool LockCursor = false;
    bool VerticalAutoReturn = false;  // tilt follows RotYVal directly instead of adding it up

    // ---- engine entry points ----
    // Finds the camera among this object's children and its parent, the pivot; takes the
    // starting yaw and tilt from the root's and pivot's local poses; clears RotXVal / RotYVal.
    void Awake() override;
    void Start() override;        // AutoTargetPlayer: Target = the object tagged "Player", if any
    void FixedUpdate() override;  // the follow step, when UpdateType is FixedStep
    // Turns the root (yaw) and pivot (tilt) from RotXVal / RotYVal; nothing while time stands
    // still (time scale 0).
    void Update() override;
    void LateUpdate() override;  // the follow step, when UpdateType is Late

    // ---- queries ----
    float LookAngle() const { return lookAngle_; }       // accumulated yaw, degrees, not wrapped
    float TiltAngle() const { return tiltAngle_; }       // degrees, -TiltMin … TiltMax
    Camera* RigCamera() const { return camera_.Get(); }  // nullptr when none was found at Awake
    GameObject* Pivot() const { return pivot_.Get(); }   // the camera's parent; nullptr likewise

    // ---- commands ----
    // The follow step: moves the root towards Target by the factor deltaTime × MoveSpeed
    // (limited to 1), re-finding the "Player" object first when Target is gone or inactive.
    // The scene calls it itself when UpdateType is Explicit.
    void FollowTarget(float deltaTime);

private:
    void FindPlayerTarget();

    ComponentRef<Camera> camera_;
    Ref pivot_;
    float lookAngle_ = 0;
    float tiltAngle_ = 0;
    Vec3 pivotEulers_;  // pivot's local Euler angles at Awake; y and z are kept as they were
    Quat pivotTargetRot_;
    Quat transformTargetRot_;
};

}  // namespace tessera
