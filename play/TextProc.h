// Floating texts of the play scene: the new-record text, which rests and then sinks away, and
// the game-over text, which moves until it reaches its end height. A behaviour of the play
// scene; the engine calls Start at scene start and Update every frame. The play scene's steps
// never call its operations: only bindings in the scene (controls, animation events) do.
//
// Operations handled by name: "CreateNewRecord", "CreateGameOver", "DestroyGameOver" (each takes
// a string that is not used). Shared fields: none.
#pragma once

#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Resources.h"

namespace tessera {

class TextProc : public Behaviour {
public:
    TextProc();

    // ---- engine entry points ----
    void Start() override;   // the new-record age back to 0
    void Update() override;  // moves and ages the texts that exist

    // ---- operations (the argument is not used) ----
    // Makes a new-record text at its start position. A text made before is neither destroyed
    // nor moved again: it stays where it is until the scene ends.
    void CreateNewRecord(const std::string& sDir);
    // Makes a game-over text at its start position; one made before stays where it is.
    void CreateGameOver(const std::string& sDir);
    void DestroyGameOver(const std::string& sDir);  // nothing when there is none

    // ---- new-record text (the public values may be set by the scene) ----
    std::shared_ptr<Resource> NewRecordObj;  // its template; set by the scene
    // A signed velocity, units per second: y is used while the text is above its end height
    // (first second) and, reversed, to sink it after 3 s. x is not used.
    Vec2 NewRecordObjSpeed{10, 10};
    Vec3 NewRecordObjStartPosition{0, 0, -8};  // world
    Vec3 NewRecordObjEndPosition{0, 0, -8};    // world; only its y is compared
    Ref childNewRecordObj;                     // the current text; empty once destroyed
    // Age of the new-record text, s. Set to 0 only at scene start, so a second text in the same
    // scene starts at the age the first one reached.
    float NewRecordCurrentTime = 0;

    // ---- game-over text ----
    std::shared_ptr<Resource> GemaOverObj;    // its template (sic: Gema); set by the scene
    Vec2 GemaOverObjSpeed{10, 10};            // signed velocity along the text's own x and y
    Vec3 GemaOverObjStartPosition{0, 0, -8};  // world
    Vec3 GemaOverObjEndPosition{0, 0, -8};    // world; where it is held once at or below it
    Ref childGemaOverObj;                     // the current text; empty once destroyed

    // Rotation given to created texts. Nothing sets it, so it stays all zero, which is not a
    // rotation: the texts are made unrotated (its normalised value).
    Quat quatAng{0, 0, 0, 0};

private:
    GameObject* MakeText(const std::shared_ptr<Resource>& templ, Vec3 position, const char* what);
};

}  // namespace tessera
