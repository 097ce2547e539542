// The three looks of a face material: normal, selected (warm gold) and hinted (cool
// green-cyan). The numbers are the art's own (the asset generator's gallery applies the same
// ones), copied here because the game never includes from tools/. Per channel the look is
//   colour × Multiply + EmissionStrength × Emission,
// which the renderer applies as material tint (before lighting) and emission (after it).
#pragma once

namespace tessera::looks {

struct Look {
    float multiplyR, multiplyG, multiplyB;
    float emissionStrength;
    float emissionR, emissionG, emissionB;
};

constexpr Look kNormal{1.00f, 1.00f, 1.00f, 0.00f, 0.00f, 0.00f, 0.00f};
constexpr Look kSelected{1.00f, 0.85f, 0.45f, 0.18f, 1.00f, 0.75f, 0.20f};
constexpr Look kHinted{0.55f, 1.00f, 0.90f, 0.15f, 0.20f, 0.90f, 0.80f};

}  // namespace tessera::looks
