// Entering a level's play scene from the command line as the menus enter it: the selections,
// the stored tile style and sound, and the open-level limit that the level select (easy, hard)
// or the challenge grid (challenge) would have set. Used by --play and autoplay.
#pragma once

#include <optional>
#include <string>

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

// Sets the cross-scene selections for `level` from the engine's store, as the menus would;
// `style` >= 0 overrides the stored tile style. False, with the reason in `why`, for a challenge
// level that the stored run has not opened yet; nothing is changed then.
[[nodiscard]] bool EnterLevel(Engine& engine, const LevelChoice& level, int style,
                              std::string* why);

}  // namespace tessera
