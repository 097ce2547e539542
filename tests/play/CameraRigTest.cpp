/*
 * Steps a headless engine frame by frame and compares the poses and distances of the play camera,
 * the turntable and the camera nudges with values worked out by hand. The rig tests build a small
 * scene through LoadRig, then set inputs and step, in that order, because waking the rig clears
 * its turn inputs. Those inputs and the guard's viewing distance are static, so they are shared
 * between tests and reset around each one. The nudge tests need no scene and act on a single
 * object. Unless a test sets its own frame length, a frame lasts a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "play/AutoRotate.h"
#include "play/CameraClipGuard.h"
#include "play/CameraProc.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayScenePaths.h"

namespace tessera {
namespace {

// Maps angles of 0 to 360 onto the range above -180 up to 180, so a small turn to the left reads
// as -1.5 and not 358.5. Exactly 180 stays as it is.
float SignedYaw(const GameObject& o) {
    float y = o.LocalEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

// The play scene's chain: "CamRig" (rig and guard) → "Pivot" → "Main Camera" at the rest
// distance behind the pivot, the pivot at the world origin.
class CameraRigTest : public ::testing::Test {
protected:
    // Reset on both sides of a test: before, so that it does not inherit values, and after, so
    // that it leaves none behind for other tests in the same program.
    void SetUp() override { ResetStatics(); }
    void TearDown() override { ResetStatics(); }
    static void ResetStatics() {
        OrbitCameraRig::RotXVal = 0;
        OrbitCameraRig::RotYVal = 0;
        CameraClipGuard::closestDistance1 = 0.5f;
    }

    // `extras` adds scene content (obstacles, targets) before Awake runs.
    void LoadRig(float restDistance, std::function<void(Engine&)> extras = {}) {
        // The scene function keeps its own copies of the distance and the extras. It refills the
        // fixture's pointers on each load, so pointers taken from an earlier load must not be used
        // after a new one.
        Engine::RegisterScene("CameraRigTest", [this, restDistance, extras](Engine& e) {
            root = e.CreateObject(PlayPaths::kCamRig);
            pivot = e.CreateObject(PlayPaths::kPivot, root);
            camera = e.CreateObject(PlayPaths::kMainCamera, pivot);
            camera->tag = "MainCamera";
            camera->AddComponent<Camera>();
            camera->localPosition = {0, 0, -restDistance};
            rig = &root->AddComponent<OrbitCameraRig>();
            guard = &root->AddComponent<CameraClipGuard>();
            // Runs last, so the extras may use root, pivot and rig, which are already set by then.
            if (extras) extras(e);
        });
        // A failed load returns from LoadRig alone; the calling test goes on.
        ASSERT_TRUE(driver.Load("CameraRigTest"));
    }

    // The camera sits on the negative z side of the pivot, so the sign is turned to give a
    // positive distance.
    float CameraDistance() const { return -camera->localPosition.z; }

    // Must stay above `engine`, which is bound to this driver's engine as the members are
    // initialised in order.
    HeadlessDriver driver;
    Engine& engine = driver.engine();
    GameObject* root = nullptr;
    GameObject* pivot = nullptr;
    GameObject* camera = nullptr;
    OrbitCameraRig* rig = nullptr;
    CameraClipGuard* guard = nullptr;
};

// ---- the rig's turns ----

TEST_F(CameraRigTest, WakingRigFindsItsChainAndClearsTurnsLeftByTheLastScene) {
    // Set before the load to stand for leftovers of a previous scene.
    OrbitCameraRig::RotXVal = 3;
    OrbitCameraRig::RotYVal = -2;
    LoadRig(16);
    EXPECT_EQ(rig->RigCamera(), camera->GetComponent<Camera>());
    EXPECT_EQ(rig->Pivot(), pivot);
    EXPECT_EQ(OrbitCameraRig::RotXVal, 0);
    EXPECT_EQ(OrbitCameraRig::RotYVal, 0);
}

TEST_F(CameraRigTest, HeldYawInputRaisesTheLookAngleEveryFrameWithoutEnd) {
    LoadRig(16);
    // With no smoothing the root takes the look angle at once, so the two can be compared in the
    // same frame.
    rig->TurnSmoothing = 0;
    OrbitCameraRig::RotXVal = 0.5f;  // the level select's steady turn
    // Each frame adds 1.5 degrees per unit of input: 0.5 gives 0.75 a frame, so 7.5 after 10
    // frames and 450 after 600. As a yaw, 450 is one full turn and 90 degrees.
    driver.Step(10);
    EXPECT_NEAR(rig->LookAngle(), 7.5f, 1e-4f);
    EXPECT_NEAR(SignedYaw(*root), 7.5f, 1e-3f);
    driver.Step(590);
    EXPECT_NEAR(rig->LookAngle(), 450.0f, 1e-2f) << "the angle keeps growing past a full turn";
    EXPECT_NEAR(SignedYaw(*root), 90.0f, 1e-2f);
    EXPECT_EQ(OrbitCameraRig::RotXVal, 0.5f) << "the rig never clears its inputs";
}

TEST_F(CameraRigTest, TiltStopsAtItsLimitsAndFollowsTheInputDirectlyWithAutoReturn) {
    struct Case {
        const char* name;
        bool autoReturn;
        float rotY;
        float tilt;  // degrees, positive looking down
    };
    // Without auto-return each frame adds -1.5 times the input: -0.2 gives 0.3 a frame and 6
    // degrees after 20, while -10 would reach 300 and is held at 75. With auto-return the input is
    // a share of the limit: 0.5 gives half of the 45 degrees upward, however many frames pass.
    const Case cases[] = {
        {"down past the limit", false, -10, 75},  // the level select's tilt input
        {"up past the limit", false, 10, -45},
        {"small steps add up", false, -0.2f, 0.3f * 20},
        {"auto-return up half way", true, 0.5f, -22.5f},
        {"auto-return down beyond the range", true, -3, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so tilt does not carry over; the input is set after it
        // because waking clears it.
        LoadRig(16);
        rig->TurnSmoothing = 0;
        rig->VerticalAutoReturn = c.autoReturn;
        OrbitCameraRig::RotYVal = c.rotY;
        driver.Step(20);
        EXPECT_NEAR(rig->TiltAngle(), c.tilt, 1e-3f);
        // Positive tilt pitches the pivot so that the view looks down.
        EXPECT_NEAR(pivot->Forward().y, -std::sin(c.tilt * kDegToRad), 1e-4f);
        EXPECT_NEAR(pivot->Forward().x, 0, 1e-5f);
    }
}

TEST_F(CameraRigTest, NothingTurnsWhileTimeStandsStill) {
    LoadRig(16);
    rig->TurnSmoothing = 0;
    // Frames still run, but with no game time passing. The inputs stay set, so any turn applied
    // without regard to time would show.
    engine.time.timeScale = 0;
    OrbitCameraRig::RotXVal = 2;
    OrbitCameraRig::RotYVal = -3;
    driver.Step(30);
    EXPECT_EQ(rig->LookAngle(), 0);
    EXPECT_EQ(rig->TiltAngle(), 0);
    EXPECT_EQ(root->localRotation, Quat::Identity());
    EXPECT_EQ(pivot->localRotation, Quat::Identity());
}

TEST_F(CameraRigTest, TurnSmoothingApproachesTheTargetByItsShareOfTheFrame) {
    LoadRig(16);
    driver.backend().frameSeconds = 0.25f;
    // The share is frame time times smoothing, 0.25 * 0.4 = 0.1. The input of 10 moves the look
    // angle by 15 at once, and the root covers a tenth of that, 1.5 degrees.
    rig->TurnSmoothing = 0.4f;  // a tenth of the way each frame
    OrbitCameraRig::RotXVal = 10;
    driver.Step(1);
    EXPECT_NEAR(rig->LookAngle(), 15, 1e-4f);
    EXPECT_NEAR(SignedYaw(*root), 1.5f, 1e-2f);
}

TEST_F(CameraRigTest, StartingPoseIsTheFirstView) {
    // Turned before the rig wakes, so the rig has to take its angles from the scene; starting from
    // zero, it would swing the view away in the first frames.
    LoadRig(16, [this](Engine&) {
        root->SetLocalEulerAngles({0, 30, 0});
        pivot->SetLocalEulerAngles({-20, 0, 0});
    });
    rig->TurnSmoothing = 0;
    driver.Step(3);
    EXPECT_NEAR(rig->LookAngle(), 30, 1e-3f);
    EXPECT_NEAR(rig->TiltAngle(), -20, 1e-3f);
    EXPECT_NEAR(SignedYaw(*root), 30, 1e-3f);
}

// ---- following ----

TEST_F(CameraRigTest, FollowingRunsInTheChosenStepTowardsThePlayer) {
    using Step = OrbitCameraRig::FollowStep;
    struct Case {
        Step step;
        float x;  // after 5 frames of 0.02 s; one fixed step a frame, none before Start
    };
    // Each step covers 2 percent of what is left of the 10 units. Four steps give about 0.78 and
    // five about 0.96, so the tolerance of 0.001 tells one step more or less apart.
    const Case cases[] = {
        {Step::FixedStep, 10 * (1 - std::pow(0.98f, 4.0f))},
        {Step::Late, 10 * (1 - std::pow(0.98f, 5.0f))},
        {Step::Explicit, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        LoadRig(16, [&c, this](Engine& e) {
            e.CreateObject("Board")->tag = "Player";
            rig->UpdateType = c.step;
        });
        driver.backend().frameSeconds = 0.02f;
        // Moved away after loading, so the root has a distance to cover and its position shows how
        // many steps ran.
        engine.Find("Board")->localPosition = {10, 0, 0};
        driver.Step(5);
        EXPECT_NEAR(root->Position().x, c.x, 1e-3f);
    }
    // Relies on the explicit case being the last one above: the root is still at 0, and half of
    // the way to 10 is 5.
    rig->FollowTarget(0.5f);
    EXPECT_NEAR(root->Position().x, 5, 1e-4f) << "an explicit request moves the root";
}

TEST_F(CameraRigTest, InactiveTargetGivesWayToAnActivePlayer) {
    GameObject* hidden = nullptr;
    LoadRig(16, [&](Engine& e) {
        hidden = e.CreateObject("Hidden");
        hidden->localPosition = {-10, 0, 0};
        rig->Target = hidden;
        rig->UpdateType = OrbitCameraRig::FollowStep::Late;
        GameObject* hiddenPlayer = e.CreateObject("HiddenPlayer");
        hiddenPlayer->tag = "Player";
        // Carries the right tag but is inactive, so a search by tag that ignored this would pick
        // an object at the origin and z would not reach 6.
        hiddenPlayer->SetActive(false);
        GameObject* player = e.CreateObject("Player");
        player->tag = "Player";
        player->localPosition = {0, 0, 6};
    });
    hidden->SetActive(false);
    // Ten seconds of following, enough to bring the remaining distance well under the tolerance.
    // An x of 0 shows that the hidden target at -10 did not pull the root at all.
    driver.Step(600);
    EXPECT_NEAR(root->Position().z, 6, 1e-2f);
    EXPECT_NEAR(root->Position().x, 0, 1e-4f);
}

// ---- the guard's distance ----

TEST_F(CameraRigTest, ViewingDistanceBoundsTheCameraFromBelowAndWinsOverTheRest) {
    struct Case {
        float closest;
        float distance;
    };
    // A closest distance of 23 exceeds the rest distance of 10 and pushes the camera out to 23;
    // the smaller two leave it at rest.
    const Case cases[] = {{0.5f, 10}, {5, 10}, {23, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closest);
        LoadRig(10);
        CameraClipGuard::closestDistance1 = c.closest;
        driver.Step(2);
        EXPECT_NEAR(guard->RestDistance(), 10, 1e-5f);
        EXPECT_NEAR(CameraDistance(), c.distance, 1e-4f);
        EXPECT_EQ(camera->localPosition.x, 0);
        EXPECT_EQ(camera->localPosition.y, 0);
    }
}

TEST_F(CameraRigTest, ObstaclesBetweenPivotAndCameraShortenTheDistance) {
    struct Case {
        const char* name;
        Vec3 boxAt;
        const char* tag;
        bool trigger;
        float closest;
        float distance;
        bool blocked;
    };
    // A unit box centred 4 behind the pivot: the probe sphere touches its near face 3.4 out.
    const Case cases[] = {
        {"box in the way", {0, 0, -4}, "Untagged", false, 0.5f, 3.4f, true},
        {"clamped at the viewing distance", {0, 0, -4}, "Untagged", false, 13, 13, true},
        {"a trigger is no obstacle", {0, 0, -4}, "Untagged", true, 0.5f, 16, false},
        {"the don't-clip tag is no obstacle", {0, 0, -4}, "Player", false, 0.5f, 16, false},
        {"beside the probe", {3, 0, -4}, "Untagged", false, 0.5f, 16, false},
        {"pivot inside the board", {0, 0, 0}, "Untagged", false, 13, 13, true},
        {"inside, viewing beyond the rest", {0, 0, 0}, "Untagged", false, 23, 23, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRig(16, [&c, this](Engine& e) {
            rig->AutoTargetPlayer = false;  // a box tagged "Player" must stay put
            GameObject* box = e.CreateObject("MJ:1:0:0:0");
            box->tag = c.tag;
            box->localPosition = c.boxAt;
            box->AddComponent<BoxCollider>().isTrigger = c.trigger;
        });
        CameraClipGuard::closestDistance1 = c.closest;
        // One second, enough for the smoothed distance to settle within the tolerance.
        driver.Step(60);
        EXPECT_NEAR(CameraDistance(), c.distance, 1e-2f);
        // Reports the obstacle itself and not its effect: it holds even where the viewing distance
        // of 13 or 23 keeps the camera beyond the box.
        EXPECT_EQ(guard->ObstacleInWay(), c.blocked);
    }
}

TEST_F(CameraRigTest, CameraMovesInQuicklyAndBackOutSlowly) {
    GameObject* box = nullptr;
    LoadRig(16, [&box](Engine& e) {
        box = e.CreateObject("Wall");
        box->localPosition = {0, 0, -4};
        // Present from the start but inactive, so the camera first rests at 16 and the later
        // change comes from the box alone.
        box->SetActive(false);
        box->AddComponent<BoxCollider>();
    });
    driver.Step(2);
    ASSERT_NEAR(CameraDistance(), 16, 1e-4f);
    box->SetActive(true);
    driver.Step(12);  // 0.2 s, four of the 0.05 s smoothing times
    EXPECT_LT(CameraDistance(), 4.5f);
    box->SetActive(false);
    driver.Step(12);  // the same 0.2 s is half of the 0.4 s return time
    // At the speed of the inward move the camera would be almost back at 16 by now; staying under
    // 12 shows the slower return.
    EXPECT_LT(CameraDistance(), 12);
    driver.Step(240);
    EXPECT_NEAR(CameraDistance(), 16, 1e-3f);
}

TEST_F(CameraRigTest, CameraKeepsToThePivotsBackwardAxisWhileTheRigTurns) {
    LoadRig(20);
    rig->TurnSmoothing = 0;
    CameraClipGuard::closestDistance1 = 13;
    OrbitCameraRig::RotXVal = 1;
    OrbitCameraRig::RotYVal = -2;
    driver.Step(10);
    // Worked out from the pivot as it stands after the steps, so a camera lagging a frame behind
    // the turn would miss it. The viewing distance of 13 lies inside the rest distance of 20 and
    // does not change it.
    Vec3 expected = pivot->Position() - pivot->Forward() * 20;
    EXPECT_NEAR(Distance(camera->Position(), expected), 0, 1e-3f);
    EXPECT_NEAR(Dot(camera->Forward(), pivot->Forward()), 1, 1e-5f);
}

// ---- turntable ----

TEST_F(CameraRigTest, TurntableWaitsOutItsDelayThenTurnsAboutItsOwnUpAxis) {
    driver.backend().frameSeconds = 0.25f;
    GameObject* table = engine.CreateObject(PlayPaths::kBoardRoot);
    // Laid on its side so that its own up axis differs from the world's; a turn about the wrong
    // one gives another rotation.
    table->SetLocalEulerAngles({90, 0, 0});
    Quat start = table->localRotation;
    auto& turn = table->AddComponent<AutoRotate>();
    turn.RotateFlag = true;
    driver.Step(5);  // 1 s of delay: 0.75 … 0, and the frame at 0 still waits
    EXPECT_EQ(table->localRotation, start);
    driver.Step(2);
    // Multiplying on the right applies the turn in the table's own space.
    Quat expected = start * Quat::AngleAxis(10, Vec3::Up());  // 20 °/s for two 0.25 s frames
    EXPECT_NEAR(AngleBetween(table->localRotation, expected), 0, 1e-2f);
    // Switching the flag off must hold the table where it is, not send it back to its starting
    // rotation.
    turn.RotateFlag = false;
    driver.Step(2);
    EXPECT_NEAR(AngleBetween(table->localRotation, expected), 0, 1e-2f);
}

// ---- nudges ----

class CameraProcTest : public ::testing::Test {
protected:
    HeadlessDriver driver;
    Engine& engine = driver.engine();
    // Declared between the engine it is created in and the component it receives; the initialisers
    // run in that order.
    GameObject* cam = engine.CreateObject(PlayPaths::kMainCamera);
    CameraProc& proc = cam->AddComponent<CameraProc>();
};

TEST_F(CameraProcTest, ZoomRateIsCappedAtFiveEachWay) {
    struct Case {
        float val;
        float rate;
    };
    // The value is held to 5 either way, then scaled by 0.6 going up and 0.5 going down: 100 gives
    // 5 * 0.6 = 3, -100 gives -2.5, 2 gives 1.2 and -1 gives -0.5.
    for (const Case& c : {Case{100, 3}, Case{-100, -2.5f}, Case{2, 1.2f}, Case{-1, -0.5f}}) {
        SCOPED_TRACE(c.val);
        // Clears the total and the time left, so that each case starts with no nudge running.
        proc.CamZoomVal = 0;
        proc.CamZoomTime = 0;
        proc.CamZoom(c.val);
        EXPECT_FLOAT_EQ(proc.CamZoomIOSpeed, c.rate);
        EXPECT_FLOAT_EQ(proc.CamZoomVal, c.rate);
        EXPECT_FLOAT_EQ(proc.CamZoomTime, 0.02f);
    }
}

TEST_F(CameraProcTest, ZoomNudgesStopAtTheirBoundsWhileZoom1NeverDoes) {
    // Each nudge adds 3, so ten reach the bound of 30 and the other thirty must add nothing.
    for (int i = 0; i < 40; ++i) {
        proc.CamZoom(100);
        driver.Step(2);  // 0.033 s: the 0.02 s nudge is over
    }
    EXPECT_FLOAT_EQ(proc.CamZoomVal, 30);
    proc.CamZoom1(4);
    EXPECT_FLOAT_EQ(proc.CamZoomVal, 34);
    proc.CamZoom1(4);  // even while the last one runs
    EXPECT_FLOAT_EQ(proc.CamZoomVal, 38);
    EXPECT_FLOAT_EQ(proc.CamZoomTime, 0.12f);
}

TEST_F(CameraProcTest, MoveNudgesLastOneFrameAndStopAtTheirCounts) {
    // Plain functions rather than pointers to members: the sanitizer build of this compiler
    // misreads a call through a member pointer held in a table.
    using Op = void (*)(CameraProc&, float);
    using Count = int& (*)(CameraProc&);
    const Op moveX = [](CameraProc& p, float v) { p.CamMoveX(v); };
    const Op moveY = [](CameraProc& p, float v) { p.CamMoveY(v); };
    const Count countX = [](CameraProc& p) -> int& { return p.CamMoveXCount; };
    const Count countY = [](CameraProc& p) -> int& { return p.CamMoveYCount; };
    struct Case {
        Op op;
        float val;
        Count count;
        int bound;
        Vec3 step;  // one frame's move for val, object unturned
    };
    constexpr float dt = 1.0f / 60;
    // The move runs against the sign of the value and grows with it: 0.4 units a second for each
    // unit sideways and 0.6 vertically, so -2 gives 1.2 upward. The count goes by one whatever the
    // size.
    const Case cases[] = {
        {moveX, 1, countX, 30, {-0.4f * dt, 0, 0}},
        {moveX, -1, countX, -30, {0.4f * dt, 0, 0}},
        {moveY, 1, countY, 35, {0, -0.6f * dt, 0}},
        {moveY, -2, countY, -35, {0, 1.2f * dt, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        cam->localPosition = {};
        proc.CamMoveXCount = proc.CamMoveYCount = 0;
        c.op(proc, c.val);
        c.op(proc, c.val);  // refused: the first is still running
        EXPECT_EQ(c.count(proc), c.bound > 0 ? 1 : -1);
        // Three frames pass, but the expected move is that of a single frame, so a nudge that kept
        // running would overshoot.
        driver.Step(3);
        EXPECT_NEAR(Distance(cam->localPosition, c.step), 0, 1e-6f);
        // Fifty more attempts, one a frame, are beyond both bounds of 30 and 35, so the count must
        // have stopped at its limit.
        for (int i = 0; i < 50; ++i) {
            c.op(proc, c.val);
            driver.Step(1);
        }
        EXPECT_EQ(c.count(proc), c.bound);
    }
}

TEST_F(CameraProcTest, TurnNudgeCirclesTheTargetAndIgnoresAnotherWhileRunning) {
    GameObject* board = engine.CreateObject(PlayPaths::kBoardRoot);
    board->localPosition = {1, 0, 0};
    proc.target = board;
    cam->localPosition = {1, 0, -10};
    proc.CamRotX(3);
    proc.CamRotX(-5);
    // Ten times the first value; had the second call been taken, this would be -50.
    EXPECT_FLOAT_EQ(proc.TargetXSpeed, 30);
    driver.Step(1);
    Vec3 offset = cam->Position() - board->Position();
    EXPECT_NEAR(offset.Length(), 10, 1e-4f);
    // The angle is measured from straight behind the board, where the camera started: 30 degrees a
    // second over a sixtieth of a second is half a degree. The unchanged length of 10 shows a
    // circle and not a sideways slide.
    EXPECT_NEAR(std::atan2(offset.x, -offset.z) * kRadToDeg, -0.5f, 1e-3f)
        << "30 degrees a second for one frame, about the world vertical";
    driver.Step(20);
    proc.CamRotX(-5);
    EXPECT_FLOAT_EQ(proc.TargetXSpeed, -50) << "accepted once the turn is over";
}

TEST_F(CameraProcTest, TiltNudgeOnlyLogs) {
    // Created before the call so that it is already listening when the line is logged.
    LogCapture log;
    proc.CamRotY(2.5f);
    driver.Step(2);
    EXPECT_TRUE(log.Contains("YYY 2.5"));
    EXPECT_EQ(cam->localPosition, Vec3{});
    EXPECT_EQ(cam->localRotation, Quat::Identity());
}

}  // namespace
}  // namespace tessera
