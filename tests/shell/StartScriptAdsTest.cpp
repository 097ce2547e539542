// The request flags and the advert operations, on the recording service: one advert action a
// frame in the flags' order, merged requests, one banner and one interstitial at a time, and
// nothing at all with the adverts off.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/StartScript.h"
#include "tests/shell/ShellFixture.h"

namespace tessera {
namespace {

// The tests raise StartScript's static flags or call its request methods, then compare the strings
// that the HeadlessAds recorder collected. Most open the scene and step two frames first, so that
// the initialisation and the first banner are over before anything is measured. Calls made
// directly act at once, whereas a flag waits for the next frame. Tests that try several starts in
// one body make a driver for each case instead of using the fixture's.
class StartScriptAdsTest : public ShellFixture {
protected:
    // The calls of one frame.
    std::vector<std::string> Frame() {
        // Emptied before the step, so the result holds this frame alone. It is returned as a copy,
        // which lets a test keep several frames side by side.
        recorder().calls.clear();
        driver.Step();
        return recorder().calls;
    }
    // Compares whole strings, so the advert's id must match as well as the action.
    static bool Has(const std::vector<std::string>& calls, const std::string& call) {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    std::string Banner() const { return StartScript::AD_BANNER_ID; }
    std::string Inter() const { return StartScript::AD_INTER_ID; }
};

TEST_F(StartScriptAdsTest, StartingTheSceneConfiguresTheServiceAndAsksForTheFirstBanner) {
    // Set before the scene loads; otherwise the initialisation could complete before the test has
    // looked at the state in between.
    recorder().holdInitialization = true;
    OpenStart();
    // A reference to the recorder's own list: it follows later calls, and Frame empties it too.
    auto& calls = recorder().calls;
    driver.Step();  // Start: configuration and initialisation
    EXPECT_TRUE(Has(calls, "SetAppPauseOnBackground on"));
    EXPECT_TRUE(Has(calls, "Initialize"));
    EXPECT_EQ(recorder().configuration.tagForChildDirectedTreatment,
              ChildDirectedTreatment::Unspecified);
    EXPECT_EQ(recorder().configuration.testDeviceIds,
              std::vector<std::string>{kSimulatorTestDevice});
    EXPECT_FALSE(Has(calls, "CreateBanner " + Banner()));
    // While the initialisation is pending, further frames ask for nothing.
    EXPECT_TRUE(Frame().empty());
    // The completion, on whatever thread, only queues the request for the main thread.
    recorder().calls.clear();
    recorder().CompleteInitialization();
    EXPECT_TRUE(calls.empty());
    const auto next = Frame();
    EXPECT_TRUE(Has(next, "CreateBanner " + Banner()));
    EXPECT_TRUE(Has(next, "Load Banner " + Banner()));
}

TEST_F(StartScriptAdsTest, HomeShowsTheInterstitialThenReloadsItThenTheBannerOneAFrame) {
    OpenStart();
    driver.Step(2);
    start->RequestAndLoadInterstitialAd();
    // The recorder finishes a load within the call, so the interstitial is ready without a frame
    // in between.
    ASSERT_TRUE(StartScript::interstitialAd && StartScript::interstitialAd->IsLoaded());
    StartScript::InterstitialShowFlag = true;
    StartScript::BannerViewReloadFlag = true;
    // The declarators are evaluated from left to right, so these are four frames in succession.
    // Both flags are up before the first. Showing raises the interstitial's reload, which goes
    // ahead of the waiting banner: show, reload, banner, nothing.
    const auto first = Frame(), second = Frame(), third = Frame(), fourth = Frame();
    EXPECT_EQ(first, std::vector<std::string>{"Show Interstitial " + Inter()});
    EXPECT_TRUE(Has(second, "CreateInterstitial " + Inter()));
    EXPECT_FALSE(Has(second, "CreateBanner " + Banner()));
    EXPECT_TRUE(Has(third, "CreateBanner " + Banner()));
    EXPECT_TRUE(fourth.empty());
    EXPECT_FALSE(StartScript::InterstitialReloadFlag || StartScript::BannerViewReloadFlag);
}

// A raised flag is one request: taken once, in the frame after it was raised, and a raise after
// it was taken is a request of its own, not lost to the first nor merged into it.
TEST_F(StartScriptAdsTest, EachRaiseOfAFlagAfterItWasTakenIsOneActionMore) {
    OpenStart();
    driver.Step(2);
    const std::string create = "CreateBanner " + Banner();
    for (int raise = 1; raise <= 3; ++raise) {
        SCOPED_TRACE(raise);
        StartScript::BannerViewReloadFlag = true;
        const auto taken = Frame();
        // A count rather than Has, because a request carried out twice in one frame would pass a
        // mere search.
        EXPECT_EQ(std::count(taken.begin(), taken.end(), create), 1);
        EXPECT_FALSE(StartScript::BannerViewReloadFlag) << "taken, the flag is down again";
        EXPECT_TRUE(Frame().empty()) << "nothing more until it is raised again";
    }
}

TEST_F(StartScriptAdsTest, ANewBannerOrInterstitialDestroysTheOldOneFirst) {
    OpenStart();
    driver.Step(2);
    start->RequestAndLoadInterstitialAd();
    // Drops the calls of the setup, since the whole list is compared below.
    recorder().calls.clear();
    start->RequestBannerAd();
    start->RequestAndLoadInterstitialAd();
    // The order matters within each kind: destroying comes before creating, so there are never two
    // banners or two interstitials at once.
    const std::vector<std::string> expected = {
        "Destroy Banner " + Banner(),    "CreateBanner " + Banner(),
        "Load Banner " + Banner(),       "Destroy Interstitial " + Inter(),
        "CreateInterstitial " + Inter(), "Load Interstitial " + Inter()};
    EXPECT_EQ(recorder().calls, expected);
}

// Without a driver of its own, so that each case starts with a new engine and recorder. The
// statics are reset once per test, not per case.
class StartScriptAdsFreshTest : public ShellStatics {};

TEST_F(StartScriptAdsFreshTest, TheInitialBannerAndTheMenusBannerEndAsOneInEitherOrder) {
    for (const bool initFirst : {true, false}) {
        SCOPED_TRACE(initFirst ? "initialisation first" : "menu first");
        HeadlessDriver d;
        auto& ads = static_cast<HeadlessAds&>(d.engine().Ads());
        ads.holdInitialization = true;
        ASSERT_TRUE(d.Load(StartNames::kStartScene));
        auto* s = d.engine().Find(StartNames::kStartObject)->GetComponent<StartScript>();
        // Keeps the real menu from opening, so that the lambda below decides when the menu's
        // request comes.
        s->StartTime = 1e6f;
        d.Step();
        auto menu = [&] {
            StartScript::BannerViewReloadFlag = true;
            d.Step();
        };
        auto init = [&] {
            ads.CompleteInitialization();
            d.Step();
        };
        if (initFirst) {
            init();
            menu();
        } else {
            menu();
            init();
        }
        // The list is not emptied in this test, so the counts cover the whole run. In either order
        // the first request creates a banner, and the second destroys it and creates another: two
        // made, one gone.
        const auto& c = ads.calls;
        const long made =
            std::count(c.begin(), c.end(), "CreateBanner " + StartScript::AD_BANNER_ID);
        const long gone =
            std::count(c.begin(), c.end(), "Destroy Banner " + StartScript::AD_BANNER_ID);
        EXPECT_EQ(made, 2);
        EXPECT_EQ(gone, 1);
        ASSERT_TRUE(s->BannerView());
        // Ending on a load shows that nothing destroyed the second banner afterwards.
        EXPECT_EQ(c.back(), "Load Banner " + StartScript::AD_BANNER_ID);
    }
}

TEST_F(StartScriptAdsTest, ShowingAnInterstitialThatIsNotLoadedDoesNothingAndAsksForNoReload) {
    OpenStart();
    driver.Step(2);
    // Set after the first frames, so the initial banner is not affected. The interstitial then
    // exists but is not loaded.
    recorder().failLoads = true;
    start->RequestAndLoadInterstitialAd();
    StartScript::InterstitialShowFlag = true;
    const auto calls = Frame();
    EXPECT_TRUE(calls.empty());
    // The request is dropped, not kept until a load succeeds; an advert would otherwise pop up
    // long after the moment it was asked for.
    EXPECT_FALSE(StartScript::InterstitialShowFlag);
    EXPECT_FALSE(StartScript::InterstitialReloadFlag);
    StartScript::interstitialAd.reset();
    StartScript::InterstitialShowFlag = true;  // and when there is none at all
    EXPECT_TRUE(Frame().empty());
}

TEST_F(StartScriptAdsTest, AnEarnedRewardIsOnlyReported) {
    OpenStart();
    driver.Step(2);
    int earned = 0, closed = 0;
    start->OnUserEarnedRewardEvent.push_back([&] { ++earned; });
    start->OnAdClosedEvent.push_back([&] { ++closed; });
    // Values that differ from the reset ones, so that a write of zero or an empty string would
    // show up as well as a granted reward.
    StartScript::RewardType = "kept";
    StartScript::RewardAmount = 7;
    StartScript::RewardStatus = 3;
    start->RequestAndLoadRewardedAd();
    start->ShowRewardedAd();  // the recorder reports opening and closing at once
    // The events reach the lists in a frame, so the count of closings is read after one.
    driver.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(StartScript::RewardType, "kept");
    EXPECT_EQ(StartScript::RewardAmount, 7);
    EXPECT_EQ(StartScript::RewardStatus, 3);
    EXPECT_FALSE(StartScript::GetRewardAmountFlag);
    EXPECT_EQ(earned, 0);  // the recorder grants none; the house service's test grants one
}

TEST_F(StartScriptAdsFreshTest, WithTheAdvertsOffEveryFlagIsTakenAndDropped) {
    for (const bool byOption : {true, false}) {
        SCOPED_TRACE(byOption ? "--no-ads" : "stored setting");
        HeadlessDriver d;
        StartScript::Launch.adsOff = byOption;
        StartScript::Launch.houseService = true;  // would run, were the adverts on
        // Here the option is off, so the stored value alone has to turn the adverts off. It is
        // written before the scene loads, because AdsOn is checked before the first frame.
        if (!byOption) d.engine().Store().SetInt(StartNames::kAdsOffKey, 1);
        ASSERT_TRUE(d.Load(StartNames::kStartScene));
        auto* s = d.engine().Find(StartNames::kStartObject)->GetComponent<StartScript>();
        s->StartTime = 1e6f;
        EXPECT_FALSE(s->AdsOn());
        EXPECT_FALSE(s->House());
        for (bool* f : {&StartScript::InterstitialShowFlag, &StartScript::InterstitialReloadFlag,
                        &StartScript::InterstitialCloseFlag, &StartScript::BannerViewReloadFlag,
                        &StartScript::BannerViewCloseFlag, &StartScript::RewarShowFlag,
                        &StartScript::RewarReloadFlag, &StartScript::RewarCloseFlag})
            *f = true;
        // Eight flags, eight frames: enough even if a frame takes one flag alone.
        d.Step(8);
        EXPECT_FALSE(StartScript::InterstitialShowFlag || StartScript::InterstitialReloadFlag ||
                     StartScript::InterstitialCloseFlag || StartScript::BannerViewReloadFlag ||
                     StartScript::BannerViewCloseFlag || StartScript::RewarShowFlag ||
                     StartScript::RewarReloadFlag || StartScript::RewarCloseFlag);
        // Not even the configuration or the initialisation may reach the service.
        EXPECT_TRUE(static_cast<HeadlessAds&>(d.engine().Ads()).calls.empty());
        // The house service was asked for as well, so this shows that the setting against adverts
        // outranks it.
        EXPECT_FALSE(d.engine().Find("HouseAds"));
        StartScript::Launch.adsOff = false;
    }
}

}  // namespace
}  // namespace tessera
