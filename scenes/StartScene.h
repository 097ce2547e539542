// Scene content of "Start", the first scene: the splash with the game's title, and the start
// controller, whose object outlives every later scene. Also where the house banner may sit,
// which the start controller hands to the advertising service.
#pragma once

#include "platform/Math.h"
#include "platform/UI.h"

namespace tessera {

class Engine;

void BuildStartScene(Engine& engine);

// The most the banner takes above the bottom edge, in the play layout's design units
// (PlaySceneLayout::UnitPixels): 50 pixels on a 540-pixel-wide portrait screen. Screens keep what
// must be seen out of this strip.
inline constexpr float kBannerDesignHeight = 100;

// The banner's rectangle on `screen` for a banner `aspect` times as wide as high, in pixels from
// the bottom left: at the bottom edge, centred, and in portrait no wider than the room between
// the play HUD's two corner buttons, so that it never covers them.
ScreenRect BannerArea(Vec2 screen, float aspect);

}  // namespace tessera
