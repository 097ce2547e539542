// A win reached the way a player reaches it, headless with the real scenes: from the menu
// through its camera, by the level select's preview or the menu's grid, the bot's taps to the
// end panel, its home button back to the menu; then the record on every screen that lists the
// level. The writer (the play scene) and the readers (the three screens) meet only in the store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bots/Autoplay.h"
#include "levels/LevelSets.h"
#include "menus/LevelChallengeNames.h"
#include "menus/LevelNames.h"
#include "menus/MenuNames.h"
#include "menus/QuickShowProc.h"
#include "menus/StoreKeys.h"
#include "menus/TimeText.h"
#include "platform/Camera.h"
#include "platform/Render.h"
#include "tests/play/PlayFixture.h"

namespace tessera {
namespace {

class RoundTripTest : public PlayFixture {
protected:
    void TearDown() override {
        engine().SetStore(nullptr);
        MenuScript::SelPage = MenuScript::SelPageMax = MenuScript::RunStep = 0;
        PlayFixture::TearDown();
    }

    GameObject* Obj(const std::string& path) {
        GameObject* o = engine().Find(path);
        EXPECT_TRUE(o) << path;
        return o;
    }
    // Runs frames until `scene` is the scene in play; its start has not run yet.
    bool StepInto(const char* scene) {
        return driver.StepUntil([&] { return engine().ActiveScene() == scene; }, 120);
    }
    // Taps the screen point where the camera of `cameraPath` shows `obj`'s centre.
    void TapThrough(const char* cameraPath, GameObject* obj) {
        ASSERT_TRUE(obj);
        Camera* cam = Obj(cameraPath)->GetComponent<Camera>();
        const Vec3 p = cam->WorldToScreenPoint(obj->Position(), engine().ScreenSize());
        driver.Tap({p.x, p.y});
    }
    // The menu's view settles, then a tap through its camera on `path`.
    void TapMenu(const std::string& path) {
        driver.Step(90);
        TapThrough(MenuPaths::kCamera, Obj(path));
        driver.Step(1);
    }
    std::string MenuCell(int i, const char* part = nullptr) {
        std::string p =
            std::string(MenuPaths::kCellsList) + "/" + MenuPaths::kCellPrefix + std::to_string(i);
        return part ? p + "/" + part : p;
    }
    // The bot plays the play scene that has just been loaded to its end panel.
    AutoplayResult PlayToTheEnd() {
        AutoPlayer bot(engine(),
                       [this](AutoPlayer::InputFrame f) { driver.backend().Queue(std::move(f)); });
        while (!bot.Finished()) {
            bot.BeforeFrame();
            driver.Step(1);
        }
        return bot.Result();
    }
};

TEST_F(RoundTripTest, AWinReachedFromTheMenuShowsOnEveryScreenThatListsItsLevel) {
    const struct {
        const LevelSet& set;
        int diff;
        bool challenge;
        const char* button;
    } cases[] = {
        {kEasySet, 0, false, MenuPaths::kPbEasy},
        {kHardSet, 1, false, MenuPaths::kPbHard},
        {kChallengeSet, 0, true, MenuPaths::kPbChallenge},
    };
    const std::string mainView =
        std::string(MenuPaths::kViewGroupPrefix) + MenuPaths::kMenuObjects + "/";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set.name);
        ResetPlayStatics();
        MemoryStore store;
        engine().SetStore(&store);
        driver.backend().screen = {540, 960};
        ASSERT_TRUE(driver.Load(PlayPaths::kMenu));
        driver.Step(1);

        // ---- the way in ----
        TapMenu(mainView + c.button);
        if (c.challenge) {
            TapMenu(MenuCell(0));
        } else {
            ASSERT_TRUE(StepInto(PlayPaths::kLevel));
            driver.Step(2);
            auto* preview = Obj(LevelNames::SlotName(1))->GetComponent<QuickShowProc>();
            ASSERT_TRUE(preview && preview->childCubeObj[0]);
            TapThrough(LevelNames::SlotName(1).c_str(), preview->childCubeObj[0].Get());
        }
        ASSERT_TRUE(StepInto(PlayPaths::kMainGame));
        EXPECT_EQ(MenuScript::SelChallengeMode, c.challenge ? 1 : 0);
        EXPECT_EQ(MenuScript::SelDiff, c.diff);
        EXPECT_EQ(MenuScript::SelLevel, 0);

        // ---- the level, and home ----
        const AutoplayResult r = PlayToTheEnd();
        ASSERT_TRUE(r.cleared) << r.why;
        driver.Step(60);
        TapButton(
            (std::string(PlayPaths::kFinalPanel) + "/Canvas/" + PlayPaths::kHomeButton).c_str());
        ASSERT_TRUE(StepInto(PlayPaths::kMenu));
        driver.Step(1);

        const StoreKeys::LevelRecordKeys keys = StoreKeys::ForLevel(c.challenge, c.diff, 0);
        const float time = store.GetFloat(keys.time);
        ASSERT_GE(time, 5.0f) << "a bot's win takes a person's time";
        EXPECT_EQ(store.GetInt(keys.count), 1);
        EXPECT_EQ(store.GetInt(StoreKeys::kRunAllCount), 1);

        // ---- the record where the level is listed ----
        if (!c.challenge) {
            TapMenu(mainView + c.button);
            ASSERT_TRUE(StepInto(PlayPaths::kLevel));
            driver.Step(1);
            EXPECT_EQ(
                Obj(LevelNames::CanvasPath(LevelNames::kTextMessage))->GetComponent<UIText>()->text,
                "Level: " + std::to_string(c.diff + 1) + "-1\nBest:" + TimeText(time) + "  Wins:1");
        } else {
            TapMenu(mainView + c.button);
            EXPECT_EQ(Obj(MenuCell(0, MenuPaths::kCellVal))->GetComponent<TextMesh>()->text,
                      TimeText(time));
            auto frame = [&](int i) {
                return Obj(MenuCell(i, MenuPaths::kCellFrame))
                    ->GetComponent<SpriteRenderer>()
                    ->sprite->path;
            };
            EXPECT_EQ(frame(0), MenuPaths::kCellWonSprite);
            EXPECT_EQ(frame(1), MenuPaths::kCellCurrentSprite) << "the next level opened";

            ASSERT_TRUE(driver.Load(PlayPaths::kLevelChallenge));
            driver.Step(10);
            const std::string cell = std::string(LevelChallengeNames::kCellPrefix) + "0/";
            EXPECT_EQ(Obj(cell + LevelChallengeNames::kScoreText)->GetComponent<UIText>()->text,
                      TimeText(time));
            EXPECT_EQ(Obj(cell + LevelChallengeNames::kWinsText)->GetComponent<UIText>()->text,
                      "(1)");
        }
        engine().SetStore(nullptr);
    }
}

}  // namespace
}  // namespace tessera
