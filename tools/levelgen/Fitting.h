// Brings a built form to the exact tile count its level is planned with.
#pragma once

#include "Rng.h"
#include "Volume.h"

namespace levelgen {

struct FitRules {
    int lo = 0;            // first row and column a tile may take
    int hi = kSide - 1;    // last row and column a tile may take
    int frozenLayer = -1;  // a layer (text order) kept exactly as built; -1 for none
};

// Adds or removes cells until the volume holds `target` tiles. Keeps the form's left-right
// (or else front-back) mirror symmetry, fixing an odd difference on the mirror axis. Prefers
// what cannot be seen from outside, filling enclosed hollows and taking hidden cells, then
// grows into dents and cuts windows into flat faces. Never starts or empties a layer, so an
// empty layer stays empty and a filled one stays filled. False if no cell may change.
[[nodiscard]] bool FitTileCount(Volume& volume, int target, const FitRules& rules, Rng& rng);

}  // namespace levelgen
