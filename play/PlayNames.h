// The fixed names of the play scene that its controllers and its content share: objects found
// by name, resources loaded by path, by-name operations that scene bindings call, and sorting
// layers. Each is spelled here once; the controllers, the scene builder and the tests use these.
#pragma once

namespace tessera {

// ---- level banner, floating texts and final effects ----
inline constexpr const char* kLevelMessObject = "LevelMess";            // carries the banner's text
inline constexpr const char* kGameOverTextPath = "Text/text_gameover";  // a sprite
inline constexpr const char* kFireSortingLayer = "Galaxy";  // the fire effect's sorting layer
// Operations the scene binds to controls or animation events; the receivers ignore the string.
inline constexpr const char* kOpCreateNewRecord = "CreateNewRecord";  // TextProc
inline constexpr const char* kOpCreateGameOver = "CreateGameOver";    // TextProc, FinalProc
inline constexpr const char* kOpDestroyGameOver = "DestroyGameOver";  // TextProc
inline constexpr const char* kOpCreateFinalTime = "CreateFinalTime";  // FinalProc
inline constexpr const char* kOpBottonProc1 = "BottonProc1";  // PlayBottonScript (sic: Botton)

// ---- the pause panel: operations its buttons and the HUD's pause button call ----
inline constexpr const char* kOpButtonPause = "OnButtonPause";
inline constexpr const char* kOpButtonResume = "OnButtonResume";
inline constexpr const char* kOpButtonRestart = "OnButtonRestart";
inline constexpr const char* kOpButtonPauseHome = "OnButtonPauseHome";

}  // namespace tessera
