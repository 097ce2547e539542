/*
 * Sends hint and reshuffle messages to a board running headless and checks the counters,
 * countdowns, looks and kinds that result. Each test starts a small level of plain cubes, sends
 * "SetHint" or "SetReshuffle", and steps frames to let the countdowns run. A hint takes effect
 * within the message itself, while a reshuffle only starts its countdowns there and deals the
 * faces on a later frame. The counts and countdowns are partly static fields, which the base
 * fixture resets before each test, so a test starts with three hints and three reshuffles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/BoardNames.h"
#include "platform/Log.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/BoardPlay.h"
#include "tests/board/FakeAssets.h"

namespace tessera {
namespace {

using namespace boardplay;

class AidsTest : public PlayFixture {
protected:
    // Until every cube has finished its fly-in and stands on its grid point.
    void FinishOpening() {
        // The match with OrgPos is exact, so a cube still a hair off its place keeps the wait
        // going, up to 600 steps. A failed ASSERT leaves only this helper, not the test that
        // called it.
        ASSERT_TRUE(driver.StepUntil(
            [this] {
                for (Cell c : CubeCells(*board))
                    if (CubeAt(*board, c)->Position() != board->Cells(c.x, c.y, c.z).OrgPos)
                        return false;
                return MakeCube::RunPathFlag;
            },
            600));
    }
    // Rounds up and adds a frame: at 1/60 s a frame, 0.5 s gives 31 frames. Waits made one after
    // another therefore overshoot a little more each time.
    int FramesFor(float seconds) { return FramesPast(seconds, driver.backend().frameSeconds); }
    // Kinds are listed in cell order, so two equal lists mean that no face changed place; sort
    // both to compare only what was dealt.
    std::vector<int> Kinds() {
        std::vector<int> out;
        for (Cell c : CubeCells(*board)) out.push_back(KindAt(*board, c));
        return out;
    }
    // Reads the recorded pair at the moment of the call. A shuffle can record another pair, so
    // keep a copy when the old cells are still needed afterwards.
    Cell HintCell(int which) {
        return which == 1 ? Cell{board->enPairHitX1, board->enPairHitY1, board->enPairHitZ1}
                          : Cell{board->enPairHitX2, board->enPairHitY2, board->enPairHitZ2};
    }
    Engine& e() { return engine(); }
};

bool Same(Cell a, Cell b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

TEST_F(AidsTest, AHintShowsTheRecordedPairForTenAndAHalfSecondsAndCostsOne) {
    StartTiles(12);
    Cell selected = CubeCells(*board)[0];
    // The selection and the repeat count are set beforehand so that the checks below can see the
    // hint clear both.
    Pick(e(), *board, selected);
    board->RepeatCount = 3;
    e().SendMessage(BoardNames::kBoard, "SetHint", 0);

    EXPECT_EQ(PlayScript::HintCount, 2);
    EXPECT_EQ(PlayScript::PlaySoundIdx, PlayScript::SD_Hint);
    EXPECT_EQ(MakeCube::SeledCount, 0);
    EXPECT_EQ(board->RepeatCount, 0);
    EXPECT_FLOAT_EQ(board->ShowHintTime, 10.5f);
    // The last cube in z-y-x order that has a partner, and the first cube of its kind.
    std::vector<Cell> cubes = CubeCells(*board);
    Cell last = cubes.back();
    Cell first = CellsOfKind(*board, KindAt(*board, last)).front();
    EXPECT_TRUE(Same(HintCell(2), last));
    EXPECT_TRUE(Same(HintCell(1), first));
    for (Cell c : cubes) {
        bool hinted = Same(c, first) || Same(c, last);
        EXPECT_EQ(LookOf(*board, c), hinted ? "Hint" : "Normal");
    }

    // The two waits straddle the 10.5 s limit: 10.4 s plus the rounding is still short of it, and
    // another 0.2 s goes past it.
    driver.Step(FramesFor(10.4f));
    EXPECT_EQ(LookOf(*board, last), "Hint");
    driver.Step(FramesFor(0.2f));
    EXPECT_EQ(LookOf(*board, last), "Normal");
    EXPECT_EQ(LookOf(*board, first), "Normal");
}

TEST_F(AidsTest, APickEndsAHintWithMoreThanAThirdOfASecondLeftAndTheNextHintIsTaken) {
    StartTiles(12);
    e().SendMessage(BoardNames::kBoard, "SetHint", 0);
    Cell hinted = HintCell(2);
    Cell picked = HintCell(1);
    // Ten frames leave far more than 0.3 s of the hint, so the pick cuts the time to -0.1 and the
    // next hint is accepted at once.
    driver.Step(10);
    Pick(e(), *board, picked);
    EXPECT_FLOAT_EQ(board->ShowHintTime, -0.1f);
    EXPECT_EQ(LookOf(*board, hinted), "Normal");
    EXPECT_EQ(LookOf(*board, picked), "Mask") << "the picked cube shows its selection";
    e().SendMessage(BoardNames::kBoard, "SetHint", 0);
    EXPECT_EQ(PlayScript::HintCount, 1);

    // With 0.3 s or less left the pick hides the hint but lets its time run out.
    driver.Step(FramesFor(10.3f));
    // The second hint started again at 10.5 s, so about 0.2 s remains. The two asserts make sure
    // the pick lands inside that last stretch and not after the hint has ended.
    ASSERT_GT(board->ShowHintTime, 0);
    ASSERT_LE(board->ShowHintTime, 0.3f);
    float left = board->ShowHintTime;
    Pick(e(), *board, CubeCells(*board)[0]);
    EXPECT_FLOAT_EQ(board->ShowHintTime, left);
    // Refused because the remaining time is still above zero, so the count stays at 1.
    e().SendMessage(BoardNames::kBoard, "SetHint", 0);
    EXPECT_EQ(PlayScript::HintCount, 1);
}

TEST_F(AidsTest, ASelectedCubeInTheRecordedHintPairShrinksAwayWithItsSelectionLook) {
    StartTiles(12);
    // The check has just named both as the hint pair; the second pick hides the hint.
    Cell a = HintCell(1), b = HintCell(2);
    // The object and its face slot are fetched before the picks, because matching the pair may
    // change the cell they are looked up through. No frame is stepped before the material is read,
    // so the pointer is used while the cube is still shrinking.
    GameObject* cube = CubeAt(*board, a);
    auto faceSlot = static_cast<size_t>(MakeCube::FaceSlot(board->Cells(a.x, a.y, a.z).Shape));
    Pick(e(), *board, a);
    Pick(e(), *board, b);
    ASSERT_EQ(MakeCube::CardAmount, 10);
    EXPECT_NE(MaterialPath(cube, faceSlot).find("/Mask/"), std::string::npos)
        << MaterialPath(cube, faceSlot);
}

// One reason to refuse a hint. The text also becomes the test's name once stripped, so two cases
// must still differ in their letters and digits.
struct HintRefusal {
    const char* what;
    std::function<void(MakeCube&, Engine&)> setUp;
};

class HintRefusalTest : public AidsTest, public ::testing::WithParamInterface<HintRefusal> {};

TEST_P(HintRefusalTest, ARefusedHintChangesNothingAndCostsNothing) {
    StartTiles(12);
    GetParam().setUp(*board, engine());
    // Taken after setUp, since a setup may itself spend a hint: the "on show" case goes from 3 to
    // 2 here, and the refused message must leave it at 2.
    int hints = PlayScript::HintCount;
    float shown = board->ShowHintTime;
    PlayScript::PlaySoundIdx = 0;
    engine().SendMessage(BoardNames::kBoard, "SetHint", 0);
    EXPECT_EQ(PlayScript::HintCount, hints);
    EXPECT_EQ(PlayScript::PlaySoundIdx, 0);
    EXPECT_EQ(board->ShowHintTime, shown);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, HintRefusalTest,
    ::testing::Values(
        HintRefusal{"no hints left", [](MakeCube&, Engine&) { PlayScript::HintCount = 0; }},
        HintRefusal{"the board is busy", [](MakeCube&, Engine&) { MakeCube::BusyTime = 1; }},
        HintRefusal{"a hint is on show",
                    [](MakeCube&, Engine& e) { e.SendMessage(BoardNames::kBoard, "SetHint", 0); }},
        HintRefusal{"no pair recorded", [](MakeCube& b, Engine&) { b.enPairHitX1 = -1; }},
        HintRefusal{"the recorded pair was matched this frame",
                    [](MakeCube& b, Engine& e) {
                        // Both picks happen without a frame in between, so the recorded pair still
                        // names the cells just matched when the hint is asked for.
                        Pick(e, b, Cell{b.enPairHitX1, b.enPairHitY1, b.enPairHitZ1});
                        Pick(e, b, Cell{b.enPairHitX2, b.enPairHitY2, b.enPairHitZ2});
                    }}),
    [](const ::testing::TestParamInfo<HintRefusal>& pinfo) {
        // Test names may not contain spaces, so "a hint is on show" becomes "ahintisonshow". The
        // cast keeps a negative char from reaching isalnum, where it would be undefined.
        std::string name;
        for (const char* p = pinfo.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST_F(AidsTest, AReshuffleBlocksPicksDealsTheFacesAnewHalfASecondLaterAndMovesNoCube) {
    StartTiles(40);
    // The cubes must be at rest before their positions are stored, or the rest of the fly-in would
    // look like movement caused by the reshuffle.
    FinishOpening();
    std::vector<Cell> cubes = CubeCells(*board);
    std::vector<Vec3> positions;
    for (Cell c : cubes) positions.push_back(CubeAt(*board, c)->Position());
    std::vector<int> before = Kinds();
    Cell selected = cubes[3];
    Pick(e(), *board, selected);

    e().SendMessage(BoardNames::kBoard, "SetReshuffle", 0);
    EXPECT_EQ(PlayScript::ReshuffleCount, 2);
    EXPECT_FLOAT_EQ(MakeCube::BusyTime, 1.2f);
    EXPECT_FLOAT_EQ(MakeCube::RepTime, 0.5f);
    EXPECT_EQ(MakeCube::SeledCount, 0);
    EXPECT_EQ(LookOf(*board, selected), "Normal");
    Pick(e(), *board, selected);
    EXPECT_EQ(MakeCube::SeledCount, 0) << "no pick while busy";

    // At 1/60 s a frame this steps 29 frames, just short of the half second, and the next two
    // frames carry it past. The deal is thus pinned to a narrow window.
    driver.Step(FramesFor(0.5f) - 2);
    EXPECT_EQ(Kinds(), before);
    driver.Step(2);
    std::vector<int> after = Kinds();
    // Must come before the sorting, which discards the order that shows the faces were dealt
    // differently.
    EXPECT_NE(after, before);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << "the same kinds, dealt anew";

    e().SendMessage(BoardNames::kBoard, "SetReshuffle", 0);
    EXPECT_EQ(PlayScript::ReshuffleCount, 2) << "within the 3 s cool-down";

    // Together with the 0.5 s already stepped this passes the 1.2 s of BusyTime, so picks are
    // taken again.
    driver.Step(FramesFor(0.7f));
    EXPECT_TRUE(TakesPicks());
    for (size_t i = 0; i < cubes.size(); ++i)
        EXPECT_EQ(CubeAt(*board, cubes[i])->Position(), positions[i]) << i;
    Pick(e(), *board, selected);
    EXPECT_EQ(MakeCube::SeledCount, 1);

    // The waits add up to 0.5 + 0.7 + 1.8 = 3.0 s, and their extra frames carry the total just
    // past the cool-down.
    driver.Step(FramesFor(1.8f));
    e().SendMessage(BoardNames::kBoard, "SetReshuffle", 0);
    EXPECT_EQ(PlayScript::ReshuffleCount, 1) << "after the cool-down";
}

TEST_F(AidsTest, AReshuffleEndsTheHintOnShowSoTheNextHintIsTakenOnceTheBoardIsFree) {
    StartTiles(12);
    e().SendMessage(BoardNames::kBoard, "SetHint", 0);
    ASSERT_EQ(PlayScript::HintCount, 2);
    Cell hinted = HintCell(1);
    e().SendMessage(BoardNames::kBoard, "SetReshuffle", 0);
    ASSERT_EQ(PlayScript::ReshuffleCount, 2);
    EXPECT_EQ(LookOf(*board, hinted), "Normal");
    EXPECT_LE(board->ShowHintTime, 0);

    driver.Step(FramesFor(1.2f));
    e().SendMessage(BoardNames::kBoard, "SetHint", 0);
    EXPECT_EQ(PlayScript::HintCount, 1);
    // The cells are read again because the shuffle dealt new faces and the pair to show may be
    // another one.
    EXPECT_EQ(LookOf(*board, HintCell(1)), "Hint");
    EXPECT_EQ(LookOf(*board, HintCell(2)), "Hint");
}

TEST_F(AidsTest, AReshuffleIsRefusedWithoutCountLeftWhileBusyAndOnAnEmptyBoard) {
    StartTiles(2);
    PlayScript::ReshuffleCount = 0;
    e().SendMessage(BoardNames::kBoard, "SetReshuffle", 0);
    // RepTime is the countdown to the deal, so a value not above zero shows that no shuffle was
    // scheduled.
    EXPECT_LE(MakeCube::RepTime, 0);
    EXPECT_EQ(PlayScript::ReshuffleCount, 0);

    PlayScript::ReshuffleCount = 3;
    MakeCube::BusyTime = 0.2f;
    e().SendMessage(BoardNames::kBoard, "SetReshuffle", 0);
    EXPECT_LE(MakeCube::RepTime, 0);
    EXPECT_EQ(PlayScript::ReshuffleCount, 3);

    driver.Step(FramesFor(0.2f));
    ASSERT_TRUE(MatchAPair(e(), *board));
    // Lets the countdowns from the match run out, so that the refusal below comes from the empty
    // board and not from a busy one.
    driver.Step(FramesFor(2));
    ASSERT_TRUE(TakesPicks());
    e().SendMessage(BoardNames::kBoard, "SetReshuffle", 0);
    EXPECT_LE(MakeCube::RepTime, 0);
    EXPECT_EQ(PlayScript::ReshuffleCount, 3) << "nothing to deal on an empty board";
}

// One shuffle draws 300 swaps of two numbers each from the engine's generator, so the draws a
// shuffle run makes tell how many shuffles it tried.
int ShufflesDrawnSince(Random before, const Random& now) {
    // Compares the next draw of two copies, so looking does not advance either generator, then
    // moves the older one on by 600 draws. After one shuffle, round 0 differs and round 1 agrees,
    // giving 1. Draws made by anything else would break the step of 600; without agreement within
    // 200 shuffles the result is -1.
    for (int shuffles = 0; shuffles <= 200; ++shuffles) {
        Random probe = before;
        Random current = now;
        if (probe.Next() == current.Next()) return shuffles;
        for (int i = 0; i < 600; ++i) before.Next();
    }
    return -1;
}

TEST_F(AidsTest, TheShuffleRunStopsAtTheFirstDealWithAPairAndGivesUpAfter130) {
    struct Case {
        const char* what;
        bool allKindsDifferent;
        int shuffles;
    } cases[] = {{"every kind an even number of times", false, 1},
                 {"no two cubes of one kind", true, 130}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // These countdowns are static and outlive the scene, so the second case would otherwise
        // inherit them from the first.
        MakeCube::BusyTime = MakeCube::RepTime = 0;
        ASSERT_TRUE(driver.Load("BoardTest"));
        driver.Step(1);
        StartTiles(12);
        driver.Step(FramesFor(3.5f));  // no other shuffle in flight
        if (c.allKindsDifferent) {
            // Twelve cubes get kinds 100 to 111. Shuffling only moves kinds about, so no deal can
            // hold a pair and the run goes to its limit.
            int kind = 100;
            for (Cell cell : CubeCells(*board)) board->Cells(cell.x, cell.y, cell.z).Type = kind++;
        }
        // Copied after the opening and its wait, so the draws made there are not counted.
        Random before = engine().random;
        e().SendMessage(BoardNames::kBoard, "SetReshuffle", 0);
        // Slightly more than the 0.5 s until the deal, so the whole run of shuffles is over.
        driver.Step(FramesFor(0.6f));
        EXPECT_EQ(ShufflesDrawnSince(before, engine().random), c.shuffles);
        // The 12 expected here is the number of cubes on the board, not the number of couples they
        // form.
        EXPECT_EQ(MakeCube::enPairAmounmt, c.allKindsDifferent ? 0 : 12);
    }
}

}  // namespace
}  // namespace tessera
