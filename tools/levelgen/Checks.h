// The checker: holds three level sets to every fact of CatalogueFacts.h and to the designer's
// own rule that each tile's shape letter is the one its neighbours call for. Used by
// `tessera_levelgen --check DIR` and by the designer on its own output before writing it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

struct LevelSets {
    std::vector<std::string> easy;
    std::vector<std::string> hard;
    std::vector<std::string> challenge;
};

// Decoding by the board's rules: only rows closed by "-" count towards the widest row, only
// layers closed by "/" towards the deepest layer, and a text without "z" in its first 5000
// characters leaves the layer counter at 0.
struct Decoded {
    int defMaxX = 0;
    int defMaxY = 0;
    int defMaxZ = 0;
    int tiles = 0;
    bool ended = false;  // a "z" was read
};
Decoded DecodeLayout(std::string_view text);

// One line per failed fact, naming the set and entry; empty when every fact holds.
std::vector<std::string> CheckLevelSets(const LevelSets& sets);

}  // namespace levelgen
