/*
 * Plays a one-shot fire: Explosion clones the scene's template, sorts the clone's particle system
 * and leaves its removal to a timed destroy, so nothing is tracked between calls.
 */
#include "play/SpecialEffectsScript.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "play/PlayNames.h"

namespace tessera {

SpecialEffectsScript::~SpecialEffectsScript() {
    // A newer instance may already have taken over; the check keeps an older one's destruction
    // from clearing it.
    if (Instance == this) Instance = nullptr;
}

void SpecialEffectsScript::Awake() {
    if (Instance) Log::Error("Multiple instances of SpecialEffectsHelper!");
    Instance = this;
}

void SpecialEffectsScript::Explosion(Vec3 position) {
    Engine& engine = gameObject().engine();
    if (!fireEffect) {
        Log::Error("SpecialEffectsScript: no fire template; no fire shown (the scene sets it)");
        return;
    }
    GameObject* fire = engine.Instantiate(fireEffect, position, Quat::Identity());
    if (!fire) return;  // Instantiate has said why
    // The search includes children, so the particle system may sit below the template's root.
    auto* ps = fire->GetComponentInChildren<ParticleSystem>();
    if (!ps) {
        Log::Error("SpecialEffectsScript: \"" + fireEffect->path +
                   "\" makes no particle effect; removed (give the scene an effect template)");
        engine.Destroy(fire);
        return;
    }
    ps->sortingLayerName = kFireSortingLayer;
    ps->sortingOrder = kFireSortingOrder;
    engine.Destroy(fire, ps->startLifetime);
}

}  // namespace tessera
