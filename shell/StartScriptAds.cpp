// The advert side of the start controller: the request flags, taken one a frame in a fixed
// order, and the advert operations behind them. Everything here runs on the main thread; what
// the service reports on a thread of its own arrives through its main-thread queue.
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "shell/StartScript.h"

namespace tessera {

// ---------------------------------------------------------------------------------------------
// The request step: at most one advert action a frame
// ---------------------------------------------------------------------------------------------

void StartScript::AdvertStep() {
    // The order decides which request waits: a show before the reload it causes, the
    // interstitial before the banner.
    static constexpr struct {
        bool* flag;
        int step;
    } kOrder[] = {{&InterstitialShowFlag, STEP_INTERSTITIAL_SHOW},
                  {&InterstitialReloadFlag, STEP_INTERSTITIAL_RELOAD},
                  {&InterstitialCloseFlag, STEP_INTERSTITIAL_CLOSE},
                  {&BannerViewReloadFlag, STEP_BANNER_RELOAD},
                  {&BannerViewCloseFlag, STEP_BANNER_CLOSE},
                  {&RewarShowFlag, STEP_REWARD_SHOW},
                  {&RewarReloadFlag, STEP_REWARD_RELOAD},
                  {&RewarCloseFlag, STEP_REWARD_CLOSE}};
    if (StepCount == 0) {
        for (const auto& entry : kOrder)
            if (*entry.flag) {
                *entry.flag = false;
                StepCount = entry.step;
                break;
            }
    }
    // With the adverts off a request is taken and dropped, so that no flag stays raised.
    if (service_) {
        switch (StepCount) {
            case STEP_INTERSTITIAL_SHOW:
                ShowInterstitialAd();
                break;
            case STEP_INTERSTITIAL_RELOAD:
                RequestAndLoadInterstitialAd();
                break;
            case STEP_INTERSTITIAL_CLOSE:
                DestroyInterstitialAd();
                Log::Line("Reload  Interstitial ");
                break;
            case STEP_BANNER_RELOAD:
                RequestBannerAd();
                break;
            case STEP_BANNER_CLOSE:
                DestroyBannerAd();
                break;
            case STEP_REWARD_SHOW:
                ShowRewardedAd();
                break;
            case STEP_REWARD_RELOAD:
                ClearReward();
                RequestAndLoadRewardedAd();
                break;
            case STEP_REWARD_CLOSE:
                ClearReward();
                break;
            default:
                break;
        }
    }
    StepCount = 0;
}

void StartScript::ClearReward() {
    RewardType.clear();
    RewardAmount = 0;
    RewardStatus = 0;
    GetRewardAmountFlag = false;
}

// ---------------------------------------------------------------------------------------------
// Reports: from any thread to the main thread
// ---------------------------------------------------------------------------------------------

void StartScript::PostToMain(std::function<void()> action) {
    service_->MainThread().Post([alive = std::weak_ptr<int>(alive_), action = std::move(action)] {
        if (alive.lock()) action();
    });
}

void StartScript::Invoke(const AdEventList& list) {
    const AdEventList copy = list;  // a listener may change the list
    for (const auto& listener : copy)
        if (listener) listener();
}

AdListeners StartScript::MainThreadListeners(bool rewarded) {
    // Each report only posts; the event list runs later, on the main thread, at the top of this
    // controller's next frame.
    auto to = [this](AdEventList StartScript::*list) {
        return [this, list] { PostToMain([this, list] { Invoke(this->*list); }); };
    };
    auto toWithError = [this](AdEventList StartScript::*list) {
        return [this, list](const AdError&) { PostToMain([this, list] { Invoke(this->*list); }); };
    };
    AdListeners l;
    l.loaded = to(&StartScript::OnAdLoadedEvent);
    l.failedToLoad = toWithError(&StartScript::OnAdFailedToLoadEvent);
    l.opening = to(&StartScript::OnAdOpeningEvent);
    l.closed = to(&StartScript::OnAdClosedEvent);
    if (rewarded) {
        l.failedToShow = toWithError(&StartScript::OnAdFailedToShowEvent);
        // A reward changes no field and grants nothing; it is only reported.
        l.earnedReward = [this](const AdReward&) {
            PostToMain([this] { Invoke(OnUserEarnedRewardEvent); });
        };
    }
    return l;
}

void StartScript::HandleInitCompleteAction(const InitializationStatus&) {
    // Whatever the status says: the first banner is asked for on the main thread.
    PostToMain([this] { RequestBannerAd(); });
}

AdRequest StartScript::CreateAdRequest() const {
    AdRequest request;
    request.keywords.push_back(AD_KEYWORD);
    return request;
}

// ---------------------------------------------------------------------------------------------
// Banner
// ---------------------------------------------------------------------------------------------

void StartScript::RequestBannerAd() {
    if (!service_) return;
    DestroyBannerAd();
    bannerView = service_->CreateBanner(AD_BANNER_ID, BannerSize::Smart, AdPosition::Bottom);
    bannerView->listeners = MainThreadListeners(false);
    bannerView->Load(CreateAdRequest());
}

void StartScript::DestroyBannerAd() {
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}

// ---------------------------------------------------------------------------------------------
// Interstitial
// ---------------------------------------------------------------------------------------------

void StartScript::RequestAndLoadInterstitialAd() {
    if (!service_) return;
    DestroyInterstitialAd();
    interstitialAd = service_->CreateInterstitial(AD_INTER_ID);
    interstitialAd->listeners = MainThreadListeners(false);
    interstitialAd->Load(CreateAdRequest());
}

void StartScript::ShowInterstitialAd() {
    if (!interstitialAd || !interstitialAd->IsLoaded()) return;
    interstitialAd->Show();
    InterstitialReloadFlag = true;
}

void StartScript::DestroyInterstitialAd() {
    if (!interstitialAd) return;
    interstitialAd->Destroy();
    interstitialAd.reset();
}

void StartScript::InterstitialAdStatusOpen(int rei) {
    InterstitialStatus = ST_OPENED;
    Log::Line("............ InterstitialAdStatusOpen", rei);
}

void StartScript::InterstitialAdStatusClosed() {
    InterstitialStatus = ST_CLOSED;
    DestroyInterstitialAd();
    Log::Line("............ InterstitialAdStatusClosed");
}

// ---------------------------------------------------------------------------------------------
// Rewarded and rewarded interstitial (no screen of the game asks for them)
// ---------------------------------------------------------------------------------------------

void StartScript::RequestAndLoadRewardedAd() {
    if (!service_) return;
    // The previous advert is released here: nothing would hold it any more.
    rewardedAd = service_->CreateRewarded(AD_REWARDED_ID);
    rewardedAd->listeners = MainThreadListeners(true);
    rewardedAd->Load(CreateAdRequest());
}

void StartScript::ShowRewardedAd() {
    if (rewardedAd) rewardedAd->Show();
}

void StartScript::RequestAndLoadRewardedInterstitialAd() {
    if (!service_) return;
    service_->LoadRewardedInterstitial(
        AD_REWARDED_INTER_ID, CreateAdRequest(),
        [this](std::shared_ptr<Advert> ad, std::optional<AdError> error) {
            if (error || !ad) return;  // a failed load leaves the held advert as it was
            PostToMain([this, ad = std::move(ad)]() mutable {
                rewardedInterstitialAd = ad;
                // Dismissed or failed to present: the advert is dropped, on the main thread.
                std::weak_ptr<Advert> held = ad;
                auto drop = [this, held] {
                    PostToMain([this, held] {
                        if (rewardedInterstitialAd == held.lock()) rewardedInterstitialAd.reset();
                    });
                };
                ad->listeners.closed = drop;
                ad->listeners.failedToShow = [drop](const AdError&) { drop(); };
            });
        });
}

void StartScript::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) return;
    rewardedInterstitialAd->listeners.earnedReward = [](const AdReward&) {};
    rewardedInterstitialAd->Show();
}

}  // namespace tessera
