// A turntable: after a short delay, turns its object about its own up axis while RotateFlag
// is raised. The demo-video showcase places carry one each; the play scene's input switches
// them all through SetAutoRotate. Runs in Update.
#pragma once

#include "platform/GameObject.h"

namespace tessera {

class AutoRotate : public Behaviour {
public:
    float Speed = 20;         // degrees per second of scaled time
    float DelayTime = 1;      // s left before the table may turn; counts down from creation
    bool RotateFlag = false;  // writers: PlayScript::SetAutoRotate

    void Update() override;
};

}  // namespace tessera
