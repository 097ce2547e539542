// Sprites: menu and play-scene pictures (titles, help, buttons, panels, backgrounds).
// Sized for a 1080 x 1920 reference screen; all carry alpha except the full-screen backgrounds,
// which are opaque RGBA.
#pragma once

#include <vector>

#include "Catalog.h"

namespace assetgen {

std::vector<ImageAsset> SpriteAssets();

}  // namespace assetgen
