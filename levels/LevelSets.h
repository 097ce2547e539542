// The three built-in level sets by the names they go by: the word the command line, the log
// and the tests call a set by, the cross-scene selections that choose it (MenuScript::SelDiff,
// SelChallengeMode) and its table. Looked up either way: by name, or by the selections in force.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "levels/LevelTable.h"
#include "levels/LevelTableC0.h"
#include "levels/LevelTableE0.h"
#include "levels/LevelTableH0.h"

namespace tessera {

struct LevelSet {
    const char* name;         // "easy", "hard", "challenge"
    int diff;                 // the SelDiff that chooses it; the challenge set keeps any, 0 here
    int challengeMode;        // the SelChallengeMode that chooses it
    const LevelTable& table;  // its layouts, entry n being level n + 1
    // Levels in the set: the menus' MenuScript::MaxLevel or MaxLevelC entry for it.
    int Count() const;
};

inline const LevelSet kEasySet{"easy", 0, 0, LevelTableE0::TabDef0};
inline const LevelSet kHardSet{"hard", 1, 0, LevelTableH0::TabDef0};
inline const LevelSet kChallengeSet{"challenge", 0, 1, LevelTableC0::TabDef0};
// In play order: a level's place among all of them counts the sets before it.
inline const std::array<const LevelSet*, 3> kLevelSets{&kEasySet, &kHardSet, &kChallengeSet};

// The set called `name`; nullptr for a name that is none of the three.
const LevelSet* FindLevelSet(std::string_view name);
// The set that the selections choose: challenge when challengeMode is not 0, else hard when
// diff is not 0, else easy (as the board reads them at a level start).
const LevelSet& LevelSetOf(int diff, int challengeMode);
// "easy, hard or challenge": the names for a message that refuses another one.
std::string LevelSetNames();

}  // namespace tessera
