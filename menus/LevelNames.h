// The names the level select "Level" is found by: its objects, the by-name messages and button
// operations, and the pictures its buttons show. The scene content builds what is named here;
// LevelScript, QuickShowProc, the layout and the tests find it by the same constants. The scenes
// it loads and the preview's root "MjMastObj" are the play scene's names (PlayScenePaths.h).
#pragma once

#include <array>
#include <string>

#include "menus/MenuNames.h"
#include "play/PlayScenePaths.h"

namespace tessera::LevelNames {

// ---- objects ----
// Preview slot k (from 1): "L" + k + " Camera", the camera taps are cast through; it carries
// the slot's preview builder.
inline constexpr const char* kSlotPrefix = "L";
inline constexpr const char* kSlotSuffix = " Camera";
inline std::string SlotName(int k) {
    return kSlotPrefix + std::to_string(k) + kSlotSuffix;
}
inline constexpr const char* kPreviewRoot = PlayPaths::kBoardRoot;  // parent of the preview
inline constexpr const char* kLevelScript = "LevelScript";          // carries LevelScript
inline constexpr const char* kCamRig = "LevelCamRig";     // the orbit rig's root, on the preview
inline constexpr const char* kPivot = "LevelPivot";       // tilts; the slot's camera hangs from it
inline constexpr const char* kBackground = "Background";  // under the slot's camera
inline constexpr const char* kLayout = "LevelSceneLayout";
// The UI: "UiPanel/Canvas/<child>".
inline constexpr const char* kUiPanel = "UiPanel";
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kTextMessage = "TextMessage";  // the level line
inline constexpr const char* kTapHint = "TapHint";          // "tap to start" under the preview
inline std::string CanvasPath(const char* child) {
    return std::string(kUiPanel) + "/" + kCanvas + "/" + child;
}

// ---- messages to a preview slot (one int argument, no receiver required) ----
inline constexpr const char* kCreateLevel = "CreateLevel";  // level index; negative: none
inline constexpr const char* kRemoveCube = "RemoveCube";    // slot index, not used

// ---- buttons: object under the canvas, picture, operation of LevelScript ----
inline constexpr const char* kOpLeft = "OnButtonLeft";
inline constexpr const char* kOpRight = "OnButtonRight";
inline constexpr const char* kOpFastLeft = "OnButtonFastLeft";
inline constexpr const char* kOpFastRight = "OnButtonFastRight";
inline constexpr const char* kOpReshuffle = "OnButtoReshuffle";  // (sic) kept: a bound name
inline constexpr const char* kOpHome = "OnButtonHome";

struct Button {
    const char* object;
    const char* sprite;
    const char* operation;
};
inline constexpr Button kLeft{"PbLeft", MenuPaths::kLeftSprite, kOpLeft};
inline constexpr Button kRight{"PbRight", MenuPaths::kRightSprite, kOpRight};
inline constexpr Button kFastLeft{"PbFastLeft", MenuPaths::kFastLeftSprite, kOpFastLeft};
inline constexpr Button kFastRight{"PbFastRight", MenuPaths::kFastRightSprite, kOpFastRight};
// The random level: a die, unlike the play scene's circling arrows of a reshuffle.
inline constexpr const char* kRandomSprite = "Menu/pb_random";
inline constexpr Button kRandom{"PbRandom", kRandomSprite, kOpReshuffle};
inline constexpr Button kHome{"PbHome", MenuPaths::kHomeSprite, kOpHome};
inline constexpr std::array<Button, 6> kButtons{kLeft,      kRight,  kFastLeft,
                                                kFastRight, kRandom, kHome};

// ---- pictures ----
inline constexpr const char* kTapHintSprite = "Menu/tap_to_start";

}  // namespace tessera::LevelNames
