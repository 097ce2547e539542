// The names the board goes by and the resources it loads: its scene objects (as Engine::Find
// takes them) and the model, material, path and effect paths. The play scene's content builds
// the objects, the assets register the resources; the board, the level preview, the bot and the
// tests find both by these constants.
#pragma once

#include <array>
#include <string>

#include "board/CubeLook.h"

namespace tessera::BoardNames {

// ---- objects ----
// The board object carries MakeCube; the play scene's messages go to it by this name.
inline constexpr const char* kBoard = "Scripts";
inline constexpr const char* kBoardRoot = "MjMastObj";     // parent of every cube
inline constexpr const char* kPathRoot = "PathMastObj";    // parent of the opening's paths
inline constexpr const char* kViewCamera = "View Camera";  // at the main camera's rest place

// ---- models ----
// A cube model's resource path is kModelFolder + MakeCube::GetNewCubeName(shape).
inline constexpr const char* kModelFolder = "MjCube/";
inline std::string ModelPath(const std::string& model) {
    return kModelFolder + model;
}

// ---- face materials ----
// A face material's path is the look's folder (CubeLook.h), the style's folder and the face's
// name from the style's face table. The blank side of every cube is the mahjong folder's blank,
// whatever the style.
inline constexpr std::array<const char*, 3> kStyleFolders = {"Mahjong/", "Plant/", "Oracle/"};
inline constexpr const char* kBlankFace = "mjpng_xx";
inline constexpr int kBlankStyle = 0;
// `style` is MenuScript::SelStyle (0 mahjong, 1 plant, 2 oracle); callers keep it in 0 … 2.
inline std::string FaceMaterialPath(CubeLook look, int style, const std::string& face) {
    return std::string(LookFolder(look)) + kStyleFolders[static_cast<size_t>(style)] + face;
}
inline std::string BlankMaterialPath(CubeLook look) {
    return FaceMaterialPath(look, kBlankStyle, kBlankFace);
}

// ---- the opening and the removal ----
inline constexpr const char* kPathAsset = "Paths/PathVLine";                // the fly-in's curve
inline constexpr const char* kPathParticle = "MyParticles/MyPathParticle";  // a flying cube's trail
inline constexpr const char* kEliminateParticle = "MyParticles/MyEliminateParticle";  // a match
inline constexpr const char* kShockwave = "Playing/MyShockwave";  // the ring at a picked cube

}  // namespace tessera::BoardNames
