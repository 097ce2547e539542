// The names the challenge level grid "LevelChallenge" is found by: its objects (as Engine::Find
// takes them) and the pictures it shows. The scene content builds what is named here; the
// controller, its layout and the tests find it by the same constants.
#pragma once

#include "menus/MenuNames.h"

namespace tessera::LevelChallengeNames {

// ---- objects ----
inline constexpr const char* kScript = "LevelChallengeScript";  // carries LevelChallengeScript
inline constexpr const char* kLayout = "LevelChallengeLayout";  // carries the screen's layout
inline constexpr const char* kPanel = "MenuPanel";              // the canvas's root object
inline constexpr const char* kCanvas = "MenuPanel/Canvas";
inline constexpr const char* kBackground = "MenuPanel/Canvas/Background";
inline constexpr const char* kGroup = "MenuPanel/Canvas/GellsGroup";  // (sic) the grid
inline constexpr const char* kTitle = "MenuPanel/Canvas/GellsGroup/Title";
inline constexpr const char* kCellPrefix = "MenuPanel/Canvas/GellsGroup/Cell";  // + 0 … 14
// A cell's parts, its children: each is found as the cell's path, "/" and the part's name.
inline constexpr const char* kLockImage = "LockImage";
inline constexpr const char* kLevelText0 = "LevelText0";  // the number of an open cell
inline constexpr const char* kScoreText = "ScoreText";    // the best time
inline constexpr const char* kWinsText = "WinsText";      // the win count
inline constexpr const char* kLevelText1 = "LevelText1";  // the number of a locked cell
// The page and home buttons; each calls the operation of the same name without "Pb".
inline constexpr const char* kButtonsGroup = "MenuPanel/Canvas/ButtonsGroup";
inline constexpr const char* kPbFastLeft = "MenuPanel/Canvas/ButtonsGroup/PbFastLeft";
inline constexpr const char* kPbLeft = "MenuPanel/Canvas/ButtonsGroup/PbLeft";
inline constexpr const char* kPbHome = "MenuPanel/Canvas/ButtonsGroup/PbHome";
inline constexpr const char* kPbRight = "MenuPanel/Canvas/ButtonsGroup/PbRight";
inline constexpr const char* kPbFastRight = "MenuPanel/Canvas/ButtonsGroup/PbFastRight";

// ---- resources ----
inline constexpr const char* kTitleAdventure = "Sprites/Level/lv_dec_adventure";   // SelDiff ≠ 0
inline constexpr const char* kTitleChallenge = "LevelChallenge/lv_dec_challenge";  // SelDiff 0
inline constexpr const char* kCellWon = "LevelChallenge/lv_pb";
inline constexpr const char* kCellCurrent = "LevelChallenge/lv_pb_select";
inline constexpr const char* kCellLocked = "LevelChallenge/lv_pb_lock";
inline constexpr const char* kLock = MenuPaths::kLockSprite;
inline constexpr const char* kPbLeftSprite = MenuPaths::kLeftSprite;
inline constexpr const char* kPbFastLeftSprite = MenuPaths::kFastLeftSprite;
inline constexpr const char* kPbRightSprite = MenuPaths::kRightSprite;
inline constexpr const char* kPbFastRightSprite = MenuPaths::kFastRightSprite;
inline constexpr const char* kPbHomeSprite = MenuPaths::kHomeSprite;

}  // namespace tessera::LevelChallengeNames
