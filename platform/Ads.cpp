/*
 * Runs posted actions on the main thread and supplies an ad service that answers at once, inside
 * the caller's own call, without a thread or the executor. A create call goes through Make, which
 * hands back an advert holding a reference to the service; its Load, Show and Destroy append to
 * the service's call list, so the service must outlive its adverts. Failure and held
 * initialisation are steered by flags read at the time of the call.
 */
#include "platform/Ads.h"

namespace tessera {

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::RewardedInterstitial:
            return "RewardedInterstitial";
    }
    // Reached only by a value outside the enumerators. The names above become part of the recorded
    // call strings, so changing one changes what a reader of `calls` must match.
    return "?";
}

// ----- main-thread executor -----

void MainThreadExecutor::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

// Swapping takes the whole queue in one short lock. With two actions queued and the first posting
// a third, this returns 2 and leaves one pending.
int MainThreadExecutor::RunPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    // Run outside the lock: an action may post again, and that waits for the next frame.
    for (auto& action : batch) action();
    return static_cast<int>(batch.size());
}

// Actions of a batch already being run are not counted, since the swap has removed them from the
// queue.
size_t MainThreadExecutor::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

// ----- headless: synchronous, recorded -----

namespace {

class HeadlessAdvert : public Advert {
public:
    HeadlessAdvert(AdFormat format, std::string unitId, HeadlessAds& sdk)
        : format_(format), unit_(std::move(unitId)), sdk_(sdk) {}
    AdFormat Format() const override { return format_; }
    const std::string& UnitId() const override { return unit_; }
    void Load(const AdRequest&) override {
        sdk_.calls.push_back(std::string("Load ") + ToString(format_) + " " + unit_);
        // The call is recorded even on a destroyed advert, but no listener hears of it.
        if (destroyed_) return;
        if (sdk_.failLoads) {
            if (listeners.failedToLoad) listeners.failedToLoad({3, "no fill"});
            return;
        }
        loaded_ = true;
        if (listeners.loaded) listeners.loaded();
    }
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override {
        sdk_.calls.push_back(std::string("Show ") + ToString(format_) + " " + unit_);
        if (format_ == AdFormat::Banner || destroyed_) return;
        if (!loaded_) {
            if (listeners.failedToShow) listeners.failedToShow({1, "not loaded"});
            return;
        }
        // Cleared before the listeners run, so a `closed` listener may call Load again and keep
        // the new loaded state.
        loaded_ = false;  // a full-screen advert is shown once
        if (listeners.opening) listeners.opening();
        if (listeners.closed) listeners.closed();
    }
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        sdk_.calls.push_back(std::string("Destroy ") + ToString(format_) + " " + unit_);
    }

private:
    AdFormat format_;
    std::string unit_;
    HeadlessAds& sdk_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace

void HeadlessAds::SetAppPauseOnBackground(bool pause) {
    calls.push_back(pause ? "SetAppPauseOnBackground on" : "SetAppPauseOnBackground off");
}

void HeadlessAds::SetRequestConfiguration(const RequestConfiguration& config) {
    configuration = config;
    calls.push_back("SetRequestConfiguration");
}

void HeadlessAds::Initialize(InitDone done) {
    calls.push_back("Initialize");
    if (holdInitialization) {
        heldInit_ = std::move(done);
        return;
    }
    if (done) done({true, "headless"});
}

void HeadlessAds::CompleteInitialization() {
    if (!heldInit_) return;
    // Moved out and cleared before the call, so `done` may start another held initialisation
    // without it being wiped afterwards.
    InitDone done = std::move(heldInit_);
    heldInit_ = nullptr;
    done({true, "headless"});
}

std::unique_ptr<Advert> HeadlessAds::Make(AdFormat format, const std::string& unitId) {
    calls.push_back(std::string("Create") + ToString(format) + " " + unitId);
    return std::make_unique<HeadlessAdvert>(format, unitId, *this);
}

std::unique_ptr<Advert> HeadlessAds::CreateBanner(const std::string& unitId, BannerSize,
                                                  AdPosition) {
    return Make(AdFormat::Banner, unitId);
}

std::unique_ptr<Advert> HeadlessAds::CreateInterstitial(const std::string& unitId) {
    return Make(AdFormat::Interstitial, unitId);
}

std::unique_ptr<Advert> HeadlessAds::CreateRewarded(const std::string& unitId) {
    return Make(AdFormat::Rewarded, unitId);
}

void HeadlessAds::LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                           RewardedInterstitialDone done) {
    // No listeners are set on this advert, so the outcome of Load is read back through IsLoaded.
    // Without `done` the advert is dropped on return.
    std::shared_ptr<Advert> ad = Make(AdFormat::RewardedInterstitial, unitId);
    ad->Load(request);
    if (!done) return;
    if (ad->IsLoaded())
        done(ad, std::nullopt);
    else
        done(nullptr, AdError{3, "no fill"});
}

}  // namespace tessera
