// The registry the drawing tests start from: the shipped assets, and plain materials of one
// tint, "Test/Red" and "Test/Blue", that show where a cube stands.
#pragma once

#include <memory>

#include "assets/Assets.h"
#include "platform/Resources.h"

namespace tessera {

inline void RegisterAssetsAndTestMaterials() {
    Resources::Clear();
    Resources::SetAssetDirectory(TESSERA_ASSET_DIR);
    RegisterAssets();
    for (auto [name, tint] : {std::pair{"Test/Red", Color{0.9f, 0.1f, 0.1f, 1}},
                              std::pair{"Test/Blue", Color{0.1f, 0.2f, 0.9f, 1}}})
        Resources::Register(name, [tint] {
            auto m = std::make_shared<MaterialResource>();
            m->tint = tint;
            return m;
        });
}

}  // namespace tessera
