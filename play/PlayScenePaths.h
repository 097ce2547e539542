// The names the play scene is found by: its objects (as Engine::Find takes them), its scenes and
// the resources it loads. The scene content builds what is named here and the controllers, the
// bot and the tests find it by the same constants.
#pragma once

#include <string>

#include "board/BoardNames.h"

namespace tessera::PlayPaths {

// ---- scenes ----
inline constexpr const char* kMainGame = "MainGame";
inline constexpr const char* kMainGameVideo = "MainGameVideo";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kLevelChallenge = "LevelChallenge";

// ---- objects ----
inline constexpr const char* kPlayScript = "PlayScript";           // carries PlayScript
inline constexpr const char* kBoard = BoardNames::kBoard;          // carries the board controller
inline constexpr const char* kBoardRoot = BoardNames::kBoardRoot;  // parent of every cube
inline constexpr const char* kPathRoot = BoardNames::kPathRoot;
inline constexpr const char* kViewCamera = BoardNames::kViewCamera;
inline constexpr const char* kCamRig = "CamRig";        // the orbit rig's root
inline constexpr const char* kCamTarget = "CamTarget";  // what the rig's root follows
inline constexpr const char* kPivot = "Pivot";
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kBackground = "Background/mainmenu";
inline constexpr const char* kHudPanel = "MenuPanel/Canvas/MenuPanel";
inline constexpr const char* kTapToStart = "MenuPanel/Canvas/MenuPanel/TapToStartImage";
inline constexpr const char* kLevelText = "MenuPanel/Canvas/MenuPanel/LevelText";
inline constexpr const char* kTilesText = "MenuPanel/Canvas/MenuPanel/TilesText";
inline constexpr const char* kTimeText = "MenuPanel/Canvas/MenuPanel/TimeText";
inline constexpr const char* kBestText = "MenuPanel/Canvas/MenuPanel/BestText";
inline constexpr const char* kHintButton = "MenuPanel/Canvas/MenuPanel/PbHint";
inline constexpr const char* kHintText = "MenuPanel/Canvas/MenuPanel/PbHint/Text";
inline constexpr const char* kReshuffleButton = "MenuPanel/Canvas/MenuPanel/PbReshuffle";
inline constexpr const char* kReshuffleText = "MenuPanel/Canvas/MenuPanel/PbReshuffle/Text";
inline constexpr const char* kPauseButton = "MenuPanel/Canvas/MenuPanel/PbPause";
inline constexpr const char* kFinalPanel = "FinalPanel";    // the end panel of most levels
inline constexpr const char* kFinal1Panel = "Final1Panel";  // the end panel of a set's last level
inline constexpr const char* kFinalPanelTime = "FinalPanel/Canvas/TimeText";
inline constexpr const char* kFinal1PanelTime = "Final1Panel/Canvas/TimeText";
// The end panels' stars ("Star0" … "Star2"), their lines and their buttons, under
// "<panel>/Canvas/".
inline constexpr const char* kFinalStarPrefix = "Star";
inline constexpr const char* kFinalNewBestText = "NewBestText";  // "New best!" or empty
inline constexpr const char* kFinalBestText = "BestText";        // the best time beside the time
inline constexpr const char* kNextButton = "PbNext";
inline constexpr const char* kPlayButton = "PbPlay";
inline constexpr const char* kHomeButton = "PbHome";
// The pause panel, over everything else; its buttons under "PausePanel/Canvas/" (home is
// kHomeButton, as on the end panels). A blocker over the whole screen takes every press that
// misses the buttons, so nothing under the panel answers while it is open.
inline constexpr const char* kPausePanel = "PausePanel";
inline constexpr const char* kResumeButton = "PbResume";
inline constexpr const char* kRestartButton = "PbRestart";
inline constexpr const char* kPauseResumePath = "PausePanel/Canvas/PbResume";
inline constexpr const char* kPauseRestartPath = "PausePanel/Canvas/PbRestart";
inline constexpr const char* kPauseHomePath = "PausePanel/Canvas/PbHome";
// Demo-video showcase: "TargetObj" and the places "TargetObjBuf0" … "TargetObjBuf4".
inline constexpr const char* kTargetObj = "TargetObj";
inline constexpr const char* kTargetObjBufPrefix = "TargetObjBuf";

// ---- resources ----
// The HUD's and the end panels' button pictures; home is the menus' own (MenuNames.h).
inline constexpr const char* kHintSprite = "Main/pb_hint";
inline constexpr const char* kReshuffleSprite = "Main/pb_reshuffle";
inline constexpr const char* kAgainSprite = "Main/pb_again";
inline constexpr const char* kNextSprite = "Main/pb_next";
// An end panel's star, earned or not.
inline constexpr const char* kStarOnSprite = "Main/star_on";
inline constexpr const char* kStarOffSprite = "Main/star_off";
inline constexpr const char* kPauseSprite = "Main/pb_pause";
// The pause panel's card with its title and the buttons' names ("_zh" in Chinese).
inline constexpr const char* kPausePanelSprite = "Main/pause_panel";
// The play scene's background of a tile style (MenuScript::SelStyle): "02" for mahjong, "03"
// for plant, "01" for oracle; a style outside the three gets the mahjong one. The screens
// around the levels show the same one.
inline constexpr const char* kPlayBackPrefix = "Main/play_back";
inline std::string PlayBackground(int style) {
    static constexpr const char* kSuffixByStyle[] = {"02", "03", "01"};
    return std::string(kPlayBackPrefix) + kSuffixByStyle[style >= 0 && style <= 2 ? style : 0];
}
inline constexpr const char* kStartParticle = "MyParticles/MyStartPariicle2";  // (sic)
inline constexpr const char* kFinalParticle = "MyParticles/MyFinalParticle";
inline constexpr const char* kFireEffect = "Effects/Fire";

}  // namespace tessera::PlayPaths
