/*
 * Drives the real play scene frame by frame and checks how its controller goes from waiting for a
 * tap, through the build, the swing and the fly-in, to play and the end. Progress is read from
 * RunStep: 1001 waits for the tap, 1112 takes input, and 10000 onward is the end. The tests of
 * records and of the Next button skip the play and call the controller's methods on a freshly
 * opened level. The selection, aid counts, camera distance and turn rates are static fields that
 * outlive a scene, so they carry over from one opened level to the next unless they are reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "board/CubeName.h"
#include "menus/StoreKeys.h"
#include "platform/Camera.h"
#include "platform/InputGestures.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "tests/play/PlayFixture.h"

namespace tessera {
namespace {

// Turns frame counts into seconds; tolerances are given in frames because a timer can only end on
// a frame.
constexpr float kFrame = 1.0f / 60.0f;

using PlayScriptTest = PlayFixture;

TEST_F(PlayScriptTest, APressInTheFirstFrameStartsTheLevelAndInputComesOnAfterTheFlyIn) {
    Open(0, 0);
    EXPECT_EQ(play->RunStep, 1001);
    EXPECT_TRUE(StartScript::BannerViewCloseFlag);
    // The reset left 0.5 here, so 23 was set by the scene itself.
    EXPECT_FLOAT_EQ(CameraClipGuard::closestDistance1, 23);
    EXPECT_EQ(PlayScript::HintCount, 5);
    EXPECT_EQ(PlayScript::ReshuffleCount, 3);
    // The press lands in step 1001's first frame; the picture goes on the next one.
    driver.Tap({10, 10});
    driver.Step(1);
    EXPECT_TRUE(play->TapStartFlag);
    EXPECT_TRUE(engine().Find(PlayPaths::kTapToStart)->activeSelf());
    driver.Step(1);
    EXPECT_FALSE(engine().Find(PlayPaths::kTapToStart)->activeSelf());
    EXPECT_EQ(play->RunStep, 1100);
    driver.Step(1);
    EXPECT_EQ(play->RunStep, 1101);
    EXPECT_GT(MakeCube::CardAmount, 0) << "the board was asked to build the level";

    // The swing: the yaw rate grows by 0.072, 0.069, … for 24 frames and then holds.
    ASSERT_TRUE(driver.StepUntil([&] { return play->RunStep == 1103; }, 200));
    std::vector<float> rates;
    // The rate is read after each frame, so the last entry belongs to the frame that leaves step
    // 1103. That is why the list ends in 0.
    while (play->RunStep == 1103) {
        driver.Step(1);
        rates.push_back(OrbitCameraRig::RotXVal);
    }
    // The checks need 24 growing rates, at least one held rate at index 24, and the final 0 after
    // it; with fewer entries index 24 could be that 0.
    ASSERT_GE(rates.size(), 26u);
    // Each increase is 0.003 smaller than the one before, so it is used up after 0.072 / 0.003 =
    // 24 frames, at a rate of about 0.9.
    EXPECT_NEAR(rates[0], 0.072f, 1e-5f);
    EXPECT_NEAR(rates[1], 0.072f + 0.069f, 1e-5f);
    EXPECT_NEAR(rates[24], rates[23], 1e-6f) << "the rate holds once the step is spent";
    EXPECT_FLOAT_EQ(rates.back(), 0) << "the swing ends with the step";
    EXPECT_EQ(PlayHintLevelMess::String, "Level 1-1");

    // Input waits for the board's fly-in, then 0.75 s more; the clock starts from 0 there.
    EXPECT_FALSE(play->StartRunFlag);
    ASSERT_TRUE(driver.StepUntil([&] { return play->RunStep == 1111; }, 60 * 5));
    EXPECT_TRUE(MakeCube::RunPathFlag);
    EXPECT_TRUE(StartScript::InterstitialReloadFlag);
    int frames = 0;
    while (!play->StartRunFlag && frames < 100) {
        driver.Step(1);
        ++frames;
    }
    // 0.75 s is 45 frames, so the tolerance accepts 44 to 46.
    EXPECT_NEAR(frames * kFrame, 0.75f, 1.5f * kFrame);
    EXPECT_EQ(play->RunStep, 1112);
    // The clock starts with input, not with the tap, so it can have counted hardly a frame by now.
    EXPECT_LT(play->CurrentRunTime, 2 * kFrame);
    driver.Step(60);
    EXPECT_NEAR(play->CurrentRunTime, 1.0f, 2 * kFrame);
    EXPECT_EQ(engine().Find(PlayPaths::kTimeText)->GetComponent<UIText>()->text, "00:01");
}

// Follows the end one frame at a time: the first frame only notes the win, the next opens the
// panel, and the effects come over the following seconds.
TEST_F(PlayScriptTest, TheWinFrameHandlesNothingAndTheEndRunsFourFinalEffects) {
    Open(0, 3);
    StartPlay();
    driver.Step(30);
    // Kept to show that the time reported at the end is the time before the win frame.
    const float clock = play->CurrentRunTime;
    MakeCube::FinalFlag = true;
    const float busy = play->KeyBusyTime;
    driver.Tap({270, 480});  // not taken: the win frame handles no input
    driver.Step(1);
    EXPECT_EQ(play->GameOverType, 2);
    EXPECT_EQ(play->RunStep, 10000);
    EXPECT_FLOAT_EQ(play->KeyBusyTime, busy) << "no timer runs on the win frame";
    EXPECT_FALSE(engine().Find(PlayPaths::kFinalPanel)->activeSelf());
    // Counts the final effects in the scene by name; they are told from other objects by nothing
    // else here.
    auto finals = [&] {
        int n = 0;
        for (GameObject* o : engine().Objects())
            if (o->name == "MyFinalParticle") ++n;
        return n;
    };
    driver.Step(1);
    EXPECT_TRUE(engine().Find(PlayPaths::kFinalPanel)->activeSelf());
    EXPECT_FALSE(play->StartRunFlag);
    EXPECT_EQ(finals(), 1);
    EXPECT_FLOAT_EQ(play->CurrentRunTime, clock) << "the clock stopped before the win frame's GUI";
    // Seven seconds cover all four effects, and a fifth would show up in the count as well.
    driver.Step(60 * 7);
    EXPECT_EQ(finals(), 4);
    EXPECT_EQ(play->RunStep, 10004);
    EXPECT_EQ(engine().Find(PlayPaths::kFinalPanelTime)->GetComponent<UIText>()->text,
              play->FinalTimeFormatted);
    // Input had been on for only about half a second when the win came, well short of the limit.
    EXPECT_EQ(engine().Store().GetInt(StoreKeys::RecordCount(0, 3)), 0)
        << "a win under 5 s is not recorded";
}

// The records of one win, with what was stored before it.
TEST_F(PlayScriptTest, AWinUpdatesTheRecordsAsTheStoredValuesSay) {
    struct Case {
        const char* what;
        int set, index;
        float storedTime;
        // A storedRun of 0 means no run is stored; runMax is what the menus' shared field holds
        // before the win.
        int storedRun, runMax;
        float win;
        // 0 means that the stored time must stay as it was.
        float wantTime;
        std::int64_t wantCount, wantAll;
        const char* runKey;
        // A challenge win at the index the run stands at moves the run one on, so index 17 with a
        // run of 17 gives 18, in the store and in the menus' field alike. A win behind the run
        // leaves both alone, and so do the easy and hard wins here.
        int wantRun, wantRunMax;
        // 0 leaves the key unwritten, as for a player who has never won.
        std::int64_t storedCount = 0, storedAll = 0;
    };
    // These catch a read cut to 32 bits. 2^32 + 5 would come out as 5 and be stored as 6, and 5 -
    // 2^32 would also come out as 5, where the whole value is negative and counts as 0 before the
    // win adds 1.
    constexpr std::int64_t k2To31 = std::int64_t{1} << 31, k2To32 = std::int64_t{1} << 32;
    const Case cases[] = {
        {"first win in 80 s", 0, 4, 0, 0, 500, 80, 80, 1, 1, "RecordRunMax0", 0, 500},
        {"slower than the best", 1, 119, 60, 0, 500, 80, 60, 1, 1, "RecordRunMax1", 0, 500},
        {"faster than the best", 1, 119, 60, 0, 500, 40, 40, 1, 1, "RecordRunMax1", 0, 500},
        {"under 5 s", 0, 4, 0, 0, 500, 4.9f, 0, 0, 0, "RecordRunMax0", 0, 500},
        {"a stored 1.5 s is none", 0, 4, 1.5f, 0, 500, 30, 30, 1, 1, "RecordRunMax0", 0, 500},
        {"challenge 17 with the run at 17", 2, 17, 0, 17, 17, 50, 50, 1, 1, "RecordRunMaxC0", 18,
         18},
        {"challenge, a direct start", 2, 3, 0, 3, 300, 50, 50, 1, 1, "RecordRunMaxC0", 4, 4},
        {"challenge behind the run", 2, 2, 0, 9, 9, 50, 50, 1, 1, "RecordRunMaxC0", 9, 9},
        // Past 32 bits: read whole, so they are past the caps and stay as they are.
        {"a count of 2^31", 0, 4, 60, 0, 500, 80, 60, k2To31, 1, "RecordRunMax0", 0, 500, k2To31},
        {"a total of 2^32 + 5", 0, 4, 0, 0, 500, 80, 80, 1, k2To32 + 5, "RecordRunMax0", 0, 500, 0,
         k2To32 + 5},
        {"a total of 5 - 2^32 counts as 0", 0, 4, 0, 0, 500, 80, 80, 1, 1, "RecordRunMax0", 0, 500,
         0, 5 - k2To32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetPlayStatics();
        MemoryStore store;
        engine().SetStore(&store);
        // The stored keys as a store holds them, spelt out: a key built by the code under test
        // would agree with any mistake in it.
        const std::string level = std::to_string(c.index);
        // Only the easy and hard keys carry this prefix. Hard level 119 keeps its time under
        // RecordTime1_119, while challenge level 17 uses RecordTimeC0_17.
        const std::string d = c.set == 1 ? "1_" : "0_";
        const struct {
            std::string time, count, run;
        } keys = {c.set == 2 ? "RecordTimeC0_" + level : "RecordTime" + d + level,
                  c.set == 2 ? "RecordCountC0_" + level : "RecordCount" + d + level, c.runKey};
        // The store is filled before the level opens, because the scene reads its best time at the
        // start.
        store.SetFloat(keys.time, c.storedTime);
        if (c.storedRun) store.SetInt(keys.run, c.storedRun);
        if (c.storedCount) store.SetInt(keys.count, c.storedCount);
        if (c.storedAll) store.SetInt(StoreKeys::kRunAllCount, c.storedAll);
        Open(c.set, c.index);
        // Set after the level is open and just before the write, so that the write starts from
        // exactly this value.
        MenuScript::RecordRunMax = c.runMax;
        // Called directly, which lets a row give the win time to a tenth of a second without
        // playing that long.
        play->WriteRecord(play->SelDiff, c.index, c.win);
        EXPECT_FLOAT_EQ(store.GetFloat(keys.time), c.wantTime == 0 ? c.storedTime : c.wantTime);
        EXPECT_EQ(store.GetInt(keys.count), c.wantCount);
        EXPECT_EQ(store.GetInt(StoreKeys::kRunAllCount), c.wantAll);
        EXPECT_EQ(store.GetInt(c.runKey), c.wantRun);
        EXPECT_EQ(MenuScript::RecordRunMax, c.wantRunMax);
        engine().SetStore(nullptr);
    }
}

TEST_F(PlayScriptTest, PlayAgainShowsTheBestTimeJustWrittenAndNextLeavesTheSetAfterItsLast) {
    Open(0, 4);
    // Playing again is a button press too, and the lock would refuse it.
    play->KeyBusyTime = 0;
    play->WriteRecord(0, 4, 80);
    EXPECT_EQ(play->RecordTimeFormatted, "01:20");
    EXPECT_EQ(engine().Find(PlayPaths::kBestText)->GetComponent<UIText>()->text, "")
        << "the best text shows what the scene read at its start";
    play->OnButtonPlay();
    driver.Step(1);
    // The reload built a new controller and the old pointer no longer belongs to the open scene,
    // so it is looked up again.
    play = engine().Find(PlayPaths::kPlayScript)->GetComponent<PlayScript>();
    driver.Step(1);
    EXPECT_EQ(engine().Find(PlayPaths::kBestText)->GetComponent<UIText>()->text, "01:20");

    // Levels count from 0, so the last of 150, 200 and 240 levels are 149, 199 and 239.
    const struct {
        int set, last;
        const char* scene;
    } ends[] = {{0, 149, "Level"}, {1, 199, "Level"}, {2, 239, "LevelChallenge"}};
    for (const auto& e : ends) {
        Open(e.set, e.last);
        EXPECT_TRUE(engine().Find(PlayPaths::kFinal1Panel)->activeSelf() == false);
        // The last level of a set ends on a panel of its own, chosen when the scene opens and
        // hidden until the win.
        EXPECT_EQ(play->FinalObjects.Get(), engine().Find(PlayPaths::kFinal1Panel));
        play->KeyBusyTime = 0;
        play->OnButtonNext();
        play->OnButtonNext();  // within the lock: ignored
        // The selection goes back to the first level; a second press that got through would have
        // moved it on.
        EXPECT_EQ(MenuScript::SelLevel, 0);
        driver.Step(1);
        EXPECT_EQ(engine().ActiveScene(), e.scene);
    }
}

TEST_F(PlayScriptTest, AidButtonsWorkOnlyInPlayAndLockEachOtherFor075Seconds) {
    Open(0, 0);
    TapButton(PlayPaths::kHintButton);
    driver.Step(1);
    EXPECT_EQ(PlayScript::HintCount, 5) << "no hint before play";
    StartPlay();
    LogCapture log;
    // Starts with the lock open, so that the only lock in what follows is the one the hint press
    // sets.
    play->KeyBusyTime = 0;
    TapButton(PlayPaths::kHintButton);
    driver.Step(1);
    EXPECT_EQ(PlayScript::HintCount, 4);
    EXPECT_TRUE(log.Contains("GUI Hint"));
    TapButton(PlayPaths::kReshuffleButton);
    driver.Step(1);
    EXPECT_EQ(PlayScript::ReshuffleCount, 3) << "locked by the hint press";
    // With the frame already run after the refused tap this makes 46 frames since the hint, one
    // more than the 45 of the 0.75 s lock.
    driver.Step(45);
    TapButton(PlayPaths::kReshuffleButton);
    driver.Step(1);
    EXPECT_EQ(PlayScript::ReshuffleCount, 2);
    EXPECT_EQ(engine().Find(PlayPaths::kReshuffleText)->GetComponent<UIText>()->text, "2");
}

TEST_F(PlayScriptTest, ATapPicksTheFirstCubeItsRayHits) {
    Open(0, 0);
    StartPlay();
    // The ray below must be cast from the same view the tap will use, so the camera has to be at
    // rest.
    driver.Step(30);  // the camera settles after the swing
    Camera* cam = engine().Find(PlayPaths::kMainCamera)->GetComponent<Camera>();
    // Through the screen centre's neighbourhood, find a point whose ray hits a cube.
    for (float y = 300; y < 700; y += 20) {
        const Vec2 p{270, y};
        // Casts the ray the tap should cast, to learn which object it must pick before the tap
        // changes anything.
        auto hit = Physics::Raycast(engine(), cam->ScreenPointToRay(p, engine().ScreenSize()), 200);
        // The ray may miss, or hit something whose name is not a cube's; neither point can serve
        // for the pick.
        if (!hit || !CubeName::Parse(hit->object->name)) continue;
        driver.Tap(p);
        driver.Step(1);
        EXPECT_EQ(MakeCube::SeledCount, 1) << hit->object->name;
        ASSERT_TRUE(play->_rayhit);
        EXPECT_EQ(play->_rayhit->object, hit->object);
        return;
    }
    // Reached only when no point gave a cube, so the test cannot pass without having tapped one.
    FAIL() << "no cube under the screen's middle column";
}

TEST_F(PlayScriptTest, ADragDownTiltsHalfAsFarAsTheSameDragAcrossTurnsSoTheViewStaysReadable) {
    // 15 pixels a frame, from a free spot at the left of the board; the first 0.15 s of the
    // touch do not turn.
    auto turn = [&](Vec2 by) {
        ResetPlayStatics();
        Open(0, 0);
        StartPlay();
        driver.Step(10);
        auto* rig = engine().Find(PlayPaths::kCamRig)->GetComponent<OrbitCameraRig>();
        const float yaw = rig->LookAngle(), tilt = rig->TiltAngle();
        driver.Drag({60, 300}, Vec2{60, 300} + by, 16);
        // The drag takes 16 frames; the rest let the view finish turning before the angles are
        // read.
        driver.Step(40);
        return Vec2{rig->LookAngle() - yaw, rig->TiltAngle() - tilt};
    };
    const Vec2 across = turn({240, 0});
    const Vec2 down = turn({0, -240});
    EXPECT_GT(across.x, 5.0f);
    // Exactly 0: a drag along one axis must not leak into the other.
    EXPECT_FLOAT_EQ(across.y, 0);
    EXPECT_FLOAT_EQ(down.x, 0);
    EXPECT_NEAR(down.y, across.x * 0.5f, across.x * 0.05f) << "a drag down tilts the view down";
    EXPECT_LT(down.y, 20.0f);
}

TEST_F(PlayScriptTest, GesturesTurnAndZoomWithinTheirLimits) {
    Open(0, 0);
    StartPlay();
    driver.Step(10);

    // A mouse drag is a touch held: it turns once held for 0.15 s and past the threshold.
    driver.Drag({100, 400}, {340, 400}, 30);
    // One rate for each frame, so that the wait at the start and the steady turn can be checked
    // apart.
    std::vector<float> yaw;
    for (int i = 0; i < 32; ++i) {
        driver.Step(1);
        yaw.push_back(OrbitCameraRig::RotXVal);
    }
    // The fourth frame is only about 0.07 s into the touch.
    EXPECT_FLOAT_EQ(yaw[3], 0) << "not before the touch is held for 0.15 s";
    // The drag covers 240 px in 30 frames, 8 px each, so the rate is 8 * 0.1 * 1.25 = 1.
    EXPECT_NEAR(yaw[15], 8.0f * 0.1f * 1.25f, 1e-4f) << "8 px a frame, 0.1 axis a pixel";
    driver.Step(2);
    EXPECT_FLOAT_EQ(OrbitCameraRig::RotXVal, 0) << "released: the rates go back to 0";

    // Wheel and keys stop past 13 and 30.
    const struct {
        float start;
        float wheel;
        Key key;
        // The distance may overshoot a limit by part of a step, so each end is a narrow band and
        // not one value: 12.8 to 13 going in, 30 to 30.3 going out.
        float limitLow, limitHigh;
    } zooms[] = {{13.1f, 1, Key::PageUp, 12.8f, 13.0f}, {29.9f, -1, Key::PageDown, 30.0f, 30.3f}};
    for (const auto& z : zooms) {
        CameraClipGuard::closestDistance1 = z.start;
        for (int i = 0; i < 20; ++i) {
            // One wheel notch is queued for each frame, with its value copied into the function,
            // as the function runs later, during the step.
            driver.backend().Queue([w = z.wheel](InputState& in) { in.wheel = w; });
            driver.Step(1);
        }
        EXPECT_GE(CameraClipGuard::closestDistance1, z.limitLow);
        EXPECT_LE(CameraClipGuard::closestDistance1, z.limitHigh);
        // Back to the start, so that the key has to reach the limit by itself and not rest on
        // where the wheel stopped.
        CameraClipGuard::closestDistance1 = z.start;
        driver.Press(z.key);
        driver.Step(40);
        EXPECT_GE(CameraClipGuard::closestDistance1, z.limitLow);
        EXPECT_LE(CameraClipGuard::closestDistance1, z.limitHigh);
    }

    // A pinch reaches 40 going out, and waits 0.15 s before it counts.
    CameraClipGuard::closestDistance1 = 39.5f;
    // The fingers close by 300 px over 40 frames, about 0.67 s, which is well past the wait. The
    // upper bound below is 40 + 300 / 60 = 45.
    driver.Pinch({270, 480}, 400, 100, 40);
    driver.Step(45);
    EXPECT_GE(CameraClipGuard::closestDistance1, 40.0f);
    EXPECT_LT(CameraClipGuard::closestDistance1, 40.0f + 300.0f / 60.0f);
    const float after = CameraClipGuard::closestDistance1;
    // Five frames are about 0.08 s, less than the 0.15 s a pinch must last.
    driver.Pinch({270, 480}, 100, 400, 5);  // fingers apart: closer, but too short to count
    driver.Step(8);
    EXPECT_FLOAT_EQ(CameraClipGuard::closestDistance1, after);
}

// What a level starts with is its own set's: the aids, and the best time read from the key of
// the set and level, not from another set's key for the same number.
TEST_F(PlayScriptTest, EachSetStartsWithItsOwnAidsAndTheBestTimeOfItsOwnKey) {
    const struct {
        int set;
        int hints, reshuffles;
        const char* best;  // what the best text shows
    } cases[] = {{0, 5, 3, "01:01"}, {1, 3, 1, "01:02"}, {2, 5, 3, "01:03"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        ResetPlayStatics();
        MemoryStore store;
        // The three times differ by a second, so the text shows which key was read: 62 s appears
        // as 01:02 only if the hard set's key was used.
        store.SetFloat("RecordTime0_7", 61);
        store.SetFloat("RecordTime1_7", 62);
        store.SetFloat("RecordTimeC0_7", 63);
        engine().SetStore(&store);
        Open(c.set, 7);
        EXPECT_EQ(PlayScript::HintCount, c.hints);
        EXPECT_EQ(PlayScript::ReshuffleCount, c.reshuffles);
        // The HUD must show the same numbers as the counters, right from the first frame.
        EXPECT_EQ(engine().Find(PlayPaths::kHintText)->GetComponent<UIText>()->text,
                  std::to_string(c.hints));
        EXPECT_EQ(engine().Find(PlayPaths::kReshuffleText)->GetComponent<UIText>()->text,
                  std::to_string(c.reshuffles));
        EXPECT_EQ(engine().Find(PlayPaths::kBestText)->GetComponent<UIText>()->text, c.best);
        engine().SetStore(nullptr);
    }
}

// Next goes on inside the set up to its last level: the challenge set's 240 levels run past
// the 150 of the easy set, and the hard set's 200 too.
TEST_F(PlayScriptTest, NextOpensTheFollowingLevelOfTheSameSetBeforeItsLast) {
    // Index 149 ends the easy set but not the other two, where Next must go on to 150. The
    // remaining rows stop one short of a set's end or lie past the end of a smaller set.
    const struct {
        int set, index;
    } cases[] = {{0, 148}, {1, 149}, {1, 198}, {2, 149}, {2, 150}, {2, 199}, {2, 238}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.set) + " " + std::to_string(c.index));
        Open(c.set, c.index);
        play->KeyBusyTime = 0;
        play->OnButtonNext();
        driver.Step(1);
        EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMainGame);
        EXPECT_EQ(MenuScript::SelLevel, c.index + 1);
        // The mode must survive the step, or the next level would come from another set.
        EXPECT_EQ(MenuScript::SelChallengeMode, c.set == 2 ? 1 : 0);
    }
}

// A press held still but for a jitter of a pixel or two is no drag, before any drag and after
// one: the threshold a drag lowered goes back up on release.
TEST_F(PlayScriptTest, AHeldPressThatOnlyJittersNeverTurnsTheBoardEvenAfterADrag) {
    for (const bool dragFirst : {false, true}) {
        SCOPED_TRACE(dragFirst ? "after a drag" : "a fresh press");
        Open(0, 0);
        StartPlay();
        driver.Step(10);
        if (dragFirst) {
            driver.Drag({100, 400}, {340, 400}, 30);
            // Runs out the 30 frames of the drag and its release, so that the press below is a new
            // touch.
            driver.Step(40);
        }
        const Vec2 at{200, 700};
        // The press itself, with no movement, so that the touch begins at a known place.
        driver.backend().Queue([at](InputState& in) {
            in.mouseDelta = {};
            in.mousePosition = at;
            in.mouseDown[0] = in.mouseHeld[0] = true;
            MapMouseAsTouch(in, false);
        });
        // 40 frames are about 0.67 s, far longer than the 0.15 s after which a held touch may
        // turn, so only the movement threshold can keep the board still.
        for (int i = 1; i <= 40; ++i) {
            // Goes round (2,1), (0,0), (2,0) and (0,1) from the start point: the finger moves on
            // each frame but never gets farther than that.
            const Vec2 p = at + Vec2{i % 2 ? 2.0f : 0.0f, i % 4 < 2 ? 1.0f : 0.0f};
            driver.backend().Queue([p](InputState& in) {
                // The movement is worked out before the position is overwritten; the other way
                // round it would be 0 and the test would prove nothing.
                in.mouseDelta = p - in.mousePosition;
                in.mousePosition = p;
                in.mouseHeld[0] = true;
                MapMouseAsTouch(in, true);
            });
        }
        float largest = 0;
        // One frame for the press and 40 for the jitter.
        for (int i = 0; i < 41; ++i) {
            driver.Step(1);
            // Sizes without sign, since a turn either way counts, and the largest is kept so that
            // a brief turn in the middle is not missed.
            largest = std::max(
                {largest, std::fabs(OrbitCameraRig::RotXVal), std::fabs(OrbitCameraRig::RotYVal)});
        }
        EXPECT_EQ(largest, 0) << "the board turned for a jitter";
    }
}

}  // namespace
}  // namespace tessera
