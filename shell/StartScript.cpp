#include "shell/StartScript.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "shell/AdSettings.h"
#include "shell/StartNames.h"

namespace tessera {

StartScript::~StartScript() {
    // In this order, while every field still lives: the adverts go while their service does
    // (the interstitial is a class-level field and would outlive it), then the service stops its
    // thread, whose reports read this controller's fields until then.
    interstitialAd.reset();
    bannerView.reset();
    rewardedAd.reset();
    rewardedInterstitialAd.reset();
    if (Engine* engine = Engine::CurrentOrNull(); engine && house_ && service_ == house_.get())
        engine->SetAds(nullptr);
    house_.reset();
}

bool StartScript::IsChinese(std::string_view languageName) {
    return languageName == StartNames::kChineseTraditional ||
           languageName == StartNames::kChineseSimplified;
}

std::string StartScript::LanguageOfCode(std::string_view code) {
    if (code == "zh") return StartNames::kChineseSimplified;
    if (code == "en") return StartNames::kEnglish;
    return {};
}

void StartScript::UseLanguage(bool chinese) {
    LangZhFlag = chinese;
    Resources::SetVariant(chinese ? StartNames::kChineseVariant : "");
}

void StartScript::Awake() {
    Engine& engine = gameObject().engine();
    engine.DontDestroyOnLoad(&gameObject());

    // ---- language: decided once; a change while the game runs is not noticed ----
    LangZhFlag = false;
    const std::string language =
        Launch.language.empty() ? engine.backend().SystemLanguage() : Launch.language;
    UseLanguage(IsChinese(language));

    // ---- advert settings: the identifiers are configuration, never built in ----
    AdSettingsRead read = ReadAdSettings(Launch.adSettingsPath);
    for (const std::string& p : read.problems) Log::Error(p);
    AD_BANNER_ID = read.settings.bannerUnit;
    AD_INTER_ID = read.settings.interstitialUnit;
    AD_REWARDED_ID = read.settings.rewardedUnit;
    AD_REWARDED_INTER_ID = read.settings.rewardedInterstitialUnit;
    AD_KEYWORD = read.settings.keyword;
    AD_TEST_DEVICES = {kSimulatorTestDevice};
    AD_TEST_DEVICES.insert(AD_TEST_DEVICES.end(), read.settings.testDevices.begin(),
                           read.settings.testDevices.end());

    // ---- the service: none when the player turned the adverts off ----
    const bool off = Launch.adsOff || engine.Store().GetInt(StartNames::kAdsOffKey) == 1;
    if (off) {
        Log::Line("Adverts are off");
        return;
    }
    if (Launch.houseService) {
        HouseAdsOptions options = HouseOptions;
        options.seed = Launch.adSeed;
        house_ = std::make_unique<HouseAds>(engine, std::move(options));
        engine.SetAds(house_.get());
    }
    service_ = &engine.Ads();
}

void StartScript::Start() {
    if (!service_) return;
    service_->SetAppPauseOnBackground(true);
    RequestConfiguration config;
    config.tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
    config.testDeviceIds = AD_TEST_DEVICES;
    service_->SetRequestConfiguration(config);
    service_->Initialize([this](const InitializationStatus& s) { HandleInitCompleteAction(s); });
    RewardStatus = 0;
    InterstitialStatus = ST_NONE;
}

void StartScript::Update() {
    // ---- what the service's reports asked of the main thread, before anything reads state ----
    if (service_) service_->MainThread().RunPending();

    // ---- the start delay: exactly once, on the first frame by which 1.5 s have passed ----
    if (StartTime > 0) {
        StartTime -= gameObject().engine().time.deltaTime;
        if (StartTime <= 0) Start1();
    }

    AdvertStep();
}

void StartScript::Start1() {
    gameObject().engine().LoadScene(StartNames::kMenuScene);
}

}  // namespace tessera
