// The final effects of the play scene: a "Well Done!" text that falls to the board's height
// and the fire effect. A behaviour of the play scene; the engine calls Start at scene start and
// Update every frame. The play scene's steps never call its operations: only bindings in the
// scene (controls, animation events) do.
//
// Operations handled by name: "CreateGameOver", "CreateFinalTime" (each takes a string that is
// not used). Reaches the fire effect through SpecialEffectsScript::Instance.
#pragma once

#include <array>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace tessera {

class FinalProc : public Behaviour {
public:
    static constexpr Vec3 kGameOverStart{0, 7, -4.9f};  // world, where the text appears
    static constexpr float kGameOverFallSpeed = 10;     // units per second along its own -y
    static constexpr Vec3 kFireAt{0, 0, 0};             // world

    FinalProc();

    // ---- engine entry points ----
    void Start() override;   // empties resobj, stops the fall
    void Update() override;  // the fall of resobj[0]

    // ---- operations (the argument is not used) ----
    // Makes the "Text/text_gameover" sprite at kGameOverStart, half see-through, and starts its
    // fall. A missing resource is logged and nothing falls.
    void CreateGameOver(const std::string& str);
    // Shows the fire at kFireAt; then turns quatAng to Euler (-90, 180, 0), which texts made
    // by a later CreateGameOver are given.
    void CreateFinalTime(const std::string& str);

    // ---- instance fields ----
    std::array<Ref, 8> resobj;      // made empty at scene start; entry 0 holds the game-over text
    Quat quatAng;                   // rotation of created texts; no rotation until CreateFinalTime
    bool StartGameOverAni = false;  // the game-over text is falling
};

}  // namespace tessera
