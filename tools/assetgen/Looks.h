// Looks: the colour transforms that turn a normal face into its selected and hinted looks.
// Shared by the renderer's face materials and the asset gallery, so what the gallery shows is
// what a player sees. Per channel, on straight (not premultiplied) colour in [0, 1]:
//   out = clamp(in * Multiply + EmissionStrength * Emission, 0, 1)
#pragma once

namespace assetgen::looks {

// Selected: warm gold.
constexpr float kSelectedMultiplyR = 1.00f;
constexpr float kSelectedMultiplyG = 0.85f;
constexpr float kSelectedMultiplyB = 0.45f;
constexpr float kSelectedEmissionStrength = 0.18f;
constexpr float kSelectedEmissionR = 1.00f;
constexpr float kSelectedEmissionG = 0.75f;
constexpr float kSelectedEmissionB = 0.20f;

// Hinted: cool green-cyan.
constexpr float kHintedMultiplyR = 0.55f;
constexpr float kHintedMultiplyG = 1.00f;
constexpr float kHintedMultiplyB = 0.90f;
constexpr float kHintedEmissionStrength = 0.15f;
constexpr float kHintedEmissionR = 0.20f;
constexpr float kHintedEmissionG = 0.90f;
constexpr float kHintedEmissionB = 0.80f;

}  // namespace assetgen::looks
