// The level banner of the play scene: a 3D text that drops into view with the level's name at
// the end of the opening and rises back. A behaviour on the banner object; the engine calls
// Start at scene start and Update every frame. Driven only by its two statics.
//
// Shared fields read and written: StartFlag (PlayScript sets it; cleared here when seen),
// String (PlayScript writes it; read here).
#pragma once

#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace tessera {

class PlayHintLevelMess : public Behaviour {
public:
    // Restarts the banner from the top, whatever step it is in. Writers: PlayScript (every frame
    // of its step 1103); cleared by the banner in the frame it sees it, so a restart may come
    // one frame after the write.
    inline static bool StartFlag = false;
    // The banner's text, "Level " and the level label (e.g. "Level C-12"). Writer: PlayScript.
    inline static std::string String;

    // Where the banner starts and ends (world units) and where it rests in between.
    static constexpr Vec3 kTopPosition{-100, -92, 210};
    static constexpr Vec3 kRestPosition{-100, -97, 210};
    static constexpr float kDropSpeed = 4.5f;      // units per second
    static constexpr float kRiseSpeed = 7.0f;      // units per second
    static constexpr float kShownSeconds = 1.75f;  // from the restart to the rise
    static constexpr float kRiseSeconds = 1.0f;    // time given to the rise before idling

    // ---- engine entry points ----
    void Start() override;   // finds "LevelMess" and its text; a missing one is logged
    void Update() override;  // the flag, the timer, then the step

    // ---- instance fields ----
    Ref LevelMessText1;                         // the scene object "LevelMess"
    ComponentRef<TextMesh> LevelMessTextMesh1;  // its 3D text; empty when it has none
    int RunStep = 0;  // 0 idle at creation; 1000 restart, 1001 drop and rest, 1002 rise, 1003 idle
    float RunTime = 0;  // s left in the step; stops being lowered once below 0
    Vec3 NewPos;        // world point the banner is moving to
};

}  // namespace tessera
