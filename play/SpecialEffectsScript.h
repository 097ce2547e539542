// The fire effect of the final effects, one instance a scene: a behaviour on a scene object
// whose creation makes it the instance that FinalProc reaches. Awake on creation; Explosion
// when asked. No per-frame work.
//
// Shared fields written: Instance (here, on creation; emptied when that component goes).
// Read by FinalProc.
#pragma once

#include <memory>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Resources.h"

namespace tessera {

class SpecialEffectsScript : public Behaviour {
public:
    // The one instance: the last one created. A destroyed instance leaves it empty, not
    // dangling, so a scene load never leaves the next scene a dead helper.
    inline static SpecialEffectsScript* Instance = nullptr;

    static constexpr int kFireSortingOrder = -50;  // in the layer kFireSortingLayer (PlayNames.h)

    ~SpecialEffectsScript() override;

    // ---- engine entry points ----
    // Takes over Instance; a second instance logs an error line first.
    void Awake() override;

    // ---- commands ----
    // Shows the fire at `position` (world), unrotated, in the sorting layer "Galaxy" at order
    // -50, and destroys it after the effect's start lifetime. A missing template, or one that
    // makes no particle effect, is logged and shows nothing.
    void Explosion(Vec3 position);

    // ---- instance fields ----
    // The fire template, set by the scene. The template is a shared resource that every scene
    // loads, so its sorting is not written into it: each instance Explosion makes gets it.
    std::shared_ptr<Resource> fireEffect;
};

}  // namespace tessera
