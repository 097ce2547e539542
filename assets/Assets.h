// Registers every model, material, sprite, effect template, path curve and sound clip under
// its resource path. Pictures and sounds are files made by the asset generator at build time
// and read from Resources::AssetDirectory(); models, effects and curves are made in code.
#pragma once

namespace tessera {

void RegisterAssets();

}  // namespace tessera
