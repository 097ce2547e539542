// The list of the files the asset generator wrote, kept beside them in the asset folder: the
// game checks its folder against it at start-up, so that a missing or cut-short picture or
// sound is said at once instead of showing as a blank face or an empty screen. Stands alone:
// the generator includes it too.
#pragma once

namespace tessera::assetmanifest {

// One line a file: its size in bytes, one space, its path under the folder with '/' between
// the parts ("20422 Faces/Mahjong/mjpng_01.png").
inline constexpr const char* kFileName = "manifest.txt";

}  // namespace tessera::assetmanifest
