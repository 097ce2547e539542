// The pause panel: the HUD's pause button or the back key opens it, the level stands still
// under it, and its buttons resume, restart or leave without writing a record.
#include <gtest/gtest.h>

#include <string>

#include "board/CubeName.h"
#include "menus/StoreKeys.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "tests/play/PlayFixture.h"

namespace tessera {
namespace {

using PauseTest = PlayFixture;

// Asks for the whole chain of parents to be active, so an object under a hidden parent counts as
// hidden, and so does one that is not found.
bool Shown(Engine& e, const char* path) {
    GameObject* o = e.Find(path);
    return o && o->activeInHierarchy();
}

std::string Clock(Engine& e) {
    return e.Find(PlayPaths::kTimeText)->GetComponent<UIText>()->text;
}

// Runs all eight mixes of two screens, two ways to open and two ways to close, each on a newly
// opened level.
TEST_F(PauseTest, TheButtonOrTheBackKeyStopsTheClockAndHidesTheBoardUntilResumed) {
    enum class Way { Button, Key };
    for (Vec2 screen : {Vec2{540, 960}, Vec2{1280, 720}})
        for (Way open : {Way::Button, Way::Key})
            for (Way close : {Way::Button, Way::Key}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + " open " +
                             std::to_string(static_cast<int>(open)) + " close " +
                             std::to_string(static_cast<int>(close)));
                Open(0, 0, screen);
                StartPlay();
                driver.Step(200);  // past a few seconds of the clock
                if (open == Way::Button)
                    TapButton(PlayPaths::kPauseButton);
                else
                    driver.Press(Key::Escape);
                // Input takes effect only as frames run, so the checks wait for two of them.
                driver.Step(2);
                ASSERT_TRUE(play->PauseFlag);
                EXPECT_TRUE(Shown(engine(), PlayPaths::kPausePanel));
                EXPECT_FALSE(Shown(engine(), PlayPaths::kBoardRoot));
                // The readings are taken once the pause holds; whatever moves after this point has
                // leaked through the pause.
                const std::string clock = Clock(engine());
                const float time = engine().time.time;
                const float busy = MakeCube::BusyTime;
                // A tap where the board was (below the card), and a long wait: nothing moves.
                driver.Tap({screen.x * 0.5f, screen.y * 0.2f});
                // Five seconds of frames, long enough for a running clock to change its text,
                // which counts whole seconds.
                driver.Step(60 * 5);
                EXPECT_EQ(Clock(engine()), clock);
                // Compared exactly: the engine's own time must stand still, not just the text
                // drawn from it.
                EXPECT_EQ(engine().time.time, time);
                EXPECT_EQ(MakeCube::BusyTime, busy);
                // The tap on the hidden board must not have picked a cube.
                EXPECT_EQ(MakeCube::SeledCount, 0);
                EXPECT_TRUE(play->PauseFlag);

                if (close == Way::Button)
                    TapButton(PlayPaths::kPauseResumePath);
                else
                    driver.Press(Key::Escape);
                driver.Step(2);
                EXPECT_FALSE(play->PauseFlag);
                EXPECT_FALSE(Shown(engine(), PlayPaths::kPausePanel));
                EXPECT_TRUE(Shown(engine(), PlayPaths::kBoardRoot));
                EXPECT_EQ(engine().time.timeScale, 1);
                // Two seconds, so that the text must change even if the pause came just after a
                // full second.
                driver.Step(120);
                EXPECT_NE(Clock(engine()), clock) << "the clock runs on from where it stood";
                EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMainGame);
            }
}

// Both buttons must load a scene, set time running again and leave the store untouched, although
// the level has been played past the 5 s a record needs.
TEST_F(PauseTest, RestartAndHomeLeaveAsTheEndPanelsButtonsDoAndWriteNoRecord) {
    const struct {
        const char* button;
        const char* scene;
        bool bannerReload;
    } cases[] = {{PlayPaths::kPauseRestartPath, PlayPaths::kMainGame, false},
                 {PlayPaths::kPauseHomePath, PlayPaths::kMenu, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Open(0, 2);
        StartPlay();
        driver.Step(400);  // long enough for a recorded win
        // Restart ends in the scene it began in, so only the count of loads shows that anything
        // happened.
        const int loads = engine().SceneLoads();
        TapButton(PlayPaths::kPauseButton);
        driver.Step(2);
        ASSERT_TRUE(play->PauseFlag);
        // Cleared just before the tap, so that a flag found set afterwards was raised by leaving
        // the level.
        StartScript::InterstitialShowFlag = StartScript::BannerViewReloadFlag = false;
        TapButton(c.button);
        driver.Step(2);
        EXPECT_EQ(engine().SceneLoads(), loads + 1);
        EXPECT_EQ(engine().ActiveScene(), c.scene);
        // The pause stops time, and the next scene would stand still if the scale were not put
        // back.
        EXPECT_EQ(engine().time.timeScale, 1);
        EXPECT_TRUE(StartScript::InterstitialShowFlag);
        EXPECT_EQ(StartScript::BannerViewReloadFlag, c.bannerReload);
        const StoreKeys::LevelRecordKeys keys = StoreKeys::ForLevel(false, 0, 2);
        // This level was never won here, so a count or time other than 0 would have been written
        // by the button.
        EXPECT_EQ(engine().Store().GetInt(keys.count), 0);
        EXPECT_EQ(engine().Store().GetFloat(keys.time), 0);
        EXPECT_EQ(engine().Store().GetInt(StoreKeys::kRunAllCount), 0);
    }
}

TEST_F(PauseTest, APressOnThePauseButtonIsForTheButtonAlone) {
    // Before the level starts: the press opens the panel and does not start the level.
    Open(0, 0);
    TapButton(PlayPaths::kPauseButton);
    driver.Step(2);
    EXPECT_TRUE(play->PauseFlag);
    EXPECT_FALSE(play->TapStartFlag);
    driver.Press(Key::Escape);
    driver.Step(30);
    EXPECT_FALSE(play->PauseFlag);
    EXPECT_EQ(play->RunStep, 1001) << "still waiting for the tap that starts the level";

    // In play: a cube under the button is not picked.
    StartPlay();
    driver.Step(30);
    GameObject* button = engine().Find(PlayPaths::kPauseButton);
    const ScreenRect r = UI::ComputeRect(*button, engine().ScreenSize());
    // Forgets any earlier hit, so that one found below could come only from this press.
    play->_rayhit.reset();
    TapButton(PlayPaths::kPauseButton);
    driver.Step(2);
    EXPECT_TRUE(play->PauseFlag);
    EXPECT_FALSE(play->_rayhit) << "no ray was cast through " << r.x << " " << r.y;
}

TEST_F(PauseTest, AnEndedLevelHasNoPauseAndTheBackKeyOnItsPanelGoesHome) {
    Open(0, 0);
    StartPlay();
    // Forces the win; the first frame after it moves to step 10000 and the second runs that step.
    MakeCube::FinalFlag = true;
    driver.Step(1);  // the win frame
    driver.Press(Key::Escape);
    driver.Step(1);  // step 10000 writes the records; the key is not taken before that
    EXPECT_FALSE(play->PauseFlag);
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMainGame);
    // Calls the handler directly, without the button, to show that the handler itself refuses to
    // pause an ended level.
    play->OnButtonPause();
    EXPECT_FALSE(play->PauseFlag);
    // Lets the end move on past step 10000, after which the back key is taken.
    driver.Step(10);
    driver.Press(Key::Escape);
    driver.Step(2);
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMenu);
}

}  // namespace
}  // namespace tessera
