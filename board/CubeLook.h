// The three looks a cube takes: normal, selected (the first cube of a pair) and hinted. One
// vocabulary for the board, which sets them, and for whoever reads them off the screen. The
// material folder of each look is a resource path the assets register; "Mask" is the selected
// look's folder (sic: the name the materials are stored under).
#pragma once

#include <array>

namespace tessera {

enum class CubeLook { Normal = 0, Selected = 1, Hinted = 2 };

inline constexpr std::array<const char*, 3> kLookFolders = {
    "Cells/Material/Normal/", "Cells/Material/Mask/", "Cells/Material/Hint/"};

inline const char* LookFolder(CubeLook look) {
    return kLookFolders[static_cast<size_t>(look)];
}

// The look that ChangeCubeMaterial's integer argument stands for: 0 normal, 1 selected, any
// other value hinted.
inline CubeLook LookOfType(int type) {
    return type == 0 ? CubeLook::Normal : type == 1 ? CubeLook::Selected : CubeLook::Hinted;
}

}  // namespace tessera
