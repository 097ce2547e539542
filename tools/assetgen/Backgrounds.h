// Backgrounds: the three full-screen play backgrounds, one mood per tile style.
// Calm, dark-to-mid and low in detail, so ivory cubes and the HUD read on top.
#pragma once

#include <vector>

#include "Catalog.h"

namespace assetgen {

// The painted size; the files hold it kBackgroundStoreDivisor times smaller each way.
constexpr int kBackgroundWidth = 1080;
constexpr int kBackgroundHeight = 1920;

// "Main/play_back01" (oracle), "02" (mahjong), "03" (plant): the play scene picks 02 for style 0,
// 03 for style 1 and 01 for style 2.
std::vector<ImageAsset> BackgroundAssets();

}  // namespace assetgen
