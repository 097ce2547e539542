// Where the executable finds its generated assets: beside an installed copy first (the data
// folder relative to the executable, as `cmake --install` lays it out), else in the build tree
// it was built in. Called once, at start-up, before any resource is loaded.
#pragma once

#include <string>

namespace tessera {

// The installed asset folder relative to the running executable when it exists, else the build
// tree's (TESSERA_ASSET_DIR). Never empty.
std::string FindAssetDirectory();

}  // namespace tessera
