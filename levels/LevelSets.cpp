/*
 * Finds a level set by name or by selections, and asks the menus' limits, not the table, for its
 * size.
 */
#include "levels/LevelSets.h"

#include "menus/MenuScript.h"

namespace tessera {

int LevelSet::Count() const {
    if (challengeMode != 0) return MenuScript::MaxLevelC[0];
    return MenuScript::MaxLevel[diff];
}

const LevelSet* FindLevelSet(std::string_view name) {
    for (const LevelSet* set : kLevelSets)
        if (name == set->name) return set;
    return nullptr;
}

const LevelSet& LevelSetOf(int diff, int challengeMode) {
    if (challengeMode != 0) return kChallengeSet;
    return diff != 0 ? kHardSet : kEasySet;
}

std::string LevelSetNames() {
    std::string names;
    for (size_t i = 0; i < kLevelSets.size(); ++i) {
        // With three sets, i = 1 is preceded by ", " and i = 2, the last, by " or ".
        if (i > 0) names += i + 1 == kLevelSets.size() ? " or " : ", ";
        names += kLevelSets[i]->name;
    }
    return names;
}

}  // namespace tessera
