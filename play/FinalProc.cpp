/*
 * CreateGameOver puts a text in resobj[0] and raises StartGameOverAni; Update then lowers that
 * text frame by frame and holds it at height 0. CreateFinalTime shows the fire and changes the
 * rotation given to later texts, so the order of the two operations decides how a text moves.
 */
#include "play/FinalProc.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "play/PlayNames.h"
#include "play/SpecialEffectsScript.h"

namespace tessera {

FinalProc::FinalProc() {
    OnMessage(kOpCreateGameOver, [this](const std::string& s) { CreateGameOver(s); });
    OnMessage(kOpCreateFinalTime, [this](const std::string& s) { CreateFinalTime(s); });
}

void FinalProc::Start() {
    resobj = {};
    StartGameOverAni = false;
}

void FinalProc::CreateGameOver(const std::string& /*str*/) {
    Engine& engine = gameObject().engine();
    GameObject* text = engine.Instantiate(Resources::Load(kGameOverTextPath), kGameOverStart,
                                          quatAng.Normalized());
    if (!text) {
        Log::Error(std::string("FinalProc: cannot make \"") + kGameOverTextPath +
                   "\"; no game-over text (register that sprite)");
        // An earlier text in resobj[0] and its fall stay as they were.
        return;
    }
    resobj[0] = text;
    constexpr Color kHalfWhite{1, 1, 1, 0.5f};
    // Sprite first, mesh otherwise; with neither, the text keeps its own colour but still falls.
    if (auto* sprite = text->GetComponent<SpriteRenderer>())
        sprite->color = kHalfWhite;
    else if (auto* mesh = text->GetComponent<MeshRenderer>())
        mesh->color = kHalfWhite;
    StartGameOverAni = true;
}

void FinalProc::CreateFinalTime(const std::string& /*str*/) {
    if (SpecialEffectsScript::Instance)
        SpecialEffectsScript::Instance->Explosion(kFireAt);
    else
        Log::Error("FinalProc: no SpecialEffectsScript in the scene; no fire shown");
    // Set even when no fire could be shown.
    quatAng = Quat::Euler(-90, 180, 0);
}

void FinalProc::Update() {
    if (!StartGameOverAni || !resobj[0]) return;
    GameObject& text = *resobj[0];
    const float dt = gameObject().engine().time.deltaTime;
    // Along its own axes. Trap: a text made after CreateFinalTime carries its turn, whose own y
    // lies along the world z, so that text drifts in z and never comes down to 0.
    if (text.Position().y > 0) {
        text.Translate({0, -kGameOverFallSpeed * dt, 0});
    } else {
        // The last step may overshoot: from 0.1, a dt of 0.02 gives -0.1, and the next frame sets
        // exactly 0.
        Vec3 p = text.Position();
        text.SetPosition({p.x, 0, p.z});
    }
}

}  // namespace tessera
