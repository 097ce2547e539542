#include "play/AutoRotate.h"

#include "platform/Engine.h"

namespace tessera {

void AutoRotate::Update() {
    float dt = gameObject().engine().time.deltaTime;
    if (DelayTime >= 0) {
        DelayTime -= dt;
        return;
    }
    if (!RotateFlag) return;
    GameObject& obj = gameObject();
    // Multiplying on the right turns about the object's own axis, not the parent's.
    obj.localRotation = (obj.localRotation * Quat::AngleAxis(Speed * dt, Vec3::Up())).Normalized();
}

}  // namespace tessera
