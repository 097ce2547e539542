/*
 * Plays picks on a simulated board, frame by frame, and checks what they do to the selection, the
 * cube count, the sounds, the effects and the log. A test lays out tiles, picks cubes by cell or
 * by object name, then steps the driver until timed work such as shrinking has run. Part of the
 * state lives in statics of MakeCube and part in the board object, so the tests read both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardNames.h"
#include "board/CubeName.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/BoardPlay.h"
#include "tests/board/FakeAssets.h"

namespace tessera {
namespace {

using namespace boardplay;

class SelectionTest : public PlayFixture {
protected:
    // A fresh play scene, as a new visit: the busy time of the last level does not carry over.
    void Reload() {
        // Statics outlive the scene's objects, so loading the scene does not build these two anew;
        // they are cleared before the first frame that could read them.
        MakeCube::BusyTime = MakeCube::RepTime = 0;
        ASSERT_TRUE(driver.Load("BoardTest"));
        driver.Step(1);
    }
    float dt() { return driver.backend().frameSeconds; }
    int FramesFor(float seconds) { return FramesPast(seconds, dt()); }
    Engine& e() { return engine(); }
    int CountNamed(const std::string& name) {
        int n = 0;
        for (GameObject* o : engine().Objects()) n += o->name == name;
        return n;
    }
};

// Fields count by their place between the colons: "MJ:0:5:7:3:9" gives 5, 7 and 3 and leaves the 9
// alone, while "MJ:1:2:3" has only two indices after its number and gives nothing.
TEST(CubeNameTest, ReadsTheThreeGridIndicesAndRefusesAnythingElse) {
    struct Case {
        const char* name;
        std::optional<CubeGridPos> expected;
    } cases[] = {
        {"MJ:0:5:7:3", CubeGridPos{5, 7, 3}},
        {"MJ:123:10:1:18", CubeGridPos{10, 1, 18}},
        {"MJ::1:2:3", CubeGridPos{1, 2, 3}},  // the number is never read
        {"MJ:0:5:7:3:9", CubeGridPos{5, 7, 3}},
        {"", std::nullopt},
        {"M", std::nullopt},
        {BoardNames::kBoardRoot, std::nullopt},
        {"MJ:1:2:3", std::nullopt},    // three ":"
        {"MJ:1:2:3:", std::nullopt},   // nothing after the fourth
        {"MJ:1:a:2:3", std::nullopt},  // no digit where x stands
        {"MJ:1:2::3", std::nullopt},
        {"MJ:1:19:1:1", std::nullopt},  // outside the 19 cells of the grid
        {"MJ:1:1:1:99", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CubeName::Parse(c.name), c.expected) << c.name;
    // The number 7 differs from all three indices, so a field read one place off would show; 18 is
    // the highest index the grid has. The parentheses keep the commas in the braces from splitting
    // the macro's arguments.
    EXPECT_EQ(CubeName::Parse(CubeName::Compose(7, 12, 3, 18)), (CubeGridPos{12, 3, 18}));
}

// Layers are given top first: the single "a" lands in layer 2 and the row "a...a...a" in layer 1,
// in columns 1, 5 and 9. Positions 0, 4 and 8 of the text become those columns because these cells
// count from 1.
TEST_F(SelectionTest, ARayTakesTheFirstCubeItHitsAndTheCubeBehindComesFreeWhenItGoes) {
    // A column of two cubes at column 5, row 5, and two more cubes of the same kind beside it.
    StartText(Layer({"", "", "", "", "....a"}) + Layer({"", "", "", "", "a...a...a"}) + "z");
    ASSERT_EQ(MakeCube::CardAmount, 4);
    // The ray is cast only once the flag is set and no object whose name starts with "Path0" is
    // left; the wait gives up after 8 seconds.
    ASSERT_TRUE(driver.StepUntil(
        [this] {
            if (!board->PathRunFlag[1]) return false;
            for (GameObject* o : engine().Objects())
                if (o->name.rfind("Path0", 0) == 0) return false;
            return true;
        },
        FramesFor(8)));
    const CCells& top = board->Cells(5, 2, 5);
    const CCells& below = board->Cells(5, 1, 5);
    ASSERT_GE(top.Idx, 1);
    ASSERT_GE(below.Idx, 1);
    // Starts above column 5, row 5 and points straight down, so the same ray can find the lower
    // cube once the upper one is gone.
    const Ray down{{top.OrgPos.x, 20, top.OrgPos.z}, {0, -1, 0}};
    auto hit = Physics::Raycast(e(), down, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, CubeAt(*board, {5, 2, 5}));

    Pick(e(), hit->object->name);
    EXPECT_EQ(MakeCube::SeledCount, 1);
    EXPECT_EQ(board->SeledName0, hit->object->name);
    Pick(e(), *board, Cell{1, 1, 5});
    ASSERT_EQ(MakeCube::CardAmount, 2);
    driver.Step(FramesFor(0.4f));  // the matched cubes have shrunk away
    hit = Physics::Raycast(e(), down, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, CubeAt(*board, {5, 1, 5}));
}

TEST_F(SelectionTest, PickingTheSelectedCubeAgainKeepsItSelectedAndWritesALogLine) {
    StartTiles(8);
    Cell a = CubeCells(*board)[0];
    std::string name = NameAt(*board, a);
    Pick(e(), name);
    LogCapture log;
    Pick(e(), name);
    EXPECT_EQ(MakeCube::SeledCount, 1);
    EXPECT_EQ(board->SeledName0, name);
    EXPECT_EQ(LookOf(*board, a), "Mask");
    EXPECT_EQ(MakeCube::CardAmount, 8);
    EXPECT_NE(std::find(log.Lines().begin(), log.Lines().end(),
                        "SeledObject 1 " + name + " " + name + " "),
              log.Lines().end());
}

TEST_F(SelectionTest, TheSelectedCubePickedAgainUnderItsNewNameIsNotPairedWithItself) {
    // Picked before the placement step renames it with its slot, picked again after.
    StartText(TilesLayout(4));
    Cell a = CubeCells(*board)[0];
    std::string buildName = NameAt(*board, a);
    Pick(e(), buildName);
    ASSERT_TRUE(driver.StepUntil([this] { return board->PathRunFlag[1]; }, 60));
    // Without a real change of name the second pick would only repeat the test above.
    ASSERT_NE(NameAt(*board, a), buildName);
    Pick(e(), NameAt(*board, a));
    EXPECT_EQ(MakeCube::SeledCount, 1);
    EXPECT_EQ(MakeCube::CardAmount, 4);
    EXPECT_EQ(CubeCells(*board).size(), 4u);
}

TEST_F(SelectionTest, APickOfAnotherKindMovesTheSelectionAndRestartsTheQuickMatchCount) {
    StartTiles(8);  // two kinds, four each
    ASSERT_TRUE(MatchAPair(e(), *board));
    driver.Step(1);
    // The count has to be above 0 here, or finding it at 0 after the mismatch would prove nothing.
    ASSERT_EQ(board->RepeatCount, 1);
    auto mismatch = FindMismatch(*board);
    ASSERT_TRUE(mismatch);
    auto [a, c] = *mismatch;
    Pick(e(), *board, a);
    Pick(e(), *board, c);
    EXPECT_EQ(MakeCube::SeledCount, 1);
    EXPECT_EQ(board->SeledName0, NameAt(*board, c));
    EXPECT_EQ(LookOf(*board, a), "Normal");
    EXPECT_EQ(LookOf(*board, c), "Mask");
    EXPECT_EQ(board->RepeatCount, 0);
    EXPECT_EQ(MakeCube::CardAmount, 6);
}

// What comes before a match, and which of eight matches in a row cheer (SD_Good).
enum class Before { Nothing, PauseOver3s, Hint, PickOfAnotherKind };

// A match that comes over 3 s late ends the run and is itself not counted: with a pause before the
// third, matches 4 to 8 are one to five, and only the eighth cheers. A hint or a pick of another
// kind ends the run too, but the match after it counts as one: 3 to 7 make five, so 7 and 8 cheer.
TEST_F(SelectionTest, TheFifthQuickMatchInARowCheersAndSoDoesEveryFurtherOne) {
    struct Case {
        const char* what;
        int at;  // the match that the interruption comes before (0: none)
        Before before;
        std::vector<int> cheering;
    } cases[] = {
        {"eight quick matches", 0, Before::Nothing, {5, 6, 7, 8}},
        {"the first match comes over 3 s after the scene start", 1, Before::PauseOver3s, {6, 7, 8}},
        {"a pause of over 3 s before the third", 3, Before::PauseOver3s, {8}},
        {"a hint before the third", 3, Before::Hint, {7, 8}},
        {"a pick of another kind before the third", 3, Before::PickOfAnotherKind, {7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reload();
        PlayScript::HintCount = 3;
        StartTiles(16);  // four kinds, four each: eight pairs
        std::vector<int> cheering;
        for (int match = 1; match <= 8; ++match) {
            if (match == c.at && c.before == Before::PauseOver3s) driver.Step(FramesFor(3.1f));
            if (match == c.at && c.before == Before::Hint) {
                e().SendMessage(BoardNames::kBoard, "SetHint", 0);
                ASSERT_EQ(PlayScript::PlaySoundIdx, PlayScript::SD_Hint);
                // Cleared so that the sound read after the match can only come from the match.
                PlayScript::PlaySoundIdx = 0;
            }
            if (match == c.at && c.before == Before::PickOfAnotherKind) {
                auto mismatch = FindMismatch(*board);
                ASSERT_TRUE(mismatch);
                Pick(e(), *board, mismatch->first);
                Pick(e(), *board, mismatch->second);
                Cell selected = mismatch->second;
                // The list of its kind includes the selected cube, so the partner is the first
                // cell that differs in a coordinate.
                std::vector<Cell> kin = CellsOfKind(*board, KindAt(*board, selected));
                auto partner = std::find_if(kin.begin(), kin.end(), [&](Cell k) {
                    return k.x != selected.x || k.y != selected.y || k.z != selected.z;
                });
                ASSERT_NE(partner, kin.end());
                Pick(e(), *board, *partner);
            } else {
                ASSERT_TRUE(MatchAPair(e(), *board));
            }
            ASSERT_EQ(MakeCube::CardAmount, 16 - 2 * match);
            if (PlayScript::PlaySoundIdx == PlayScript::SD_Good) cheering.push_back(match);
            PlayScript::PlaySoundIdx = 0;
            driver.Step(1);
        }
        EXPECT_EQ(cheering, c.cheering);
    }
}

TEST_F(SelectionTest, AShrinkingCubeCannotBePickedAndGoesWithItsEffects) {
    StartTiles(6);
    auto pair = FindPair(*board);
    ASSERT_TRUE(pair);
    GameObject* first = CubeAt(*board, pair->first);
    GameObject* second = CubeAt(*board, pair->second);
    // The raw pointers dangle once the cubes are destroyed; a Ref then tests false, so only the
    // Refs are used after the shrink.
    Ref firstRef(first), secondRef(second);
    int firstSlot = board->Cells(pair->first.x, pair->first.y, pair->first.z).Idx;
    Vec3 secondPos = second->Position();
    Pick(e(), *board, pair->first);
    Pick(e(), *board, pair->second);

    EXPECT_EQ(first->name, "Deaded" + std::to_string(firstSlot));
    EXPECT_EQ(CountNamed("MyEliminateParticle"), 2);
    GameObject* shock = e().Find("MyShockwave");
    ASSERT_NE(shock, nullptr);
    EXPECT_EQ(shock->Position(), (Vec3{secondPos.x, secondPos.y, secondPos.z - 0.8f}));

    // The shrinking cube is picked twice: with nothing selected it must not become the selection,
    // and with a live cube selected it must neither replace that cube nor pair with it.
    LogCapture log;
    Pick(e(), first->name);
    EXPECT_EQ(MakeCube::SeledCount, 0);
    Cell other = CubeCells(*board)[0];
    Pick(e(), *board, other);
    Pick(e(), first->name);
    EXPECT_EQ(MakeCube::SeledCount, 1);
    EXPECT_EQ(board->SeledName0, NameAt(*board, other));
    EXPECT_EQ(log.Lines().size(), 1u) << "only the pick of a live cube is logged";

    driver.Step(1);
    // One frame in, the scale is 0.9 on each axis and the cube still exists, so `first` can be
    // read here; 0.4 s later it is gone.
    EXPECT_EQ(first->localScale, (Vec3{0.9f, 0.9f, 0.9f}));
    driver.Step(FramesFor(0.4f));
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(secondRef);
    driver.Step(FramesFor(0.6f));
    EXPECT_EQ(CountNamed("MyEliminateParticle"), 0);
    EXPECT_EQ(CountNamed("MyShockwave"), 1) << "the tap effect stays until the next match";

    auto next = FindPair(*board);
    ASSERT_TRUE(next);
    Vec3 nextPos = CubeAt(*board, next->second)->Position();
    Pick(e(), *board, next->first);
    Pick(e(), *board, next->second);
    driver.Step(1);  // a destroyed object goes at the end of the frame
    ASSERT_EQ(CountNamed("MyShockwave"), 1) << "the next match replaces it";
    EXPECT_EQ(e().Find("MyShockwave")->Position(), (Vec3{nextPos.x, nextPos.y, nextPos.z - 0.8f}));
}

// The match leaves a busy time of 2 s, and FinalFlag rises within it. The loop then runs 2.5 s
// more, past the end of the busy time, to see that an empty board starts neither a reshuffle nor a
// pair check.
TEST_F(SelectionTest, TheLastMatchBlocksPicksAndRaisesFinalFlagHalfASecondLater) {
    StartTiles(2);
    ASSERT_TRUE(MatchAPair(e(), *board));
    EXPECT_EQ(MakeCube::CardAmount, 0);
    EXPECT_EQ(MakeCube::SeledCount, 0);
    EXPECT_EQ(MakeCube::enPairAmounmt, 0);
    EXPECT_FLOAT_EQ(MakeCube::BusyTime, 2);
    EXPECT_FALSE(MakeCube::FinalFlag);
    // The last pair found is still on record. An unchanged value at the end is taken as the sign
    // that no further pair check ran.
    int hintX = board->enPairHitX1;
    ASSERT_GE(hintX, 0);

    // Brackets the moment: the flag is still down two frames before the half second is full, and
    // up once those two have run.
    driver.Step(FramesFor(0.5f) - 2);
    EXPECT_FALSE(MakeCube::FinalFlag);
    driver.Step(2);
    EXPECT_TRUE(MakeCube::FinalFlag);
    for (int frame = 0; frame < FramesFor(2.5f); ++frame) {
        driver.Step(1);
        ASSERT_LE(MakeCube::RepTime, 0) << "an empty board is never reshuffled";
    }
    EXPECT_EQ(board->enPairHitX1, hintX) << "no pair check after the last match";
    EXPECT_TRUE(MakeCube::FinalFlag);
}

TEST_F(SelectionTest, PicksAreRefusedWhileTheBoardIsBusy) {
    StartTiles(4);
    // Set by hand, so the refusal rests on the busy time alone and not on a match or a shuffle.
    MakeCube::BusyTime = 0.5f;
    Pick(e(), *board, CubeCells(*board)[0]);
    EXPECT_EQ(MakeCube::SeledCount, 0);
    driver.Step(FramesFor(0.5f));
    Pick(e(), *board, CubeCells(*board)[0]);
    EXPECT_EQ(MakeCube::SeledCount, 1);
}

// Ten matched cubes can shrink at a time, one for each entry of childPreRemovedCubeIdx read below.
// No frame passes between the six matches, so no entry comes free: pairs one to five take all ten,
// and the sixth pair goes without shrinking or particles.
TEST_F(SelectionTest, WithTwelveCubesMatchedWithinAShrinkTheEleventhAndTwelfthVanishAtOnce) {
    StartTiles(12);
    std::vector<Ref> matched;
    for (int match = 0; match < 6; ++match) {
        auto pair = FindPair(*board);
        ASSERT_TRUE(pair);
        // Taken before the picks, two for each match, so entries 10 and 11 are the sixth pair.
        matched.emplace_back(CubeAt(*board, pair->first));
        matched.emplace_back(CubeAt(*board, pair->second));
        Pick(e(), *board, pair->first);
        Pick(e(), *board, pair->second);
    }
    EXPECT_EQ(CountNamed("MyEliminateParticle"), 10);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(matched[i]->name.rfind("Deaded", 0), 0u) << i;
    driver.Step(1);
    for (size_t i = 0; i < 10; ++i) {
        ASSERT_TRUE(matched[i]) << i;
        EXPECT_EQ(matched[i]->localScale, (Vec3{0.9f, 0.9f, 0.9f})) << i;
    }
    EXPECT_FALSE(matched[10]);
    EXPECT_FALSE(matched[11]);
    driver.Step(FramesFor(0.4f));
    for (size_t i = 0; i < 10; ++i) EXPECT_FALSE(matched[i]) << i;
    // An entry of 0 or less holds no cube, so all ten are free again.
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_LE(board->childPreRemovedCubeIdx[static_cast<size_t>(slot)], 0) << slot;
}

TEST_F(SelectionTest, ANameThatIsNotAWellFormedCubeNameIsIgnoredWithALogLine) {
    StartTiles(4);
    Cell selected = CubeCells(*board)[0];
    Pick(e(), *board, selected);
    // "MJ:0:0:0:0" and "MJ:9:9:9:9" do pass the parser, all their indices being below 19, and are
    // expected to be ignored just the same.
    const std::string names[] = {
        "M",           "MJ",          "MJ:1:2:3",   "MJ:1:2:3:",   "MJ:1:a:1:1",  "MJ:1:1::1",
        "MJ:1:19:1:1", "MJ:1:1:1:99", "MJ:0:0:0:0", "MyShockwave", "Main Camera", "MJ:9:9:9:9"};
    for (const std::string& name : names) {
        // The object is made if absent, so that the pick cannot fail merely for want of one; the
        // pick after the loop covers a missing object.
        if (!e().Find(name)) e().CreateObject(name);
        LogCapture log;
        Pick(e(), name);
        EXPECT_EQ(MakeCube::SeledCount, 1) << name;
        EXPECT_EQ(board->SeledName0, NameAt(*board, selected)) << name;
        EXPECT_EQ(MakeCube::CardAmount, 4) << name;
        ASSERT_EQ(log.Lines().size(), 1u) << name;
        EXPECT_NE(log.Lines()[0].find(name), std::string::npos) << log.Lines()[0];
    }
    LogCapture log;
    Pick(e(), "MJ:1:2:3:4");  // well formed, but no such object
    EXPECT_EQ(MakeCube::SeledCount, 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace tessera
