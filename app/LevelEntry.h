// Entering a level's play scene from the command line as the menus enter it: the selections,
// the stored tile style and sound, and the open-level limit that the level select (easy, hard)
// or the challenge grid (challenge) would have set. Used by --play and autoplay.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessera {

class Engine;

struct LevelChoice {
    std::string set;  // a LevelSet's name
    int diff = 0;     // MenuScript::SelDiff for easy and hard
    bool challenge = false;
    int index = 0;  // 0-based
    int count = 0;  // levels in the set
};

// The level `index` of `set`; nothing (with a message on stderr) for an unknown set or an
// index outside it.
std::optional<LevelChoice> ParseLevelChoice(const std::string& set, int index);

// True when `text` has the form of a level label as the game shows it: "1-" (easy), "2-" (hard)
// or "C-" (challenge, either case) and a number, e.g. 1-1, 2-120, C-12.
bool IsShownLevel(std::string_view text);
// The level a label names (its number n is index n − 1); nothing, with a message on stderr,
// for a label outside its set.
std::optional<LevelChoice> ParseShownLevel(std::string_view text);

// Sets the cross-scene selections for `level` from the engine's store, as the menus would;
// `style` >= 0 overrides the stored tile style. False, with the reason in `why`, for a challenge
// level that the stored run has not opened yet; nothing is changed then.
[[nodiscard]] bool EnterLevel(Engine& engine, const LevelChoice& level, int style,
                              std::string* why);

}  // namespace tessera
