// The start scene's controller, on the object "StartScript", which outlives every scene load: one
// for the whole run. When made it decides the language; when its scene starts it sets up the
// advertising service; once per frame it runs the service's main-thread queue, opens "Menu"
// 1.5 s after start-up and turns at most one raised advert request flag into an advert action.
// It is the first behaviour of every frame (made before any later scene's objects).
//
// Shared fields written: LangZhFlag (read by the main menu), the request flags (cleared when
// taken), the reward and status fields. Read: the request flags, raised by the main menu, the
// level select, the challenge grid and the play scene.
//
// Files: StartScript.cpp (creation, scene start, start delay, language), StartScriptAds.cpp
// (the request flags and every advert operation).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ads.h"
#include "platform/GameObject.h"

namespace tessera {

// What the command line chose for the start-up.
struct StartLaunch {
    std::string language;        // a language name in place of the system's; "" the system's
    bool adsOff = false;         // --no-ads
    std::string adSettingsPath;  // the optional advert settings file; "" none
    std::uint64_t adSeed = 1;    // the house service's delays and failures
    bool houseService = true;    // false: use the service attached to the engine (tests)
};

class StartScript : public Behaviour {
public:
    // What the command line chose (writer: the app, before the start scene loads).
    inline static StartLaunch Launch;

    inline static bool LangZhFlag = false;  // the system language is Chinese (this controller)

    // -- advert requests (writers: the play scene, the menus; reader: this controller) --
    inline static bool InterstitialShowFlag = false;
    inline static bool InterstitialReloadFlag = false;
    inline static bool InterstitialCloseFlag = false;
    inline static bool BannerViewReloadFlag = false;
    inline static bool BannerViewCloseFlag = false;
    inline static bool RewarShowFlag = false;  // (sic)
    inline static bool RewarReloadFlag = false;
    inline static bool RewarCloseFlag = false;

    // -- advert configuration: the house units unless the settings file names others --
    inline static std::string AD_BANNER_ID;
    inline static std::string AD_INTER_ID;
    inline static std::string AD_REWARDED_ID;
    inline static std::string AD_REWARDED_INTER_ID;
    inline static std::string AD_KEYWORD;
    inline static std::vector<std::string> AD_TEST_DEVICES;  // the simulator marker first

    // -- rewards and status (this controller; nothing in the game reads them) --
    inline static std::string RewardType;
    inline static double RewardAmount = 0;
    inline static int RewardStatus = 0;
    inline static bool GetRewardAmountFlag = false;
    static constexpr int ST_NONE = 0;
    static constexpr int ST_LOADED = 1;
    static constexpr int ST_OPENED = 2;
    static constexpr int ST_CLOSED = 3;
    static constexpr int ST_FAIL = 4;
    inline static int InterstitialStatus = ST_NONE;
    // The current interstitial; emptied when this controller goes, while its service lives.
    inline static std::unique_ptr<Advert> interstitialAd;

    // -- the step codes of the request flags, in the order they are taken --
    static constexpr int STEP_INTERSTITIAL_SHOW = 2000;
    static constexpr int STEP_INTERSTITIAL_RELOAD = 2100;
    static constexpr int STEP_INTERSTITIAL_CLOSE = 2200;
    static constexpr int STEP_BANNER_RELOAD = 3100;
    static constexpr int STEP_BANNER_CLOSE = 3200;
    static constexpr int STEP_REWARD_SHOW = 5000;
    static constexpr int STEP_REWARD_RELOAD = 5100;
    static constexpr int STEP_REWARD_CLOSE = 5200;

    static constexpr float kStartSeconds = 1.5f;

    ~StartScript() override;

    // ---- engine entry points ----
    void Awake() override;   // survive loads, language, advert settings and service
    void Start() override;   // configure and initialise the advertising service
    void Update() override;  // main-thread queue, start delay, one advert request

    // ---- queries ----
    // True for the two Chinese language names, "ChineseTraditional" and "ChineseSimplified".
    static bool IsChinese(std::string_view languageName);
    // The language name of a --lang code ("en", "zh"); empty for any other code.
    static std::string LanguageOfCode(std::string_view code);
    // Puts a language in force: LangZhFlag, and the pictures with words in that language
    // (their "_zh" versions for Chinese). Before the scenes that show them load.
    static void UseLanguage(bool chinese);
    bool AdsOn() const { return service_ != nullptr; }
    HouseAds* House() const { return house_.get(); }  // nullptr unless the house service runs
    Advert* BannerView() const { return bannerView.get(); }
    Advert* RewardedView() const { return rewardedAd.get(); }
    Advert* RewardedInterstitialView() const { return rewardedInterstitialAd.get(); }

    // ---- operations ----
    void Start1();  // loads "Menu"
    void RequestBannerAd();
    void DestroyBannerAd();
    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void InterstitialAdStatusOpen(int rei);
    void InterstitialAdStatusClosed();
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();

    // ---- scene content (set by the start scene's builder, before Awake) ----
    HouseAdsOptions HouseOptions;  // creatives and banner area; the seed comes from Launch

    // ---- event lists: listeners configured in the scene, always called on the main thread ----
    using AdEventList = std::vector<std::function<void()>>;
    AdEventList OnAdLoadedEvent;
    AdEventList OnAdFailedToLoadEvent;
    AdEventList OnAdOpeningEvent;
    AdEventList OnAdFailedToShowEvent;
    AdEventList OnUserEarnedRewardEvent;
    AdEventList OnAdClosedEvent;

    float StartTime = kStartSeconds;  // s left before the main menu opens
    int StepCount = 0;                // the advert step being carried out; 0 between frames

private:
    void AdvertStep();
    void ClearReward();
    AdRequest CreateAdRequest() const;
    void HandleInitCompleteAction(const InitializationStatus& status);
    // Listeners that carry the service's reports to the event lists on the main thread,
    // whatever thread the service reports on.
    AdListeners MainThreadListeners(bool rewarded);
    void PostToMain(std::function<void()> action);
    static void Invoke(const AdEventList& list);

    // Declared first, so that it goes last: the adverts below are its handles.
    std::unique_ptr<HouseAds> house_;
    AdsSdk* service_ = nullptr;
    std::unique_ptr<Advert> bannerView;
    std::unique_ptr<Advert> rewardedAd;
    std::shared_ptr<Advert> rewardedInterstitialAd;
    // Actions posted for the main thread check it, as they may run after this controller went.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tessera
