// The adverts along a player's road through the real scenes, on the house service: a banner in
// the menu, the interstitial when a level starts, which holds the play scene's time until it is
// closed, and none of it with the adverts off.
#include <gtest/gtest.h>

#include "board/MakeCube.h"
#include "menus/LevelScript.h"
#include "platform/UI.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "scenes/StartScene.h"
#include "tests/shell/ShellFixture.h"

namespace tessera {
namespace {

constexpr const char* kQuickStart = "StartQuickAdverts";

class AdvertRoadTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        StartScript::Launch.houseService = true;
        // The start scene as shipped, with the service's delays and failures taken out.
        Engine::RegisterScene(kQuickStart, [](Engine& e) {
            BuildStartScene(e);
            auto* s = e.Find(StartNames::kStartObject)->GetComponent<StartScript>();
            s->HouseOptions.initMilliseconds = 0;
            s->HouseOptions.minLoadMilliseconds = s->HouseOptions.maxLoadMilliseconds = 0;
            s->HouseOptions.failPercent = 0;
            s->HouseOptions.interstitialGapSeconds = 0;  // a card at every chance
        });
    }

    // Frames until the service's reports have come back to the main thread.
    void Settle(int rounds = 4) {
        for (int i = 0; i < rounds; ++i) {
            if (HouseAds* h = start->House()) {
                ASSERT_TRUE(h->WaitIdle());
            }
            driver.Step();
        }
    }

    // From the menu to a random level of the level select, as its button does.
    void StartALevel() {
        engine().LoadScene(PlayPaths::kLevel);
        driver.Step(3);  // past the screen's lock-out after it starts
        LevelScript* level = nullptr;
        for (GameObject* o : engine().Objects())
            if (auto* l = o->GetComponent<LevelScript>()) level = l;
        ASSERT_TRUE(level);
        level->OnButtoReshuffle();
        driver.Step(3);  // the play scene loads, then one advert action a frame
        ASSERT_EQ(engine().ActiveScene(), PlayPaths::kMainGame);
    }
};

TEST_F(AdvertRoadTest, TheMenuShowsABannerAndALevelStartsUnderAnInterstitialThatHoldsItsTime) {
    ASSERT_TRUE(driver.Load(kQuickStart));
    start = engine().Find(StartNames::kStartObject)->GetComponent<StartScript>();
    driver.backend().frameSeconds = 0.5f;
    driver.Step(3);
    ASSERT_EQ(engine().ActiveScene(), StartNames::kMenuScene);
    driver.backend().frameSeconds = 1 / 60.0f;
    Settle();
    HouseAds* house = start->House();
    ASSERT_TRUE(house);
    EXPECT_TRUE(house->BannerView());
    ASSERT_TRUE(StartScript::interstitialAd && StartScript::interstitialAd->IsLoaded());

    StartALevel();
    ASSERT_TRUE(house->InterstitialView());
    driver.Step(2);
    EXPECT_FALSE(house->BannerView());  // the play scene closed it
    const float held = engine().time.time;
    driver.Step(60);
    EXPECT_EQ(engine().time.time, held);
    EXPECT_EQ(engine().ActiveScene(), PlayPaths::kMainGame);

    house->CloseInterstitial();
    driver.Step(30);
    EXPECT_FALSE(house->InterstitialView());
    EXPECT_GT(engine().time.time, held);
    Settle();
    // The show asked for the next interstitial.
    EXPECT_TRUE(StartScript::interstitialAd && StartScript::interstitialAd->IsLoaded());

    // The level is won: the banner comes back beside the end panel's buttons, never over them.
    auto* play = engine().Find(PlayPaths::kPlayScript)->GetComponent<PlayScript>();
    driver.Tap({270, 480});
    ASSERT_TRUE(driver.StepUntil([&] { return play->StartRunFlag; }, 60 * 8));
    MakeCube::FinalFlag = true;
    driver.Step(3);
    Settle();
    GameObject* banner = house->BannerView();
    ASSERT_TRUE(banner);
    const Vec2 screen = engine().ScreenSize();
    const ScreenRect b = UI::ComputeRect(*banner, screen);
    int buttons = 0;
    for (GameObject* o : engine().Objects()) {
        if (!o->GetComponent<UIButton>() || !o->activeInHierarchy()) continue;
        ++buttons;
        const ScreenRect u = UI::ComputeRect(*o, screen);
        EXPECT_TRUE(b.x + b.w <= u.x + 0.5f || u.x + u.w <= b.x + 0.5f || b.y + b.h <= u.y + 0.5f ||
                    u.y + u.h <= b.y + 0.5f)
            << o->name;
    }
    EXPECT_GE(buttons, 3);  // next, play again and home at least

    // Home: the interstitial first, then the menu asks for a banner of its own.
    play->OnButtonHome();
    driver.Step(2);
    EXPECT_EQ(engine().ActiveScene(), StartNames::kMenuScene);
    EXPECT_TRUE(house->InterstitialView());
    // Escape (a phone's back key) closes the card; the menu under it, which quits on Escape,
    // does not see it.
    driver.Press(Key::Escape);
    driver.Step(2);
    EXPECT_FALSE(house->InterstitialView());
    EXPECT_FALSE(driver.backend().QuitRequested());
    driver.Press(Key::Escape);
    driver.Step(2);
    EXPECT_TRUE(driver.backend().QuitRequested());
}

// The shipped rhythm: a card is ready only after three minutes of levels played since the run
// began or since the last card, so the first level starts without one and most leave without.
TEST_F(AdvertRoadTest, AnInterstitialComesAtMostOnceEveryThreeMinutesOfPlayAndNoneBeforeALevel) {
    Engine::RegisterScene("StartQuickRhythm", [](Engine& e) {
        BuildStartScene(e);
        auto* s = e.Find(StartNames::kStartObject)->GetComponent<StartScript>();
        s->HouseOptions.initMilliseconds = 0;
        s->HouseOptions.minLoadMilliseconds = s->HouseOptions.maxLoadMilliseconds = 0;
        s->HouseOptions.failPercent = 0;
    });
    ASSERT_TRUE(driver.Load("StartQuickRhythm"));
    start = engine().Find(StartNames::kStartObject)->GetComponent<StartScript>();
    HouseAds* house = start->House();
    ASSERT_TRUE(house);
    // Seconds of play in a level, in large frames; the clock runs as in any frame.
    auto play = [&](float seconds) {
        driver.backend().frameSeconds = 0.5f;
        driver.Step(static_cast<int>(seconds / 0.5f));
        driver.backend().frameSeconds = 1 / 60.0f;
        Settle();
    };
    auto home = [&] {
        engine().Find(PlayPaths::kPlayScript)->GetComponent<PlayScript>()->OnButtonHome();
        driver.Step(2);
        ASSERT_EQ(engine().ActiveScene(), StartNames::kMenuScene);
        Settle();
    };
    play(2);  // the splash, into the menu, which asks for a card: a long wait in the menu...
    ASSERT_EQ(engine().ActiveScene(), StartNames::kMenuScene);
    play(300);  // ...counts for nothing
    StartALevel();
    EXPECT_FALSE(house->InterstitialView()) << "the run's first level starts without a card";

    play(170);
    home();
    EXPECT_FALSE(house->InterstitialView()) << "170 s of play";
    StartALevel();
    EXPECT_FALSE(house->InterstitialView());
    play(15);  // 185 s: the next request is served
    home();
    EXPECT_FALSE(house->InterstitialView()) << "none was ready when the level was left";
    StartALevel();
    ASSERT_TRUE(house->InterstitialView()) << "the menu's request after 185 s of play";
    play(60);  // time under the card stands still and counts for nothing
    house->CloseInterstitial();
    Settle();
    play(120);
    home();
    EXPECT_FALSE(house->InterstitialView()) << "two minutes after the last card";
}

TEST_F(AdvertRoadTest, WithTheAdvertsOffTheSameRoadShowsNothing) {
    StartScript::Launch.adsOff = true;
    ASSERT_TRUE(driver.Load(kQuickStart));
    start = engine().Find(StartNames::kStartObject)->GetComponent<StartScript>();
    driver.backend().frameSeconds = 0.5f;
    driver.Step(3);
    driver.backend().frameSeconds = 1 / 60.0f;
    Settle();
    EXPECT_FALSE(start->House());
    StartALevel();
    const float before = engine().time.time;
    driver.Step(30);
    EXPECT_GT(engine().time.time, before);
    EXPECT_FALSE(engine().Find("HouseAds"));
    EXPECT_FALSE(StartScript::InterstitialShowFlag || StartScript::BannerViewCloseFlag);
}

}  // namespace
}  // namespace tessera
