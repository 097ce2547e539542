// The level sets' names and the selections that choose them, looked up either way. The names
// are the command line's words and the selections are what the menus leave for the board, so
// both are checked here against their literal values.
#include <gtest/gtest.h>

#include <string>

#include "levels/LevelSets.h"

namespace tessera {
namespace {

TEST(LevelSetsTest, EachSetIsFoundByItsNameAndByTheSelectionsThatChooseIt) {
    struct Case {
        const char* name;
        int diff, challengeMode;
        const LevelSet* set;
        int count;
    } cases[] = {
        {"easy", 0, 0, &kEasySet, 150},
        {"hard", 1, 0, &kHardSet, 200},
        // The challenge grid leaves SelDiff as the menu had it.
        {"challenge", 0, 1, &kChallengeSet, 240},
        {"challenge", 1, 1, &kChallengeSet, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.diff));
        EXPECT_EQ(FindLevelSet(c.name), c.set);
        EXPECT_EQ(&LevelSetOf(c.diff, c.challengeMode), c.set);
        EXPECT_EQ(c.set->Count(), c.count);
        EXPECT_EQ(c.set->table.size(), static_cast<size_t>(c.count)) << "the table and the menus";
    }
    // Each set's own selections lead back to it, so a set entered from the command line plays
    // the table it is named for.
    for (const LevelSet* set : kLevelSets)
        EXPECT_EQ(&LevelSetOf(set->diff, set->challengeMode), set) << set->name;
}

TEST(LevelSetsTest, ANameThatIsNoneOfTheThreeFindsNothing) {
    for (const char* name : {"", "Easy", "easy ", "hard2", "challeng", "medium"})
        EXPECT_EQ(FindLevelSet(name), nullptr) << '"' << name << '"';
    EXPECT_EQ(LevelSetNames(), "easy, hard or challenge");
}

}  // namespace
}  // namespace tessera
