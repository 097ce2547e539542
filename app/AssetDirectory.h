// Where the executable finds its generated assets: beside an installed copy first (the data
// folder relative to the executable, as `cmake --install` lays it out), else in the build tree
// it was built in. Called once, at start-up, before any resource is loaded.
#pragma once

#include <string>

namespace tessera {

struct AssetPlace {
    std::string dir;  // never empty
    // Said on the terminal when not empty: an executable away from its build tree without an
    // installed folder beside it, which falls back to the build tree's.
    std::string notice;
};

// The installed asset folder relative to the running executable whenever that folder exists,
// whole or not (a damaged install is reported, never mended from elsewhere), else the build
// tree's (TESSERA_ASSET_DIR).
AssetPlace FindAssetDirectory();

}  // namespace tessera
