// Keeps the rig's camera on its pivot's backward axis: at the rest distance unless an obstacle
// between pivot and camera pulls it in, and never nearer than closestDistance1. Sits on the rig
// root (beside OrbitCameraRig) or on the camera itself; either way it finds the camera among
// its object and children and takes the camera's parent as the pivot.
// Start takes the rest distance; LateUpdate places the camera, after every controller has
// written closestDistance1 and the rig has turned.
// Shared fields read: closestDistance1 every frame.
#pragma once

#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "play/OrbitCameraRig.h"

namespace tessera {

class CameraClipGuard : public Behaviour {
public:
    // ---- shared viewing distance (one copy for the process, kept across scene loads) ----
    // Units from the pivot. The camera never comes nearer; since the board's own cubes stand
    // between pivot and camera this is, in practice, the viewing distance. Wins over the rest
    // distance when larger. Writers: the play scene (scene start, pinch, wheel, keys), the
    // main menu and the level select (scene start).
    inline static float closestDistance1 = 0.5f;

    // ---- settings (the scene may change them before Start) ----
    float ClipMoveTime = 0.05f;     // s of smoothing while the camera moves in
    float ReturnTime = 0.4f;        // s of smoothing while it moves back out
    float SphereCastRadius = 0.1f;  // radius of the obstacle probe
    // Colliders on objects with this tag never block (the engine has no rigid bodies to carry it).
    std::string DontClipTag = OrbitCameraRig::kPlayerTag;

    // ---- engine entry points ----
    void Awake() override;  // finds the camera and pivot
    // Rest distance = the camera's distance from the pivot now, in the pivot's local units.
    void Start() override;
    void LateUpdate() override;  // probes for obstacles and places the camera

    // ---- queries ----
    float RestDistance() const { return restDistance_; }
    bool ObstacleInWay() const { return protecting_; }  // the last probe accepted a hit

private:
    bool IsObstacle(const BoxCollider& c) const;

    ComponentRef<Camera> camera_;
    Ref pivot_;
    float restDistance_ = 0;
    float currentDistance_ = 0;
    float moveVelocity_ = 0;
    bool protecting_ = false;
};

}  // namespace tessera
