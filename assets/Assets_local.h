// What RegisterAssets is made of, one function per kind of asset made in code.
// Called once at start-up, before any resource is loaded; each only registers factories.
#pragma once

namespace tessera::assets {

void RegisterModels();   // CubeModels.cpp: "MjCube/<name>"
void RegisterEffects();  // Effects.cpp: the particle templates
void RegisterPaths();    // Paths.cpp: "Paths/PathVLine"

}  // namespace tessera::assets
