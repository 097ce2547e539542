// Every built-in level builds headless as the play scene starts it: one cube per tile cell and
// every dealt kind an even number of times, before and after the first shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "board/BoardNames.h"
#include "levels/LevelSets.h"
#include "platform/Log.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/FakeAssets.h"

namespace tessera {
namespace {

class AllLevelsBuildTest : public BoardFixture {
protected:
    void SetUp() override {
        RegisterFakeBoardAssets();
        BoardFixture::SetUp();
    }

    // Kinds on the board, by kind, over the cells that hold a cube; counts the cube objects.
    std::map<int, int> KindsOnBoard(int& cubeObjects) {
        std::map<int, int> kinds;
        cubeObjects = 0;
        for (int z = 0; z < MakeCube::DefMaxZ; ++z)
            for (int y = 0; y < MakeCube::DefMaxY; ++y)
                for (int x = 0; x < MakeCube::DefMaxX; ++x) {
                    const CCells& c = board->Cells(x, y, z);
                    if (c.Idx < 1) continue;
                    ++kinds[c.Type];
                    if (board->childCubeObj[static_cast<size_t>(c.Idx)]) ++cubeObjects;
                }
        return kinds;
    }

    // Starts one level in a fresh play scene, with the selections the menus leave behind, and
    // checks the board before and after the first shuffle. False once a level failed.
    bool BuildOne(const char* set, int index, int selDiff, int challenge,
                  const std::string& message) {
        std::string what = std::string(set) + " " + std::to_string(index);
        MenuScript::SelDiff = selDiff;
        MenuScript::SelChallengeMode = challenge;
        MenuScript::SelLevel = index;
        EXPECT_TRUE(driver.Load("BoardTest")) << what;
        driver.Step(1);  // scene start copies SelChallengeMode
        LogCapture log;
        engine().SendMessage(BoardNames::kBoard, message, index);
        EXPECT_EQ(board->LastRefusal, "") << what;
        EXPECT_FALSE(log.Contains("Error no Materials!")) << what;
        EXPECT_GT(MakeCube::CardDefAmount, 0) << what;
        for (int round = 0; round < 2; ++round) {
            int cubeObjects = 0;
            std::map<int, int> kinds = KindsOnBoard(cubeObjects);
            int cells = 0;
            for (auto [kind, count] : kinds) {
                cells += count;
                EXPECT_EQ(count % 2, 0)
                    << what << ": kind " << kind << " dealt " << count << " times";
                EXPECT_NE(std::find(MakeCube::TabDefInit.begin(), MakeCube::TabDefInit.begin() + 34,
                                    kind),
                          MakeCube::TabDefInit.begin() + 34)
                    << what << ": " << kind << " is no tile kind";
            }
            EXPECT_EQ(cells, MakeCube::CardDefAmount) << what;
            EXPECT_EQ(cubeObjects, MakeCube::CardDefAmount) << what;
            EXPECT_FALSE(board->childCubeObj[static_cast<size_t>(MakeCube::CardDefAmount) + 1])
                << what;
            driver.Step(1);  // the first shuffle and its pair check
            EXPECT_GT(MakeCube::enPairAmounmt, 0) << what << ": the first shuffle found no pair";
        }
        return !HasFailure();
    }
};

TEST_F(AllLevelsBuildTest, EveryBuiltInLevelBuildsOneCubePerTileWithEveryKindAnEvenNumberOfTimes) {
    const size_t easy = kEasySet.table.size(), hard = kHardSet.table.size(),
                 challenge = kChallengeSet.table.size();
    if (easy + hard + challenge == 0)
        GTEST_SKIP() << "the level files levels/*.txt are not there yet";
    EXPECT_EQ(easy, 150u);
    EXPECT_EQ(hard, 200u);
    EXPECT_EQ(challenge, 240u);
    int built = 0;
    for (size_t i = 0; i < easy && BuildOne(kEasySet.name, static_cast<int>(i), 0, 0, "Start0");
         ++i)
        ++built;
    for (size_t i = 0; i < hard && BuildOne(kHardSet.name, static_cast<int>(i), 1, 0, "Start1");
         ++i)
        ++built;
    // The challenge grid leaves SelDiff as it was; the digit of the message takes no part.
    for (size_t i = 0; i < challenge; ++i) {
        int n = static_cast<int>(i);
        if (!BuildOne(kChallengeSet.name, n, n % 2, 1, "Start" + std::to_string(n % 3))) break;
        ++built;
    }
    EXPECT_EQ(built, 590);
}

}  // namespace
}  // namespace tessera
