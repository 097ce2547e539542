// Registers every model, material, sprite, effect template, path curve and sound clip under
// its resource path. Pictures and sounds are files made by the asset generator at build time
// and read from Resources::AssetDirectory(); models, effects and curves are made in code.
//
// What is registered, by kind:
//   Model     "MjCube/CubeTriSa0", "…Qa0", "…Qa1", "…Qa2", "…Ta0", "…Ta1" (CubeModels.h)
//   Material  "Cells/Material/{Normal,Mask,Hint}/{Mahjong,Plant,Oracle}/<face>" for every face
//             of the board's tables, and ".../Mahjong/mjpng_xx" (the blank) in each set
//   Sprite    the menu: "Menu/title", "Menu/title_zh", "Menu/help", "Menu/help_zh",
//             "Menu/pb_pattern1"…"3", "Menu/pb_sound_on", "Menu/pb_sound_off", "Menu/pb_easy",
//             "Menu/pb_hard", "Menu/pb_challenge", "Menu/pb_help", "Menu/pb_style",
//             "Menu/pb_home", "Menu/pb_left", "Menu/pb_right", "Menu/pb_fast_left",
//             "Menu/pb_fast_right", "Menu/tap_to_start", "Menu/lock";
//             the grids: "LevelChallenge/lv_pb", "…_select", "…_lock",
//             "Sprites/Level/lv_dec_adventure";
//             play: "Main/play_back01" (oracle), "02" (mahjong), "03" (plant),
//             "Text/text_gameover", "Main/final_panel", "Main/final_panel_record", "Main/pb_hint",
//             "Main/pb_reshuffle", "Main/pb_next", "Main/pb_again"
//   Effect    "MyParticles/MyEliminateParticle", "Playing/MyShockwave",
//             "MyParticles/MyPathParticle", "MyParticles/MyStartPariicle2",
//             "MyParticles/MyFinalParticle", "Effects/Fire" (the final effects' fire template)
//   Curve     "Paths/PathVLine"
//   Sound     "Sounds/start", "paired", "final", "hint", "reshuffle", "clicked", "error", "ohoh",
//             "good" (the clips of the cues audio_Start … audio_Good)
#pragma once

#include <string>

namespace tessera {

// Empty when every file the generator wrote is in the asset folder, whole; else what is
// missing or damaged, naming the first file (what was found is registered all the same).
std::string RegisterAssets();

}  // namespace tessera
