// The pictures and sounds the game loads by path, with the pixel size each is drawn at: shared
// by the check of the generated files and the check of the registry built from them.
#pragma once

#include <string>
#include <vector>

namespace tessera::assetnames {

struct Picture {
    std::string Path;  // resource path, without ".png"
    int Width, Height;
};

// Sprites: the menu's and the grids' fixed paths, then the scene content (titles, buttons,
// panels) that the scenes name.
inline const std::vector<Picture>& Sprites() {
    static const std::vector<Picture> kSprites = {
        {"Menu/title", 1000, 360},
        {"Menu/title_zh", 1000, 360},
        {"Menu/help", 960, 1800},
        {"Menu/help_zh", 960, 1800},
        {"Menu/pb_pattern1", 240, 240},
        {"Menu/pb_pattern2", 240, 240},
        {"Menu/pb_pattern3", 240, 240},
        {"Menu/pb_sound_on", 220, 220},
        {"Menu/pb_sound_off", 220, 220},
        {"Menu/pb_easy", 640, 200},
        {"Menu/pb_hard", 640, 200},
        {"Menu/pb_challenge", 640, 200},
        {"Menu/pb_help", 220, 220},
        {"Menu/pb_style", 220, 220},
        {"Menu/pb_home", 180, 180},
        {"Menu/pb_left", 180, 180},
        {"Menu/pb_right", 180, 180},
        {"Menu/pb_fast_left", 180, 180},
        {"Menu/pb_fast_right", 180, 180},
        {"Menu/tap_to_start", 800, 180},
        {"Menu/lock", 120, 120},
        {"LevelChallenge/lv_pb", 200, 200},
        {"LevelChallenge/lv_pb_select", 200, 200},
        {"LevelChallenge/lv_pb_lock", 200, 200},
        {"Sprites/Level/lv_dec_adventure", 900, 240},
        {"Text/text_gameover", 1024, 256},
        {"Main/final_panel", 900, 960},
        {"Main/final_panel_record", 900, 960},
        {"Main/pb_hint", 180, 180},
        {"Main/pb_reshuffle", 180, 180},
        {"Main/pb_next", 220, 220},
        {"Main/pb_again", 220, 220},
        {"Main/pb_pause", 180, 180},
        {"Main/pause_panel", 900, 620},
        {"Menu/pb_random", 180, 180},
    };
    return kSprites;
}

// The play backgrounds, portrait, one per style ("02" mahjong, "03" plant, "01" oracle). They
// are soft pictures, stored at half a phone's 1080 × 1920 and drawn magnified to cover the screen.
inline const std::vector<std::string> kBackgrounds = {"Main/play_back01", "Main/play_back02",
                                                      "Main/play_back03"};
inline constexpr int kBackgroundWidth = 540, kBackgroundHeight = 960;

// The clips of the play scene's sound cues, in cue order (start, paired, final, hint,
// reshuffle, clicked, error, oh-oh, good).
inline const std::vector<std::string> kSoundCues = {
    "Sounds/start",   "Sounds/paired", "Sounds/final", "Sounds/hint", "Sounds/reshuffle",
    "Sounds/clicked", "Sounds/error",  "Sounds/ohoh",  "Sounds/good"};

}  // namespace tessera::assetnames
