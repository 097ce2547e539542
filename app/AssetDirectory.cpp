#include "app/AssetDirectory.h"

#include <filesystem>

#ifndef TESSERA_INSTALLED_ASSETS
// The installed folder relative to the executable's, as the install rules lay it out.
#define TESSERA_INSTALLED_ASSETS "../share/tessera/assets"
#endif

namespace tessera {

std::string FindAssetDirectory() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Linux names the running executable here, wherever it was started from.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = exe.parent_path() / TESSERA_INSTALLED_ASSETS;
        // The title picture marks a complete folder, not an empty one left by a half install.
        if (fs::exists(installed / "Menu" / "title.png", ec))
            return fs::weakly_canonical(installed, ec).string();
    }
    return TESSERA_ASSET_DIR;
}

}  // namespace tessera
