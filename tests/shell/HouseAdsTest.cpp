// The house service: reports on a thread of its own that reach the game only on the main
// thread, seeded delays and failures, the banner in its area, the interstitial that holds the
// engine's time and the input, and the configuration file.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/Ads.h"
#include "platform/UI.h"
#include "scenes/StartScene.h"
#include "shell/AdSettings.h"
#include "shell/StartScript.h"
#include "tests/shell/ShellFixture.h"

namespace tessera {
namespace {

// The tests drive a HouseAds service that does its loading on its own thread and leaves its
// visible effects to the engine's frames. Most build the service directly on the fixture's engine
// with the short delays set here, while others load the start scene and let StartScript own it.
// The recurring order is to ask for an advert, wait with WaitIdle until the thread has finished,
// then step the driver so that the main thread applies the result. The last part reads small
// configuration files, first alone and then through a whole start.
HouseAdsOptions Quick(std::uint64_t seed = 1, int failPercent = 0) {
    HouseAdsOptions o;
    o.seed = seed;
    o.initMilliseconds = 0;
    o.minLoadMilliseconds = 0;
    o.maxLoadMilliseconds = 5;
    o.failPercent = failPercent;
    o.creatives = {{"Ads/banner_0", "Ads/card_0"}, {"Ads/banner_1", "Ads/card_1"}};
    return o;
}

class HouseAdsTest : public ShellFixture {
protected:
    // Loads `ad` and runs the frames that bring its result to the main thread.
    void Settle(HouseAds& house) {
        // WaitIdle must come before the frame: a step taken while the load is still running would
        // find nothing to apply. A failed ASSERT leaves Settle alone, and the calling test runs
        // on.
        ASSERT_TRUE(house.WaitIdle());
        driver.Step();
    }
};

TEST_F(HouseAdsTest, ReportsComeOnTheServicesThreadAndReachTheEventListsOnTheMainThread) {
    // Launch is a static that the start reads, so it is set before OpenStart. The fixture's SetUp
    // puts it to false, and its TearDown resets it for the next test.
    StartScript::Launch.houseService = true;
    // The shipped start scene without the interstitial's rhythm, so that one loads at once.
    Engine::RegisterScene("StartEveryCard", [](Engine& e) {
        BuildStartScene(e);
        e.Find(StartNames::kStartObject)
            ->GetComponent<StartScript>()
            ->HouseOptions.interstitialGapSeconds = 0;
    });
    // Staying on the start scene matters, as the test runs many frames and the menu would
    // otherwise open among them.
    OpenStart(true, "StartEveryCard");
    HouseAds* house = start->House();
    ASSERT_TRUE(house);
    const std::thread::id mainThread = std::this_thread::get_id();
    EXPECT_NE(house->ServiceThread(), mainThread);

    std::vector<std::thread::id> seen;  // written by the listeners: main thread only, no lock
    // All four lists append to the same vector, so one check of the thread ids covers loading,
    // failing, opening and closing.
    for (auto* list : {&start->OnAdLoadedEvent, &start->OnAdFailedToLoadEvent,
                       &start->OnAdOpeningEvent, &start->OnAdClosedEvent})
        list->push_back([&] { seen.push_back(std::this_thread::get_id()); });
    // The service's own listener calls, for comparison, guarded as they cross threads.
    std::mutex m;
    std::vector<std::thread::id> raw;
    // This advert comes straight from the service and bypasses StartScript, so its listener runs
    // on whichever thread the service calls it from.
    auto probe = house->CreateInterstitial(StartScript::AD_INTER_ID);
    probe->listeners.loaded = [&] {
        std::lock_guard lock(m);
        raw.push_back(std::this_thread::get_id());
    };
    probe->Load({});

    // The initial banner and an interstitial, loaded, shown and closed.
    driver.Step();
    // One round is not enough for the chain: the initialisation finishes on the service's thread,
    // a frame asks for the banner, the load finishes on the service's thread, and another frame
    // delivers its event.
    for (int i = 0; i < 4; ++i) Settle(*house);
    start->RequestAndLoadInterstitialAd();
    for (int i = 0; i < 3 && !StartScript::interstitialAd->IsLoaded(); ++i) Settle(*house);
    ASSERT_TRUE(StartScript::interstitialAd->IsLoaded());
    start->ShowInterstitialAd();
    Settle(*house);
    house->CloseInterstitial();
    Settle(*house);
    driver.Step();

    ASSERT_GE(seen.size(), 4u);  // banner loaded (or failed), interstitial loaded, opened, closed
    for (std::thread::id id : seen) EXPECT_EQ(id, mainThread);
    std::lock_guard lock(m);
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0], house->ServiceThread());
}

TEST_F(HouseAdsTest, TheSameSeedGivesTheSameLoadsAndFailures) {
    // Each call builds a new service, so the sequence drawn from the seed starts again. No frame
    // is stepped: the load state can be read as soon as the service is idle.
    auto outcomes = [&](std::uint64_t seed) {
        HouseAds house(engine(), Quick(seed, 50));
        // The handles are kept until all the results have been read, because IsLoaded is asked of
        // the advert itself.
        std::vector<std::unique_ptr<Advert>> ads;
        std::vector<int> result(12, 0);
        for (size_t i = 0; i < result.size(); ++i) {
            ads.push_back(house.CreateBanner("b", BannerSize::Smart, AdPosition::Bottom));
            ads.back()->Load({});
        }
        // EXPECT rather than ASSERT, since an ASSERT returns void and this lambda returns a
        // vector.
        EXPECT_TRUE(house.WaitIdle());
        for (size_t i = 0; i < ads.size(); ++i) result[i] = ads[i]->IsLoaded() ? 1 : 0;
        return result;
    };
    const auto a = outcomes(7), b = outcomes(7);
    EXPECT_EQ(a, b);
    // With twelve fair draws, all of one kind would come up about twice in 4096 runs. The seed is
    // fixed as well, so the outcome repeats and does not vary from run to run.
    EXPECT_NE(std::count(a.begin(), a.end(), 1), 0);  // half fail: some of each
    EXPECT_NE(std::count(a.begin(), a.end(), 0), 0);
}

TEST_F(HouseAdsTest, TheSeedChoosesTheFirstCard) {
    std::set<std::string> firsts;
    // The service and its banner live for one pass, so each seed's first card is seen without any
    // banner before it. The advert is declared after the service and is therefore destroyed before
    // it.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        HouseAds house(engine(), Quick(seed));
        auto ad = house.CreateBanner("b", BannerSize::Smart, AdPosition::Bottom);
        ad->Load({});
        Settle(house);
        ASSERT_TRUE(house.BannerView());
        // The set folds repeated cards together; eight seeds leave room for both of the two
        // creatives to come first at least once.
        firsts.insert(house.BannerView()->GetComponent<UIImage>()->sprite->path);
    }
    EXPECT_EQ(firsts.size(), 2u);  // both cards of the two open some run
}

TEST_F(HouseAdsTest, OneBannerShowsTheLatestCreativeInItsAreaAndGoesWithItsHandle) {
    HouseAdsOptions o = Quick();
    // The callback receives the picture's width over its height. A width of 64 * aspect for a
    // height of 64 keeps the picture undistorted.
    o.bannerArea = [](Vec2, float aspect) { return ScreenRect{100, 0, 64 * aspect, 64}; };
    HouseAds house(engine(), o);
    auto first = house.CreateBanner("b", BannerSize::Smart, AdPosition::Bottom);
    first->Load({});
    Settle(house);
    ASSERT_TRUE(house.BannerView());
    // Copied as a string, because the second load changes what the banner shows.
    const std::string firstCard = house.BannerView()->GetComponent<UIImage>()->sprite->path;
    auto second = house.CreateBanner("b", BannerSize::Smart, AdPosition::Bottom);
    second->Load({});
    Settle(house);
    GameObject* view = house.BannerView();
    ASSERT_TRUE(view);
    EXPECT_NE(view->GetComponent<UIImage>()->sprite->path, firstCard);  // the next of the two
    const ScreenRect r = UI::ComputeRect(*view, engine().ScreenSize());
    EXPECT_NEAR(r.x, 100, 0.5f);
    EXPECT_NEAR(r.y, 0, 0.5f);
    EXPECT_NEAR(r.h, 64, 0.5f);
    // The first handle is still held at this point, yet its picture must not come back once the
    // newer banner is destroyed.
    second->Destroy();
    driver.Step();
    EXPECT_FALSE(house.BannerView());
}

TEST_F(HouseAdsTest, TheBannerShrinksOrHidesRatherThanCoverAButtonOfTheScene) {
    HouseAdsOptions o = Quick();
    o.bannerArea = [](Vec2, float aspect) { return ScreenRect{110, 0, 50 * aspect, 50}; };
    HouseAds house(engine(), o);
    auto ad = house.CreateBanner("b", BannerSize::Smart, AdPosition::Bottom);
    ad->Load({});
    Settle(house);
    const Vec2 screen = engine().ScreenSize();
    // No button is in the way yet, so the banner has its full height of 50 and its width gives the
    // aspect. The expected centre of 270 follows from it: 110 + 50 * 6.4 / 2, for an aspect of
    // 6.4.
    const float aspect = UI::ComputeRect(*house.BannerView(), screen).w / 50;
    struct Case {
        const char* name;
        ScreenRect button;  // pixels from the bottom left
        bool active;
        float height;  // the banner's; 0 hidden
    };
    // The banner shrinks about its centre at x 270 and stays on the bottom edge. With an aspect of
    // 6.4 it spans 110 to 430. A button from x 400 leaves 130 on each side, so the width is 260
    // and the height about 40.6. A button 30 up across the middle limits the height to 30. One
    // that covers the centre down to the bottom edge leaves no size that fits, so the banner
    // hides.
    const Case cases[] = {
        {"a button above the banner", {240, 60, 60, 60}, true, 50},
        {"a hidden button", {240, 20, 60, 60}, false, 50},
        {"a button across the middle, 30 up", {240, 30, 60, 60}, true, 30},
        {"a button at one end", {400, 0, 70, 80}, true, 2 * (400 - 270) / aspect},
        {"a button across the middle, on the edge", {200, 0, 140, 40}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* canvas = engine().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* button = engine().CreateObject("Button", canvas);
        auto& r = button->AddComponent<UIRect>();
        const float k = UI::ScaleFactor(screen);
        // With both anchors and the pivot at the bottom left, the position is the button's lower
        // left corner and sizeDelta its whole size. Dividing by the scale factor turns the case's
        // pixels into canvas units.
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = Vec2{c.button.x, c.button.y} * (1 / k);
        r.sizeDelta = Vec2{c.button.w, c.button.h} * (1 / k);
        button->AddComponent<UIButton>();
        button->SetActive(c.active);
        driver.Step();
        GameObject* view = house.BannerView();
        if (c.height == 0) {
            EXPECT_FALSE(view);
        } else {
            ASSERT_TRUE(view);
            const ScreenRect b = UI::ComputeRect(*view, screen);
            EXPECT_NEAR(b.h, c.height, 0.5f);
            EXPECT_NEAR(b.y, 0, 0.5f);
            EXPECT_NEAR(b.x + b.w / 2, 270, 0.5f);
            const ScreenRect u = c.button;
            // Two rectangles are apart when one lies wholly beside, above or below the other. Half
            // a pixel is allowed because a shrunk banner touches the button: its top and the
            // button's bottom are both at 30 in the third case.
            const bool apart = b.x + b.w <= u.x + 0.5f || u.x + u.w <= b.x + 0.5f ||
                               b.y + b.h <= u.y + 0.5f || u.y + u.h <= b.y + 0.5f;
            EXPECT_TRUE(apart || !c.active);
        }
        // Destroying the canvas takes its button along; left in place, it would limit the banner
        // in the following cases too.
        engine().Destroy(canvas);
        driver.Step();
        EXPECT_TRUE(house.BannerView());  // whole again once the button is gone
    }
}

TEST_F(HouseAdsTest, TheInterstitialHoldsTheEnginesTimeAndInputUntilItIsClosed) {
    HouseAds house(engine(), Quick());
    // A canvas button under the card: it must not see the taps made on the card.
    GameObject* canvas = engine().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* under = engine().CreateObject("Under", canvas);
    auto& ur = under->AddComponent<UIRect>();
    // Anchors from corner to corner with no extra size stretch the button over the whole canvas,
    // so a tap that got past the card would be counted wherever it landed.
    ur.anchorMin = {0, 0};
    ur.anchorMax = {1, 1};
    ur.sizeDelta = {0, 0};
    int pressed = 0;
    under->AddComponent<UIButton>().onClick = [&] { ++pressed; };

    auto ad = house.CreateInterstitial("i");
    int closed = 0;
    ad->listeners.closed = [&] { ++closed; };  // the service's thread; read after WaitIdle
    ad->Load({});
    ASSERT_TRUE(house.WaitIdle());
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    driver.Step();
    ASSERT_TRUE(house.InterstitialView());
    // Read after the frame that put the card up, so the exact comparison below covers nothing but
    // frames under the card.
    const float before = engine().time.time;
    driver.Tap({270, 480});  // on the card, not on its close button
    driver.Step(30);
    EXPECT_EQ(engine().time.time, before);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(house.InterstitialView());

    const Vec2 screen = engine().ScreenSize();
    const ScreenRect close = UI::ComputeRect(*house.CloseButton(), screen);
    // The whole close button has to lie on the screen, or a player could be left with a card that
    // cannot be closed.
    EXPECT_TRUE(close.x >= 0 && close.y >= 0 && close.x + close.w <= screen.x &&
                close.y + close.h <= screen.y);
    driver.Tap({close.x + close.w / 2, close.y + close.h / 2});
    driver.Step(3);
    EXPECT_FALSE(house.InterstitialView());
    EXPECT_EQ(pressed, 0);  // not even the release of the closing tap
    EXPECT_EQ(engine().time.timeScale, 1);
    EXPECT_GT(engine().time.time, before);
    ASSERT_TRUE(house.WaitIdle());
    EXPECT_EQ(closed, 1);
    // The same point as the first tap: that one was swallowed by the card, this one reaches the
    // button.
    driver.Tap({270, 480});  // the game has its input back
    driver.Step(2);
    EXPECT_EQ(pressed, 1);
}

TEST_F(HouseAdsTest, AnInterstitialDestroyedWhileOpenStaysUntilClosedAndReportsNothing) {
    HouseAds house(engine(), Quick());
    auto ad = house.CreateInterstitial("i");
    // Atomic, as the listener would run on the service's thread.
    std::atomic<int> reports{0};
    ad->listeners.closed = [&] { ++reports; };
    ad->Load({});
    ASSERT_TRUE(house.WaitIdle());
    ad->Show();
    // No frame runs between Show and Destroy, so the card has yet to appear when its handle is
    // destroyed; it must still open and wait for the player.
    ad->Destroy();  // what the reload right after a show does
    driver.Step(2);
    EXPECT_TRUE(house.InterstitialView());
    // Escape closes the card too, besides its close button.
    driver.Press(Key::Escape);
    driver.Step(2);
    EXPECT_FALSE(house.InterstitialView());
    // Waiting first gives a late report the time to be counted; without it the zero could merely
    // mean too early.
    ASSERT_TRUE(house.WaitIdle());
    EXPECT_EQ(reports.load(), 0);
}

TEST_F(HouseAdsTest, ARewardedAdvertWatchedToTheEndReportsItsReward) {
    StartScript::Launch.houseService = true;
    OpenStart();
    HouseAds* house = start->House();
    int earned = 0;
    start->OnUserEarnedRewardEvent.push_back([&] { ++earned; });
    StartScript::RewarReloadFlag = true;
    driver.Step(2);
    // The view can be null until the request has been carried out, so it is tested before
    // IsLoaded. The loop ends as soon as the advert is ready.
    for (int i = 0; i < 4 && !(start->RewardedView() && start->RewardedView()->IsLoaded()); ++i)
        Settle(*house);
    ASSERT_TRUE(start->RewardedView() && start->RewardedView()->IsLoaded());
    StartScript::RewarShowFlag = true;
    driver.Step();
    // A rewarded advert uses the same card as an interstitial, which is why it is found and closed
    // through the interstitial's methods.
    ASSERT_TRUE(house->InterstitialView());
    house->CloseInterstitial();
    Settle(*house);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(StartScript::RewardAmount, 0);  // nothing is granted
    EXPECT_FALSE(StartScript::GetRewardAmountFlag);
}

// ---- the configuration file ----

class AdSettingsTest : public ShellFixture {
protected:
    // The test's name in the path keeps tests apart. A second call within one test would overwrite
    // the first file.
    std::string Write(const std::string& text) {
        const std::string path =
            (std::filesystem::temp_directory_path() /
             ("tessera_ads_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".conf"))
                .string();
        // The temporary stream is destroyed at the end of this statement, so the text is written
        // out and the file closed before the path is returned.
        std::ofstream(path) << text;
        files_.push_back(path);
        return path;
    }
    // Runs after a failed ASSERT as well, so the temporary files do not pile up.
    void TearDown() override {
        for (const auto& f : files_) std::remove(f.c_str());
        ShellFixture::TearDown();
    }
    std::vector<std::string> files_;
};

TEST_F(AdSettingsTest, WithoutAFileTheHouseUnitsApply) {
    // No path and a path to nothing are both ordinary: the defaults apply and no problem is
    // reported.
    for (const std::string& path : {std::string(), std::string("/nonexistent/tessera/ads.conf")}) {
        const AdSettingsRead read = ReadAdSettings(path);
        EXPECT_FALSE(read.fileRead);
        EXPECT_TRUE(read.problems.empty());
        EXPECT_EQ(read.settings.bannerUnit, StartNames::kHouseBannerUnit);
        EXPECT_EQ(read.settings.interstitialUnit, StartNames::kHouseInterstitialUnit);
        EXPECT_EQ(read.settings.keyword, StartNames::kHouseKeyword);
        EXPECT_TRUE(read.settings.testDevices.empty());
    }
    // A directory exists but holds no settings to read. That counts as one problem, and the
    // defaults still apply.
    const AdSettingsRead dir = ReadAdSettings(std::filesystem::temp_directory_path().string());
    EXPECT_EQ(dir.problems.size(), 1u);
    EXPECT_EQ(dir.settings.bannerUnit, StartNames::kHouseBannerUnit);
}

TEST_F(AdSettingsTest, TheFilesUnitsKeywordAndDevicesReachTheServiceAndBadLinesAreSkipped) {
    StartScript::Launch.houseService = true;
    StartScript::Launch.adSettingsPath = Write(
        "# units of our own test account\n"
        "banner_unit = test/banner\n"
        "interstitial_unit=test/inter\n"
        "keyword = mahjong\n"
        "test_device = 0123456789abcdef0123456789ABCDEF\n"
        "test_device = not-a-device\n"
        "colour = blue\n"
        "just words\n");
    const AdSettingsRead read = ReadAdSettings(StartScript::Launch.adSettingsPath);
    EXPECT_TRUE(read.fileRead);
    // The three are the malformed device, the unknown key and the line without an equals sign. The
    // comment line is not counted, and spaces around the sign make no difference.
    EXPECT_EQ(read.problems.size(), 3u);
    EXPECT_EQ(read.settings.rewardedUnit, StartNames::kHouseRewardedUnit);  // not in the file

    OpenStart();
    driver.Step();
    HouseAds* house = start->House();
    ASSERT_TRUE(house);
    ASSERT_TRUE(house->WaitIdle());  // the initialisation, which asks for the first banner
    driver.Step();
    EXPECT_EQ(StartScript::AD_BANNER_ID, "test/banner");
    EXPECT_EQ(StartScript::AD_INTER_ID, "test/inter");
    // The simulator's entry comes first and the file's valid device after it; the vectors are
    // compared in order, and the malformed one must be absent.
    const std::vector<std::string> devices = {kSimulatorTestDevice,
                                              "0123456789abcdef0123456789ABCDEF"};
    EXPECT_EQ(house->Configuration().testDeviceIds, devices);
    ASSERT_TRUE(start->BannerView());
    EXPECT_EQ(start->BannerView()->UnitId(), "test/banner");
    // The file's keyword replaces the house keyword rather than joining it.
    EXPECT_EQ(house->LastRequest().keywords, std::vector<std::string>{"mahjong"});
}

}  // namespace
}  // namespace tessera
