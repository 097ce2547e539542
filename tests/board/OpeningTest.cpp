/*
 * Plays a level's opening, in which cubes leave one after another and fly along their own copies
 * of a path to their grid points, and checks its timing, its particles and where the cubes come to
 * rest. The tests start a level, or call the board's timing directly, then step the driver by
 * frames counted from seconds with the backend's frame time. A flight counts as over when no
 * object whose name starts with Path0 is left. The last test drives a lone follower along a curve
 * without a level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "assets/Assets.h"
#include "board/BoardNames.h"
#include "board/PathFollower.h"
#include "levels/LevelTableC0.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/BoardPlay.h"
#include "tests/board/FakeAssets.h"

namespace tessera {
namespace {

using namespace boardplay;

class OpeningTest : public PlayFixture {
protected:
    void TearDown() override {
        RegisterFakeBoardAssets();  // a test may have taken the path away
        BoardFixture::TearDown();
    }
    float dt() { return driver.backend().frameSeconds; }
    int FramesFor(float seconds) { return FramesPast(seconds, dt()); }
    // Compares with the vector's own inequality, not a distance tolerance; the test on the shipped
    // curve allows 1e-4 instead. Removed cubes play no part, since the cells to visit come from
    // CubeCells.
    bool AllOnTheirGridPoints() {
        for (Cell c : CubeCells(*board))
            if (CubeAt(*board, c)->Position() != board->Cells(c.x, c.y, c.z).OrgPos) return false;
        return true;
    }
    int CountNamedFrom(const std::string& prefix) {
        int n = 0;
        // With 0 as the last position to try, rfind can match only at the start of the name, so
        // "Path0" counts Path01 and Path040 alike.
        for (GameObject* o : engine().Objects()) n += o->name.rfind(prefix, 0) == 0;
        return n;
    }
    // Cube slots, in z-y-x order, that carry path particles.
    std::vector<bool> ParticlesInVisitOrder() {
        std::vector<bool> out;
        for (Cell c : CubeCells(*board)) {
            // The particle's name carries the slot number, while the result is indexed by visit
            // order, so the slot has to be read from the cell.
            int slot = board->Cells(c.x, c.y, c.z).Idx;
            GameObject* p = CubeAt(*board, c)->FindChild("Particle0" + std::to_string(slot));
            out.push_back(p != nullptr);
            if (p) {
                EXPECT_EQ(p->localPosition, Vec3{});
            }
        }
        return out;
    }
};

TEST_F(OpeningTest, WithFortyTilesSlotOneLeavesAfterFifteenHundredthsAndSlotFortyAfterTwoPointOne) {
    StartTiles(40);
    GameObject* pathRoot = engine().Find(BoardNames::kPathRoot);
    for (int slot = 1; slot <= 40; ++slot) {
        SCOPED_TRACE(slot);
        PathFollower* f = board->PathScripts[static_cast<size_t>(slot)].Get();
        ASSERT_NE(f, nullptr);
        GameObject* copy = engine().Find("Path0" + std::to_string(slot));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->parent(), pathRoot);
        // The copy has to sit where its cube's follower does, in local coordinates.
        EXPECT_EQ(copy->localPosition, f->gameObject().localPosition);
        EXPECT_EQ(f->PathObj.Get(), copy);
        EXPECT_EQ(f->StartFlag, 1);
        EXPECT_FLOAT_EQ(f->Speed, 5);
        EXPECT_FALSE(f->RotFreeFlag);
    }

    // Frame 1 is the frame in which the followers start.
    std::vector<int> firstMovingFrame(41, 0);
    for (int frame = 1; frame <= FramesFor(2.3f); ++frame) {
        driver.Step(1);
        for (int slot = 1; slot <= 40; ++slot) {
            PathFollower* f = board->PathScripts[static_cast<size_t>(slot)].Get();
            // Zero means not moved yet, so only the first frame with any distance is kept. A slot
            // that never moves stays at 0 and fails the checks below, as its wait comes out
            // negative or its frame precedes the slot before it.
            if (firstMovingFrame[static_cast<size_t>(slot)] == 0 && f->DistanceTravelled() > 0)
                firstMovingFrame[static_cast<size_t>(slot)] = frame;
        }
    }
    // A delay counted down frame by frame runs out in the frame that reaches it, or one later
    // when the float sum of the frame times falls a hair short; never earlier.
    auto waited = [&](int slot) {
        // Frame 1 only starts the followers, so a slot first seen moving in frame 10 has waited 9
        // frame times.
        return (firstMovingFrame[static_cast<size_t>(slot)] - 1) * dt();
    };
    for (auto [slot, delay] : {std::pair{1, 0.15f}, std::pair{40, 2.1f}}) {
        EXPECT_GE(waited(slot), delay - 0.01f * dt()) << slot;
        EXPECT_LE(waited(slot), delay + 1.01f * dt()) << slot;
    }
    // Only the two end slots are timed. Between them a later slot may share a frame with the one
    // before it but not overtake it.
    for (int slot = 2; slot <= 40; ++slot)
        EXPECT_GE(firstMovingFrame[static_cast<size_t>(slot)],
                  firstMovingFrame[static_cast<size_t>(slot - 1)])
            << slot;

    ASSERT_TRUE(driver.StepUntil([this] { return CountNamedFrom("Path0") == 0; }, FramesFor(5)));
    EXPECT_TRUE(AllOnTheirGridPoints());
    for (Cell c : CubeCells(*board)) {
        PathFollower* f = CubeAt(*board, c)->GetComponent<PathFollower>();
        EXPECT_EQ(f->Path(), nullptr);
    }
}

TEST_F(OpeningTest, RunPathFlagIsClearedAtSceneStartAndRaisedTwoAndAHalfSecondsAfterTheLevelStart) {
    // The same 2.5 s is expected for few and many tiles, so the opening's length must not grow
    // with the tile count.
    for (int tiles : {2, 40, 144}) {
        SCOPED_TRACE(tiles);
        // Raised beforehand so that the check after the load proves the scene start cleared it.
        MakeCube::RunPathFlag = true;
        ASSERT_TRUE(driver.Load("BoardTest"));
        driver.Step(1);
        EXPECT_FALSE(MakeCube::RunPathFlag);
        StartText(TilesLayout(tiles));
        int frames = 0;
        // The limit of 4 s ends the loop if the flag is never raised; the count is then too far
        // from 2.5 s and the check fails.
        while (!MakeCube::RunPathFlag && frames < FramesFor(4)) {
            driver.Step(1);
            ++frames;
        }
        EXPECT_NEAR(frames * dt(), 2.5f, 1.5f * dt());
    }
}

TEST_F(OpeningTest, EverySecondCubeTrailsParticlesAndAReshuffleShowsThemAgainWithoutASecondFlight) {
    StartTiles(10);
    std::vector<bool> expected = {true, false, true, false, true, false, true, false, true, false};
    EXPECT_EQ(ParticlesInVisitOrder(), expected);
    driver.Step(FramesFor(2.5f));
    EXPECT_EQ(CountNamedFrom("Particle0"), 0);
    ASSERT_TRUE(driver.StepUntil([this] { return CountNamedFrom("Path0") == 0; }, FramesFor(6)));

    engine().SendMessage(BoardNames::kBoard, "SetReshuffle", 0);
    ASSERT_TRUE(driver.StepUntil([this] { return CountNamedFrom("Particle0") > 0; }, FramesFor(1)));
    EXPECT_EQ(ParticlesInVisitOrder(), expected);
    driver.Step(FramesFor(1));
    // Particles are back but no path copies are, which is how a second flight would show.
    EXPECT_EQ(CountNamedFrom("Path0"), 0);
    EXPECT_TRUE(AllOnTheirGridPoints());
    for (Cell c : CubeCells(*board)) {
        int followers = 0;
        // Counts the components instead of asking for one, so that a second follower added by the
        // reshuffle would be noticed.
        for (const auto& comp : CubeAt(*board, c)->Components())
            followers += dynamic_cast<PathFollower*>(comp.get()) != nullptr;
        EXPECT_EQ(followers, 1);
    }
}

TEST_F(OpeningTest, WithoutThePathEveryCubeStaysOnItsGridPointAndPlayStillBeginsOnTime) {
    // The factory now yields a null resource; TearDown registers the fake assets again for later
    // tests.
    Resources::Register(BoardNames::kPathAsset, [] { return std::shared_ptr<Resource>(); });
    LogCapture log;
    StartText(TilesLayout(6));
    driver.Step(FramesFor(2.5f));  // from the level start
    EXPECT_TRUE(log.Contains(BoardNames::kPathAsset));
    EXPECT_TRUE(MakeCube::RunPathFlag);
    EXPECT_TRUE(AllOnTheirGridPoints());
    for (Cell c : CubeCells(*board)) {
        EXPECT_TRUE(CubeAt(*board, c)->GetComponent<MeshRenderer>()->enabled);
        EXPECT_EQ(CubeAt(*board, c)->GetComponent<PathFollower>()->Path(), nullptr);
    }
}

TEST_F(OpeningTest, WithTheShippedPathEveryCubeOfALevelComesToRestOnItsGridPoint) {
    RegisterAssets();  // the real curve and models instead of the stand-ins
    StartText(LevelTableC0::TabDef0[0]);
    ASSERT_EQ(MakeCube::CardAmount, 40);
    // No path copies is also true before any have been made, so the wait needs the run flag as
    // well; without it the test could end before a flight.
    ASSERT_TRUE(driver.StepUntil(
        [this] { return board->PathRunFlag[1] && CountNamedFrom("Path0") == 0; }, FramesFor(10)));
    for (Cell c : CubeCells(*board)) {
        Vec3 at = CubeAt(*board, c)->Position(), point = board->Cells(c.x, c.y, c.z).OrgPos;
        EXPECT_NEAR(Distance(at, point), 0, 1e-4f) << c.x << " " << c.y << " " << c.z;
    }
}

TEST_F(OpeningTest, TimingALevelWithoutTilesStillEndsTheOpening) {
    MakeCube::CardDefAmount = 0;
    board->InitPathVal();
    // A step time got by dividing by zero tiles would be infinite or NaN and fail here.
    EXPECT_TRUE(std::isfinite(board->PathDivStepTime));
    EXPECT_FLOAT_EQ(board->RunPathTime, 2.5f);
    driver.Step(FramesFor(2.5f));
    EXPECT_TRUE(MakeCube::RunPathFlag);
}

TEST_F(OpeningTest, AFollowerHoldsTheEndOfItsPathAndDropsThePathWhenItGetsThere) {
    GameObject* copy =
        engine().Instantiate(Resources::Load(BoardNames::kPathAsset), {1, 2, 3}, Quat{});
    ASSERT_NE(copy, nullptr);
    auto* curve = copy->GetComponent<PathCurve>();
    float length = curve->Length();
    GameObject* mover = engine().CreateObject("Mover");
    auto& f = mover->AddComponent<PathFollower>();

    mover->SetPosition(curve->WorldPointAt(5));
    f.SetPath(curve);
    EXPECT_NEAR(f.DistanceTravelled(), 5, 0.05f) << "a new path starts where the object is";

    struct Case {
        PathFollower::EndOfPath end;
        float distance, expected;
    } cases[] = {{PathFollower::EndOfPath::Stop, length + 3, length},
                 {PathFollower::EndOfPath::Loop, length + 1, 1},
                 {PathFollower::EndOfPath::Reverse, length + 1, length - 1}};
    for (const auto& c : cases) {
        f.endOfPath = c.end;
        Vec3 got = f.PointAt(c.distance), want = curve->WorldPointAt(c.expected);
        EXPECT_NEAR(Distance(got, want), 0, 1e-3f) << c.distance;
    }

    // Taken before the flight, because the copy that owns the curve is expected to be gone
    // afterwards. The follower's endOfPath is still Reverse from the last case, yet it must rest
    // at the end.
    Vec3 end = curve->WorldPointAt(length);
    f.PathObj = copy;
    f.StartFlag = 2;
    // At 100 lengths a second, a frame longer than 0.01 s is enough to pass the end.
    f.Speed = length * 100;  // well past the end in one frame
    driver.Step(1);          // Start puts it at the path's start; Update runs past the end
    EXPECT_NEAR(Distance(mover->Position(), end), 0, 1e-4f);
    EXPECT_EQ(f.Path(), nullptr);
    EXPECT_EQ(engine().Find("PathVLine"), nullptr);
    Vec3 rest = mover->Position();
    // With the path dropped, further frames must not move the object.
    driver.Step(5);
    EXPECT_EQ(mover->Position(), rest);
}

}  // namespace
}  // namespace tessera
