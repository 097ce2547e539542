// The names the main menu is found by: its objects (as Engine::Find takes them), the names of
// the objects a tap can hit, and the sprites it loads. The scene content builds what is named
// here; MenuScript, its layout and the tests find it by the same constants. The scene names the
// menu loads ("Menu", "Level", "MainGame", "MainGameVideo") are spelt in play/PlayScenePaths.h.
#pragma once

namespace tessera::MenuPaths {

// ---- objects ----
inline constexpr const char* kMenuScript = "MenuScript";         // carries MenuScript
inline constexpr const char* kTitle = "MenuGroup/Canvas/title";  // UI image
inline constexpr const char* kMenuRoot = "TarMenuObjects";       // parent of the view groups
inline constexpr const char* kHelp = "TarMenuObjects/HelpObjects/help";         // world sprite
inline constexpr const char* kPbStyle = "TarMenuObjects/MenuObjects/Pb_Style";  // world sprite
inline constexpr const char* kPbSound = "TarMenuObjects/MenuObjects/Pb_Sound";  // world sprite
inline constexpr const char* kViewGroupPrefix = "TarMenuObjects/";  // + a view group's name
inline constexpr const char* kCamTarget = "CamTarget";        // the point the camera rig follows
inline constexpr const char* kCamRig = "MenuCamRig";          // the rig's root (yaw)
inline constexpr const char* kPivot = "MenuPivot";            // the rig's pivot (tilt)
inline constexpr const char* kCamera = "Menu Camera";         // the camera taps are cast through
inline constexpr const char* kBackground = "MenuBackground";  // hangs from the camera
// The cells: kCellPrefix + i under kCellsList, each with the five parts below.
inline constexpr const char* kCellsList = "TarMenuObjects/LevelObjects/CellsList";
inline constexpr const char* kCellFrame = "fr__blue";    // frame sprite (sic: every state's frame)
inline constexpr const char* kCellLock = "fr__lock";     // lock object
inline constexpr const char* kCellName0 = "LevelText0";  // number shown when locked
inline constexpr const char* kCellName1 = "LevelText1";  // number shown when open
inline constexpr const char* kCellVal = "ValText";       // record time
// The grid's level range, a 3D text the layout fills; not a fixed name of the menu's own.
inline constexpr const char* kPageText = "TarMenuObjects/LevelObjects/PageText";

// ---- view groups, in view index order 0 to 3 (MenuScript::MenuObjectsName) ----
inline constexpr const char* kMenuObjects = "MenuObjects";                // 0: the main view
inline constexpr const char* kLevelObjects = "LevelObjects";              // 1: the challenge grid
inline constexpr const char* kHelpObjects = "HelpObjects";                // 2: help
inline constexpr const char* kToChallengeObjects = "ToChallengeObjects";  // 3: leaving for "Level"

// ---- tappable objects, told apart by name ----
inline constexpr const char* kPbEasy = "Pb_Easy";
inline constexpr const char* kPbHard = "Pb_Hard";
inline constexpr const char* kPbChallenge = "Pb_Challenge";
inline constexpr const char* kPbHelp = "Pb_Help";
inline constexpr const char* kPbStyleName = "Pb_Style";
inline constexpr const char* kPbSoundName = "Pb_Sound";
inline constexpr const char* kPbHome = "Pb_Home";
inline constexpr const char* kPbRight = "Pb_Right";
inline constexpr const char* kPbFastRight = "Pb_FastRight";
inline constexpr const char* kPbLeft = "Pb_Left";
inline constexpr const char* kPbFastLeft = "Pb_FastLeft";
inline constexpr const char* kCellPrefix = "Cell";  // + the cell number 0 to 15

// ---- sprites ----
inline constexpr const char* kTitleSprite = "Menu/title";
inline constexpr const char* kTitleZhSprite = "Menu/title_zh";
inline constexpr const char* kHelpSprite = "Menu/help";
inline constexpr const char* kHelpZhSprite = "Menu/help_zh";
inline constexpr const char* kPatternSprites[3] = {"Menu/pb_pattern1", "Menu/pb_pattern2",
                                                   "Menu/pb_pattern3"};  // by tile style
inline constexpr const char* kSoundOnSprite = "Menu/pb_sound_on";
inline constexpr const char* kSoundOffSprite = "Menu/pb_sound_off";
inline constexpr const char* kEasySprite = "Menu/pb_easy";
inline constexpr const char* kHardSprite = "Menu/pb_hard";
inline constexpr const char* kChallengeSprite = "Menu/pb_challenge";
inline constexpr const char* kHelpButtonSprite = "Menu/pb_help";
inline constexpr const char* kHomeSprite = "Menu/pb_home";
inline constexpr const char* kLeftSprite = "Menu/pb_left";
inline constexpr const char* kRightSprite = "Menu/pb_right";
inline constexpr const char* kFastLeftSprite = "Menu/pb_fast_left";
inline constexpr const char* kFastRightSprite = "Menu/pb_fast_right";
inline constexpr const char* kLockSprite = "Menu/lock";
inline constexpr const char* kCellWonSprite = "LevelChallenge/lv_pb";
inline constexpr const char* kCellCurrentSprite = "LevelChallenge/lv_pb_select";
inline constexpr const char* kCellLockedSprite = "LevelChallenge/lv_pb_lock";
inline constexpr const char* kBackgroundSprite = "Main/play_back02";

}  // namespace tessera::MenuPaths
