#include "app/AssetDirectory.h"

#include <filesystem>

#ifndef TESSERA_INSTALLED_ASSETS
// The installed folder relative to the executable's, as the install rules lay it out.
#define TESSERA_INSTALLED_ASSETS "../share/tessera/assets"
#endif

namespace tessera {

AssetPlace FindAssetDirectory() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Linux names the running executable here, wherever it was started from.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {TESSERA_ASSET_DIR, ""};
    const fs::path installed = exe.parent_path() / TESSERA_INSTALLED_ASSETS;
    if (fs::is_directory(installed, ec)) return {fs::weakly_canonical(installed, ec).string(), ""};
    const fs::path buildTree = fs::path(TESSERA_ASSET_DIR).parent_path();
    if (fs::equivalent(exe.parent_path(), buildTree, ec)) return {TESSERA_ASSET_DIR, ""};
    return {TESSERA_ASSET_DIR, "no assets installed at " +
                                   fs::weakly_canonical(installed, ec).string() +
                                   "; using the build tree's, " + TESSERA_ASSET_DIR};
}

}  // namespace tessera
