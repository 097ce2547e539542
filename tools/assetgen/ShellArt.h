// ShellArt: the pictures of the start-up and the desktop: the splash background, the program's
// icon, and the house adverts (banners and full-screen cards for the game's own sets and
// styles) with their close button.
#pragma once

#include <vector>

#include "Catalog.h"

namespace assetgen {

// "Start/splash_back" (painted at 1080 x 1920, opaque, stored smaller), "App/icon" (256 x 256),
// "Ads/banner_0" … "_3" (1280 x 200), "Ads/card_0" … "_3" (900 x 1500) and "Ads/close" (120 x 120).
std::vector<ImageAsset> ShellAssets();

}  // namespace assetgen
