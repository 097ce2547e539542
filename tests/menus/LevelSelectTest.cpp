// The level select "Level" headless, with the real assets: its pages, its level line, its
// preview (against the board's own placement), what it stores and where a tap goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "board/BoardNames.h"
#include "board/CubeName.h"
#include "board/LayoutDecoder.h"
#include "levels/LevelSets.h"
#include "menus/LevelNames.h"
#include "menus/LevelScript.h"
#include "menus/QuickShowProc.h"
#include "menus/StoreKeys.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "scenes/LevelSceneLayout.h"
#include "tests/play/PlayFixture.h"

namespace tessera {
namespace {

// Every test here loads the level select scene through OpenLevel, which caches the scene's script
// and preview. The helpers then read the canvas, aim taps and count tiles. Each OpenLevel
// refreshes both pointers, since they point into the scene just loaded. The store outlives a
// reload, so a second OpenLevel in one test sees what the first visit saved unless the test swaps
// the store.
class LevelSelectTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // This static survives from test to test. Zeroing it means a later 150 or 200 can only
        // have been set by the scene under test.
        MenuScript::SelPageMax = 0;
    }

    // Opens "Level" for easy (0) or hard (1) with "SelLevel" + d stored as `stored` (nothing
    // stored for -1), and runs its first frame.
    void OpenLevel(int diff, int stored = -1, Vec2 screen = {540, 960}) {
        // Set before the load, so the scene's first layout already uses this size.
        driver.backend().screen = screen;
        MenuScript::SelDiff = diff;
        // Negative values are not written. The default -1 therefore keeps whatever an earlier
        // visit saved, and a test that wants a negative value in the store has to write it
        // directly.
        if (stored >= 0) engine().Store().SetInt(StoreKeys::SelLevel(diff), stored);
        // ASSERT macros only compile in functions returning void, which is why the results go to
        // members instead of being returned.
        ASSERT_TRUE(driver.Load(PlayPaths::kLevel));
        script = engine().Find(LevelNames::kLevelScript)->GetComponent<LevelScript>();
        // The slot object carries both the preview component and the camera that looks at it, so
        // the camera is looked up under the same name elsewhere.
        preview = engine().Find(LevelNames::SlotName(1))->GetComponent<QuickShowProc>();
        ASSERT_TRUE(script && preview);
        driver.Step(1);
    }
    std::string Line() {
        return engine()
            .Find(LevelNames::CanvasPath(LevelNames::kTextMessage))
            ->GetComponent<UIText>()
            ->text;
    }
    // Computed from the current screen size on each call, so the result stays right after a resize
    // or after a test moves the button.
    ScreenRect ButtonRect(const LevelNames::Button& b) {
        return UI::ComputeRect(*engine().Find(LevelNames::CanvasPath(b.object)),
                               engine().ScreenSize());
    }
    void TapButtonOf(const LevelNames::Button& b) {
        const ScreenRect r = ButtonRect(b);
        driver.Tap({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    }
    // A screen point whose ray from the slot's camera meets a preview cube.
    Vec2 OnPreview() {
        Camera* cam = engine().Find(LevelNames::SlotName(1))->GetComponent<Camera>();
        // Entries can be empty, so the first one that still refers to a cube is used. Its centre
        // is projected to the screen and the depth is dropped.
        for (const Ref& cube : preview->childCubeObj)
            if (cube) {
                Vec3 s = cam->WorldToScreenPoint(cube->Position(), engine().ScreenSize());
                return {s.x, s.y};
            }
        ADD_FAILURE() << "no preview cube";
        return {};
    }
    // Decodes the level straight from the table, so the expected count does not come from the
    // preview being tested. The index n is zero-based and must lie inside the set.
    static int Tiles(int diff, int n) {
        const LevelTable& t = LevelSetOf(diff, 0).table;
        return LayoutDecoder::Decode(t[static_cast<size_t>(n)]).tiles;
    }

    LevelScript* script = nullptr;
    QuickShowProc* preview = nullptr;
};

TEST_F(LevelSelectTest, PageButtonsWrapForSingleStepsAndStopAtTheEndsForTwenty) {
    struct Case {
        int diff, from;
        const char* op;
        int want;
    };
    // Single steps wrap: 149 + 1 gives 0 in the easy set and 0 - 1 gives 199 in the hard one.
    // Steps of twenty clamp: 130 + 20 = 150 stops at 149, and 19 - 20 = -1 stops at 0. The starts
    // at 20, 120 and 179 land exactly on their target without clamping.
    const Case cases[] = {
        {0, 149, LevelNames::kOpRight, 0},       {0, 0, LevelNames::kOpLeft, 149},
        {0, 5, LevelNames::kOpRight, 6},         {0, 5, LevelNames::kOpLeft, 4},
        {0, 120, LevelNames::kOpFastRight, 140}, {0, 130, LevelNames::kOpFastRight, 149},
        {0, 140, LevelNames::kOpFastRight, 149}, {0, 19, LevelNames::kOpFastLeft, 0},
        {0, 20, LevelNames::kOpFastLeft, 0},     {0, 35, LevelNames::kOpFastLeft, 15},
        {1, 199, LevelNames::kOpRight, 0},       {1, 0, LevelNames::kOpLeft, 199},
        {1, 179, LevelNames::kOpFastRight, 199}, {1, 150, LevelNames::kOpFastRight, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.diff) + " " + c.op + " from " + std::to_string(c.from));
        OpenLevel(c.diff, c.from);
        EXPECT_EQ(MenuScript::SelPageMax, c.diff ? 200 : 150);
        EXPECT_EQ(script->SelPage, c.from);
        // Taken after the first frame, so the build made on opening is already counted and the
        // press must add exactly one.
        const int builds = preview->BuildCount();
        // Sends the button's message by name, which tests the handler without depending on where
        // the button sits on the screen.
        engine().SendMessage(script->Owner(), c.op);
        EXPECT_EQ(script->SelPage, c.want);
        EXPECT_EQ(preview->BuildCount(), builds + 1) << "rebuilt within the press";
        driver.Step(1);
        EXPECT_EQ(preview->CubeCount(), Tiles(c.diff, c.want));
        // Pages count from zero but are shown from one: hard page 199 reads "Level: 2-200".
        EXPECT_EQ(Line(),
                  "Level: " + std::to_string(c.diff + 1) + "-" + std::to_string(c.want + 1));
    }
}

// The cool-down is shared between buttons. The first press goes from 10 to 11, then a second
// right, which would give 12, and a home press are both ignored because they come in the same
// frame.
TEST_F(LevelSelectTest, APressDuringTheCoolDownOfAnyButtonIsDropped) {
    OpenLevel(0, 10);
    engine().SendMessage(script->Owner(), LevelNames::kOpRight);
    engine().SendMessage(script->Owner(), LevelNames::kOpRight);
    engine().SendMessage(script->Owner(), LevelNames::kOpHome);
    EXPECT_EQ(script->SelPage, 11);
    driver.Step(7);  // 0.1 s and a frame
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kLevel) << "home was dropped";
    engine().SendMessage(script->Owner(), LevelNames::kOpLeft);
    // Going from 11 back to 10 shows that presses are accepted again once the short cool-down has
    // run out.
    EXPECT_EQ(script->SelPage, 10);

    // Random holds every button for 0.7 s; it may pick the level shown.
    driver.Step(7);
    engine().SendMessage(script->Owner(), LevelNames::kOpReshuffle);
    // The pick is random, so it is read back at once and used as the reference. The right press
    // that follows must leave it unchanged, and otherwise only its range can be checked.
    const int picked = script->SelPage;
    engine().SendMessage(script->Owner(), LevelNames::kOpRight);
    EXPECT_EQ(script->SelPage, picked);
    EXPECT_GE(picked, 0);
    EXPECT_LT(picked, 150);
}

TEST_F(LevelSelectTest, TheLevelLineShowsTheBestTimeAndWinsOnlyForATimeOfFiveSecondsOrMore) {
    struct Case {
        int diff, n;
        float time;
        int count;
        const char* want;
    };
    // The record appears from exactly 5 seconds up; 4.999 hides it even with four wins. Seconds
    // are cut, not rounded, so 65.9 reads 01:05. Minutes never roll into hours: 3725 = 62 * 60 + 5
    // reads 62:05. A negative win count is shown as 0.
    const Case cases[] = {
        {0, 6, 0, 0, "Level: 1-7"},
        {0, 6, 3.0f, 4, "Level: 1-7"},
        {0, 6, 4.999f, 4, "Level: 1-7"},
        {0, 6, 5.0f, 1, "Level: 1-7\nBest:00:05  Wins:1"},
        {0, 0, 65.9f, 3, "Level: 1-1\nBest:01:05  Wins:3"},
        {0, 149, 3725, 1500, "Level: 1-150\nBest:62:05  Wins:1500"},
        {1, 12, 125.4f, 2, "Level: 2-13\nBest:02:05  Wins:2"},
        {1, 12, 59.9996f, 2, "Level: 2-13\nBest:01:00  Wins:2"},  // rounded to the ms first
        {1, 12, 80, -4, "Level: 2-13\nBest:01:20  Wins:0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        engine().SetStore(nullptr);
        MemoryStore store;
        engine().SetStore(&store);
        // Both records go in before the scene opens, because the line is checked as it stands
        // after the first frame.
        store.SetFloat(StoreKeys::RecordTime(c.diff, c.n), c.time);
        store.SetInt(StoreKeys::RecordCount(c.diff, c.n), c.count);
        OpenLevel(c.diff, c.n);
        EXPECT_EQ(Line(), c.want);
        EXPECT_EQ(MenuScript::RecordRunMax, 500);
        // The store is a local of this loop pass, so the engine has to let go of it before it is
        // destroyed.
        engine().SetStore(nullptr);
    }
}

TEST_F(LevelSelectTest, AStoredLevelOutsideTheSetOpensTheFirstLevel) {
    // The easy set runs from 0 to 149, so 150 is the first value past the end; -3 covers the other
    // side.
    for (int stored : {150, 9999, -3}) {
        SCOPED_TRACE(stored);
        // Written here because OpenLevel skips negative values. The call below then leaves the key
        // alone.
        engine().Store().SetInt(StoreKeys::SelLevel(0), stored);
        OpenLevel(0);
        EXPECT_EQ(script->SelPage, 0);
        EXPECT_EQ(Line(), "Level: 1-1");
        EXPECT_EQ(preview->CubeCount(), Tiles(0, 0));
        EXPECT_EQ(engine().Store().GetInt(StoreKeys::SelLevel(0)), stored) << "left as stored";
    }
}

// The preview of easy level 0 against the board's own build of the same level: one cube per
// tile, at the board's grid point, with the board's model and rotation.
TEST_F(LevelSelectTest, ThePreviewPlacesEveryTileWhereTheBoardPlacesIt) {
    Open(0, 0);
    driver.Tap({270, 480});
    // The board is not ready right after the tap, so the test waits until cards are counted before
    // reading any cell.
    ASSERT_TRUE(driver.StepUntil([&] { return MakeCube::CardAmount > 0; }, 10));
    using Placement = std::tuple<int, int, int, const void*, int, int, int>;
    // Rounds to thousandths and stores integers, so tiny float differences vanish and the tuples
    // can be sorted and compared exactly: 1.2344 becomes 1234. Models are compared by pointer, so
    // both sides must hold the same loaded resource.
    auto key = [](Vec3 p, const void* model, Vec3 r) {
        auto q = [](float v) { return static_cast<int>(std::lround(v * 1000)); };
        return Placement{q(p.x), q(p.y), q(p.z), model, q(r.x), q(r.y), q(r.z)};
    };
    std::vector<Placement> built;
    for (int x = 0; x < MakeCube::DefMaxX; ++x)
        for (int y = 0; y < MakeCube::DefMaxY; ++y)
            for (int z = 0; z < MakeCube::DefMaxZ; ++z) {
                const CCells& cell = this->board->Cells(x, y, z);
                // An Idx below 1 marks a grid cell without a tile.
                if (cell.Idx < 1) continue;
                const auto model =
                    Resources::Load(BoardNames::ModelPath(MakeCube::GetNewCubeName(cell.Shape)));
                built.push_back(key(cell.OrgPos, model.get(), cell.OrgRot));
            }
    // Copied before ResetPlayStatics clears the board's counters, since the preview is compared
    // with it afterwards.
    const int tiles = MakeCube::CardDefAmount;
    ASSERT_EQ(static_cast<int>(built.size()), tiles);

    // Puts the board's static count back to 0, so the check after OpenLevel would notice a preview
    // that wrote to it.
    ResetPlayStatics();
    OpenLevel(0, 0);
    EXPECT_EQ(preview->CardDefAmount, tiles);
    EXPECT_EQ(MakeCube::CardDefAmount, 0) << "the board's count is not the preview's";
    std::vector<Placement> shown;
    GameObject* root = engine().Find(LevelNames::kPreviewRoot);
    EXPECT_EQ(root->Position(), QuickShowProc::kRootPosition);
    for (const Ref& cube : preview->childCubeObj) {
        if (!cube) continue;
        EXPECT_EQ(cube->parent(), root);
        EXPECT_FALSE(CubeName::Parse(cube->name)) << "a preview cube is no board cube";
        const auto* mr = cube->GetComponent<MeshRenderer>();
        ASSERT_TRUE(mr);
        for (const auto& m : mr->sharedMaterials) EXPECT_FALSE(m) << "no face on a preview";
        ASSERT_TRUE(cube->GetComponent<BoxCollider>()) << "taps need the colliders";
        shown.push_back(key(cube->Position(), mr->model.get(), cube->LocalEulerAngles()));
    }
    // Euler angles come back normalised; compare the board's by the same route.
    for (Placement& b : built) {
        // Undoes the scaling by 1000, then goes through a quaternion and back. A board angle of
        // -90 and a cube's 270 are the same rotation but would differ as integers.
        const Vec3 e = Quat::Euler(std::get<4>(b) / 1000.0f, std::get<5>(b) / 1000.0f,
                                   std::get<6>(b) / 1000.0f)
                           .EulerAngles();
        b = key({std::get<0>(b) / 1000.0f, std::get<1>(b) / 1000.0f, std::get<2>(b) / 1000.0f},
                std::get<3>(b), e);
    }
    // The grid scan and the preview's cube list need not run in the same order, so both are sorted
    // and compared as sets that keep duplicates.
    std::sort(built.begin(), built.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, built);
}

TEST_F(LevelSelectTest, AHardPreviewTakesTheHardTableAndStandsHigher) {
    OpenLevel(1, 120);
    EXPECT_EQ(preview->CubeCount(), Tiles(1, 120));
    EXPECT_EQ(engine().Find(LevelNames::kPreviewRoot)->Position(),
              QuickShowProc::kRootPositionHard);
    EXPECT_EQ(preview->DefMaxX, 10);
    EXPECT_EQ(preview->DefMaxZ, 10);
}

TEST_F(LevelSelectTest, RemoveCubeTwiceRemovesThePreviewOnceAndCreateLevelMinusOneBuildsNothing) {
    OpenLevel(0, 0);
    const int cubes = preview->CubeCount();
    ASSERT_GT(cubes, 0);
    // Counted while the preview stands, so later totals can be worked out exactly: this number
    // less the cubes, plus those of a new level. Any leaked or extra object shows up as a
    // difference.
    const size_t objects = engine().ObjectCount();
    GameObject* slot = engine().Find(LevelNames::SlotName(1));
    EXPECT_TRUE(engine().SendMessage(slot, LevelNames::kRemoveCube, 0));
    // The second call finds nothing to remove but must still be accepted, and the object total
    // must not drop again.
    EXPECT_TRUE(engine().SendMessage(slot, LevelNames::kRemoveCube, 0));
    driver.Step(1);
    EXPECT_EQ(preview->CubeCount(), 0);
    EXPECT_EQ(engine().ObjectCount(), objects - static_cast<size_t>(cubes));
    engine().SendMessage(slot, LevelNames::kCreateLevel, -1);
    driver.Step(1);
    EXPECT_EQ(engine().ObjectCount(), objects - static_cast<size_t>(cubes));

    // A level outside the set, and a build over a standing preview, leave nothing behind.
    LogCapture log;
    engine().SendMessage(slot, LevelNames::kCreateLevel, 150);
    EXPECT_TRUE(log.Contains("outside the easy set"));
    engine().SendMessage(slot, LevelNames::kCreateLevel, 3);
    // Two builds with no removal between them: the second must replace the first, so only one set
    // of level 3's cubes may remain.
    engine().SendMessage(slot, LevelNames::kCreateLevel, 3);
    driver.Step(1);
    EXPECT_EQ(preview->CubeCount(), Tiles(0, 3));
    EXPECT_EQ(engine().ObjectCount(),
              objects - static_cast<size_t>(cubes) + static_cast<size_t>(Tiles(0, 3)));
}

// What each way out stores and hands to the play scene.
TEST_F(LevelSelectTest, StartingALevelOrGoingHomeStoresTheLevelAndEscapeStoresNothing) {
    enum class Way { Tap, Home, Escape };
    struct Case {
        const char* what;
        int diff;
        Way way;
        const char* scene;
        bool stores, interstitial;
    };
    const Case cases[] = {
        {"tap on the preview", 1, Way::Tap, PlayPaths::kMainGame, true, true},
        {"home", 0, Way::Home, PlayPaths::kMenu, true, false},
        {"Escape", 0, Way::Escape, PlayPaths::kMenu, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the challenge flag is set below, so that the reset cannot wipe the leftover
        // value the test depends on.
        ResetPlayStatics();
        engine().SetStore(nullptr);
        MemoryStore store;
        engine().SetStore(&store);
        MenuScript::SelChallengeMode = 1;  // left over from a challenge level
        OpenLevel(c.diff, 7);
        engine().SendMessage(script->Owner(), LevelNames::kOpRight);
        // Waits out the cool-down of the right press, since a home tap during it would be dropped.
        driver.Step(8);
        ASSERT_EQ(script->SelPage, 8);
        // Puts the old value back after the page turn. An 8 found later can then only have been
        // written on the way out, and a 7 means that nothing was stored.
        store.SetInt(StoreKeys::SelLevel(c.diff), 7);
        if (c.way == Way::Tap) driver.Tap(OnPreview());
        if (c.way == Way::Home) TapButtonOf(LevelNames::kHome);
        if (c.way == Way::Escape) driver.Press(Key::Escape);
        driver.Step(1);  // the scene loads at the end of this frame, before its own start
        EXPECT_EQ(engine().ActiveScene(), c.scene);
        EXPECT_EQ(store.GetInt(StoreKeys::SelLevel(c.diff)), c.stores ? 8 : 7);
        // The other difficulty has its own key, which must not be created by leaving this one.
        EXPECT_FALSE(store.HasKey(StoreKeys::SelLevel(1 - c.diff)));
        EXPECT_EQ(StartScript::InterstitialShowFlag, c.interstitial);
        // Made into a string so that the text is compared and not the two pointers.
        if (std::string(c.scene) == PlayPaths::kMainGame) {
            EXPECT_EQ(MenuScript::SelLevel, 8);
            EXPECT_EQ(MenuScript::SelDiff, c.diff);
            EXPECT_EQ(MenuScript::SelChallengeMode, 0);
            EXPECT_EQ(MenuScript::RecordRunMax, 500);
        } else {
            EXPECT_FLOAT_EQ(CameraClipGuard::closestDistance1, 10);
        }
        engine().SetStore(nullptr);
    }
}

TEST_F(LevelSelectTest, TheRandomButtonStartsTheLevelItPickedAndStoresIt) {
    OpenLevel(0, 3);
    TapButtonOf(LevelNames::kRandom);
    driver.Step(2);  // the load, then the play scene's start
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMainGame);
    EXPECT_TRUE(StartScript::InterstitialShowFlag);
    // The pick cannot be known in advance, so the test checks that the store, the menu's static
    // and the running play scene all agree on one level.
    EXPECT_EQ(engine().Store().GetInt(StoreKeys::SelLevel(0)), MenuScript::SelLevel);
    EXPECT_EQ(engine().Find(PlayPaths::kPlayScript)->GetComponent<PlayScript>()->SelLevel,
              MenuScript::SelLevel);
}

// Taps through the slot camera's ray: the preview starts the level, a button does only its own
// work even where the preview lies behind it, and a tap on nothing does nothing.
TEST_F(LevelSelectTest, ATapStartsTheLevelOnlyWhereItMeetsThePreviewAndNoButton) {
    for (Vec2 screen : {Vec2{540, 960}, Vec2{1280, 720}}) {
        SCOPED_TRACE(screen.x);
        OpenLevel(0, 42, screen);
        driver.Tap({4, screen.y * 0.5f + 2});  // beside every button, far from the preview
        driver.Step(2);
        EXPECT_EQ(engine().ActiveScene(), PlayPaths::kLevel);

        TapButtonOf(LevelNames::kRight);
        driver.Step(8);
        EXPECT_EQ(script->SelPage, 43);
        EXPECT_EQ(engine().ActiveScene(), PlayPaths::kLevel);

        // The home button moved over the preview takes the press alone.
        const Vec2 on = OnPreview();
        auto* rect =
            engine().Find(LevelNames::CanvasPath(LevelNames::kHome.object))->GetComponent<UIRect>();
        // With both anchors in the corner, the anchored position is measured from the screen's
        // origin, like the tap point.
        rect->anchorMin = rect->anchorMax = {0, 0};
        // Converts pixels to canvas units: at a scale factor of 2, a point 300 pixels across is
        // 150 units.
        rect->anchoredPosition = on * (1 / UI::ScaleFactor(screen));
        driver.Tap(on);
        driver.Step(2);
        EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMenu);

        // Nothing is written here, so the page comes from what the home press saved: 42 plus the
        // one step right.
        OpenLevel(0, -1, screen);
        EXPECT_EQ(script->SelPage, 43);
        LogCapture log;
        driver.Tap(OnPreview());
        driver.Step(1);
        EXPECT_TRUE(log.Contains("CheckObjRay 43 0"));
        EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMainGame);
        EXPECT_EQ(MenuScript::SelLevel, 43);
    }
}

// A phone reports a finger, not a mouse button: the finger alone starts the level.
TEST_F(LevelSelectTest, AFingerOnThePreviewStartsTheLevelWithoutAMousePress) {
    OpenLevel(1, 17);
    const Vec2 on = OnPreview();
    // Each queued change belongs to one frame: the finger goes down in the first and lifts in the
    // second. The second edits the touch left by the first, so their order matters.
    driver.backend().Queue([on](InputState& in) {
        in.touches.push_back({0, on, {}, TouchPhase::Began});
    });
    driver.backend().Queue([](InputState& in) {
        for (Touch& t : in.touches) t.phase = TouchPhase::Ended;
    });
    driver.Step(1);
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kLevel) << "a press starts nothing until it ends";
    driver.Step(1);  // the finger lifts
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMainGame);
    EXPECT_EQ(MenuScript::SelLevel, 17);
}

// A drag on the preview turns it and starts nothing; a press that stays within a few pixels
// of where it went down is still a tap.
TEST_F(LevelSelectTest, ADragOnThePreviewTurnsItAndOnlyATapStartsTheLevel) {
    const struct {
        float dx;  // pixels the press moves before it ends
        // Moves of 0 and 6 pixels still count as taps, while 160 in either direction is a drag.
        bool starts;
    } cases[] = {{0, true}, {6, true}, {-160, false}, {160, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        OpenLevel(0, 5);
        auto* rig = engine().Find(LevelNames::kCamRig)->GetComponent<OrbitCameraRig>();
        const Vec2 on = OnPreview();
        const float before = rig->LookAngle();
        driver.Drag(on, on + Vec2{c.dx, 0}, 20);
        // Runs a few frames beyond the 20 given to the drag, so the release has been handled
        // before the scene is checked.
        driver.Step(23);
        EXPECT_EQ(engine().ActiveScene(), c.starts ? PlayPaths::kMainGame : PlayPaths::kLevel);
        // Once the play scene has loaded, the rig belongs to a scene that is gone and must not be
        // read.
        if (c.starts) continue;
        // The steady turn of 23 frames is far less than the drag's.
        const float steady = LevelScript::kTurnInput * 23 * rig->TurnSpeed;
        const float turned = rig->LookAngle() - before;
        EXPECT_GT(std::abs(turned), 4 * steady) << turned;
        EXPECT_EQ(turned > 0, c.dx > 0) << "the preview follows the hand";
        // Further frames make sure that the finished drag does not start the level late.
        driver.Step(30);
        EXPECT_EQ(engine().ActiveScene(), PlayPaths::kLevel);
    }
}

// The steady turn keeps its pace whatever the display's frame rate; the view keeps its tilt and
// distance around the preview.
TEST_F(LevelSelectTest, ThePreviewTurnsAtOnePaceWhateverTheFrameRate) {
    for (int hz : {60, 144, 30}) {
        SCOPED_TRACE(hz);
        driver.backend().frameSeconds = 1.0f / static_cast<float>(hz);
        OpenLevel(0, 0);
        auto* rig = engine().Find(LevelNames::kCamRig)->GetComponent<OrbitCameraRig>();
        const float start = rig->LookAngle();
        // Two seconds at any rate: 120 frames at 60 Hz, 288 at 144 and 60 at 30. The angle turned
        // must therefore be the same each time.
        driver.Step(2 * hz);
        // The turn input is an amount per frame at kInputFrameRate, so multiplying by that rate
        // gives the turn per second.
        const float perSecond =
            LevelScript::kTurnInput * LevelScript::kInputFrameRate * rig->TurnSpeed;
        // The tolerance is 2% of one second's turn, which is 1% of the two seconds measured.
        EXPECT_NEAR(rig->LookAngle() - start, 2 * perSecond, 0.02f * perSecond);
        EXPECT_FLOAT_EQ(rig->TiltAngle(), rig->TiltMax);
        GameObject* cam = engine().Find(LevelNames::SlotName(1));
        // The small allowance absorbs float rounding in the length.
        EXPECT_GE(cam->localPosition.Length(), LevelScript::kViewDistance - 1e-4f);
    }
}

// Portrait and landscape, and a resize between them: every button on the screen, none over
// another or over the preview's room, and the whole preview inside the screen.
TEST_F(LevelSelectTest, TheScreenFollowsPortraitLandscapeAndAResize) {
    OpenLevel(1, 150);
    for (Vec2 screen : {Vec2{540, 960}, Vec2{1280, 720}, Vec2{1080, 1920}, Vec2{800, 800}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        // The scene is not loaded again, so the layout has to notice the new size by itself within
        // the next frame.
        driver.backend().screen = screen;
        driver.Step(1);
        std::vector<ScreenRect> rects;
        for (const LevelNames::Button& b : LevelNames::kButtons) rects.push_back(ButtonRect(b));
        // The level line joins the buttons as the last entry and goes through the same checks.
        rects.push_back(UI::ComputeRect(
            *engine().Find(LevelNames::CanvasPath(LevelNames::kTextMessage)), screen));
        const Vec2 room = LevelSceneLayout::PreviewRoom(screen);
        // The room is centred on the screen: a room 400 wide on a 540 screen would start at 70.
        const ScreenRect previewRoom{(screen.x - room.x) / 2, (screen.y - room.y) / 2, room.x,
                                     room.y};
        auto overlap = [](const ScreenRect& a, const ScreenRect& b) {
            // Strict comparisons let rectangles share an edge: one from 0 to 100 does not overlap
            // one starting at 100.
            return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        };
        for (size_t i = 0; i < rects.size(); ++i) {
            const ScreenRect& r = rects[i];
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= screen.x && r.y + r.h <= screen.y)
                << i;
            // A rectangle collapsed to nothing would pass the overlap checks, so a minimum width
            // is required as well.
            EXPECT_GT(r.w, 20);
            EXPECT_FALSE(overlap(r, previewRoom)) << i;
            for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(overlap(r, rects[j])) << i;
        }
        Camera* cam = engine().Find(LevelNames::SlotName(1))->GetComponent<Camera>();
        for (const Ref& cube : preview->childCubeObj) {
            if (!cube) continue;
            // Each cube's centre is projected with the size just set, so camera and layout are
            // judged against the same screen.
            const Vec3 s = cam->WorldToScreenPoint(cube->Position(), screen);
            EXPECT_TRUE(previewRoom.Contains({s.x, s.y})) << s.x << "," << s.y;
        }
    }
}

}  // namespace
}  // namespace tessera
