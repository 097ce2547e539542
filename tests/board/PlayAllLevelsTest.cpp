// Every built-in level, played headless to a cleared board through "SeledObject" alone: one
// pair a frame, time passing only while the board refuses picks, as the play scene would.
#include <gtest/gtest.h>

#include <string>

#include "board/BoardNames.h"
#include "levels/LevelSets.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/BoardPlay.h"
#include "tests/board/FakeAssets.h"

namespace tessera {
namespace {

using namespace boardplay;

class PlayAllLevelsTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        RegisterFakeBoardAssets();
    }

    // Plays one level in a fresh visit of the play scene; returns the frames it took from the
    // level start to FinalFlag, or -1 (with a failure) when it did not get there.
    int PlayLevel(int diff, bool challenge, int level) {
        MenuScript::SelDiff = diff;
        MenuScript::SelChallengeMode = challenge ? 1 : 0;
        MenuScript::SelLevel = level;
        if (!driver.Load("BoardTest")) return -1;
        driver.Step(1);  // scene start copies the selections
        engine().SendMessage(BoardNames::kBoard, "Start" + std::to_string(diff), level);
        const int tiles = MakeCube::CardAmount;
        if (tiles <= 0 || tiles % 2 != 0) {
            ADD_FAILURE() << "the level has " << tiles << " tiles";
            return -1;
        }
        // The opening (2.5 s), one pair a frame, the removals and the final 0.5 s, with room.
        const int maxFrames = 200 + tiles / 2 + 60;
        int frames = 0;
        for (; frames < maxFrames && !MakeCube::FinalFlag; ++frames) {
            if (MakeCube::RunPathFlag && TakesPicks() && MakeCube::CardAmount > 0) {
                int before = MakeCube::CardAmount;
                if (!MatchAPair(engine(), *board)) {
                    ADD_FAILURE() << "no pair on the board with " << before << " tiles left";
                    return -1;
                }
                if (MakeCube::CardAmount != before - 2) {
                    ADD_FAILURE() << "a pair of one kind was not matched";
                    return -1;
                }
            }
            driver.Step(1);
        }
        if (!MakeCube::FinalFlag) {
            ADD_FAILURE() << "not cleared within " << maxFrames << " frames, "
                          << MakeCube::CardAmount << " tiles left";
            return -1;
        }
        EXPECT_EQ(MakeCube::CardAmount, 0);
        EXPECT_TRUE(CubeCells(*board).empty());
        for (GameObject* o : engine().Objects())
            if (o->name.rfind("MJ:", 0) == 0 || o->name.rfind("Deaded", 0) == 0) {
                ADD_FAILURE() << o->name << " is still in the scene";
                break;
            }
        return frames;
    }
};

TEST_F(PlayAllLevelsTest, EveryBuiltInLevelCanBeClearedByPicksAloneWithinABoundedNumberOfFrames) {
    struct Set {
        const LevelSet& set;
        size_t levels;
    } sets[] = {{kEasySet, 150}, {kHardSet, 200}, {kChallengeSet, 240}};
    long totalFrames = 0;
    int played = 0;
    for (const auto& [set, levels] : sets) {
        EXPECT_EQ(set.table.size(), levels) << set.name;
        for (size_t level = 0; level < set.table.size(); ++level) {
            SCOPED_TRACE(std::string(set.name) + " level " + std::to_string(level + 1));
            int frames = PlayLevel(set.diff, set.challengeMode != 0, static_cast<int>(level));
            if (frames < 0) return;
            totalFrames += frames;
            ++played;
        }
    }
    EXPECT_EQ(played, 590);
    RecordProperty("frames", std::to_string(totalFrames));
}

}  // namespace
}  // namespace tessera
