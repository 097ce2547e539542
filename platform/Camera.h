// A perspective camera. It looks along its object's +Z axis with +Y up. Screen points are
// pixels with the origin at the bottom left (see Input.h).
#pragma once

#include "platform/GameObject.h"
#include "platform/Physics.h"

namespace tessera {

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
    int depth = 0;  // cameras draw in increasing depth order

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // Ray from the camera through a screen point of a screen of `screen` pixels.
    Ray ScreenPointToRay(Vec2 point, Vec2 screen) const;
    // Screen pixels (x, y) and distance in front of the camera (z).
    Vec3 WorldToScreenPoint(Vec3 world, Vec2 screen) const;
};

}  // namespace tessera
