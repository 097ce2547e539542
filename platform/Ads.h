// The advertising service as the shell uses it: configuration, initialisation, banners,
// interstitials, rewarded adverts and rewarded interstitials, and a queue that runs actions on
// the main thread. The shell is the only caller; other scenes raise its request flags.
//
// Threads: a service may call listeners and completion callbacks on a thread of its own. Such a
// callback must not touch game state; it posts what it means to do to MainThread(), which the
// shell runs at the top of its per-frame routine. Everything else here is main-thread only.
//
// Index: requests and results · Advert (one advert of any format) · MainThreadExecutor ·
// AdsSdk (the service) · HeadlessAds (the engine's default: synchronous, records calls) ·
// HouseAds (the game's own adverts, no network; AdsHouse.cpp).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/GameObject.h"
#include "platform/UI.h"

// A browser page without shared memory has one thread: there the house service's jobs run in
// the frame.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define TESSERA_ADS_THREAD 0
#else
#define TESSERA_ADS_THREAD 1
#endif

namespace tessera {

class Engine;

// ---------------------------------------------------------------------------------------------
// Requests and results
// ---------------------------------------------------------------------------------------------
struct AdRequest {
    std::vector<std::string> keywords;
};

enum class ChildDirectedTreatment { Unspecified, Yes, No };

// The service's marker for an emulator or simulator among the test devices.
inline constexpr const char* kSimulatorTestDevice = "SIMULATOR";

struct RequestConfiguration {
    ChildDirectedTreatment tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;
};

struct InitializationStatus {
    bool ready = false;
    std::string description;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial };
enum class BannerSize { Smart };  // as wide as the room allows, the height to match
enum class AdPosition { Bottom, Top };

const char* ToString(AdFormat format);

// ---------------------------------------------------------------------------------------------
// Advert: one advert of any format, made by the service. Listeners are set before Load and not
// changed after it; they may be called on the service's thread (see the top of this file).
// ---------------------------------------------------------------------------------------------
struct AdListeners {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;                      // rewarded interstitial: presented
    std::function<void(const AdError&)> failedToShow;   // rewarded interstitial: failed to present
    std::function<void()> closed;                       // rewarded interstitial: dismissed
    std::function<void(const AdReward&)> earnedReward;  // rewarded formats only
};

class Advert {
public:
    virtual ~Advert() = default;  // a service destroys an advert that goes without Destroy
    virtual AdFormat Format() const = 0;
    virtual const std::string& UnitId() const = 0;
    // Starts loading; the result arrives as `loaded` or `failedToLoad`, later.
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Full-screen formats: opens the advert when loaded, else reports `failedToShow`. A banner
    // shows itself once loaded; Show does nothing for it.
    virtual void Show() = 0;
    // Takes the advert off the screen (a full-screen one stays until the player closes it) and
    // stops its listeners; the handle may then only be dropped.
    virtual void Destroy() = 0;

    AdListeners listeners;
};

// ---------------------------------------------------------------------------------------------
// MainThreadExecutor: actions posted from any thread, run in order on the main thread.
// ---------------------------------------------------------------------------------------------
class MainThreadExecutor {
public:
    void Post(std::function<void()> action);  // any thread
    // Main thread: runs the actions posted before the call, in order (those they post wait for
    // the next call). Returns how many ran.
    int RunPending();
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

// ---------------------------------------------------------------------------------------------
// AdsSdk: the service. Every call is made on the main thread.
// ---------------------------------------------------------------------------------------------
class AdsSdk {
public:
    using InitDone = std::function<void(const InitializationStatus&)>;
    using RewardedInterstitialDone =
        std::function<void(std::shared_ptr<Advert> ad, std::optional<AdError> error)>;

    virtual ~AdsSdk() = default;
    // Whether the phone SDK pauses the app while a full-screen advert covers it.
    virtual void SetAppPauseOnBackground(bool pause) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;
    // `done` is called once, possibly on the service's thread, whatever the outcome.
    virtual void Initialize(InitDone done) = 0;
    virtual std::unique_ptr<Advert> CreateBanner(const std::string& unitId, BannerSize size,
                                                 AdPosition position) = 0;
    virtual std::unique_ptr<Advert> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<Advert> CreateRewarded(const std::string& unitId) = 0;
    // Loads a rewarded interstitial; `done` gets the advert, or none and the error, possibly on
    // the service's thread.
    virtual void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                          RewardedInterstitialDone done) = 0;

    // Runs actions on the main thread during the next frame (see the top of this file).
    MainThreadExecutor& MainThread() { return mainThread_; }

private:
    MainThreadExecutor mainThread_;
};

// ---------------------------------------------------------------------------------------------
// HeadlessAds: the engine's service when nothing else is attached. Synchronous: a load succeeds
// inside Load, a show opens and closes inside Show, initialisation completes inside Initialize
// unless `holdInitialization` is set. Every call is recorded in `calls`, for tests.
// ---------------------------------------------------------------------------------------------
class HeadlessAds : public AdsSdk {
public:
    void SetAppPauseOnBackground(bool pause) override;
    void SetRequestConfiguration(const RequestConfiguration& config) override;
    void Initialize(InitDone done) override;
    std::unique_ptr<Advert> CreateBanner(const std::string& unitId, BannerSize size,
                                         AdPosition position) override;
    std::unique_ptr<Advert> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<Advert> CreateRewarded(const std::string& unitId) override;
    void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                  RewardedInterstitialDone done) override;

    // Completes a held initialisation; nothing when none is held.
    void CompleteInitialization();

    bool holdInitialization = false;
    bool failLoads = false;  // every load reports failedToLoad instead
    RequestConfiguration configuration;
    std::vector<std::string> calls;  // "CreateBanner <unit>", "Load Banner <unit>", …

private:
    std::unique_ptr<Advert> Make(AdFormat format, const std::string& unitId);
    InitDone heldInit_;
};

// ---------------------------------------------------------------------------------------------
// HouseAds: adverts for the game itself (its sets and styles), drawn with the game's own art,
// with no network. A load takes a short delay and sometimes fails, both drawn from `seed`; the
// service reports on a thread of its own. The banner sits in `bannerArea` at the bottom of the
// screen, made smaller (or hidden) where a button of the scene would be under it; the
// interstitial covers the screen with a close button, and the engine's time stands still (time
// scale 0) while it is open. Its views live under a root that survives scene loads.
// ---------------------------------------------------------------------------------------------
struct HouseCreative {
    std::string bannerSprite;  // a sprite about 6.4 times as wide as high
    std::string cardSprite;    // a portrait card for the interstitial
};

struct HouseAdsOptions {
    std::uint64_t seed = 1;
    int initMilliseconds = 150;
    int minLoadMilliseconds = 250, maxLoadMilliseconds = 1200;
    int failPercent = 10;  // loads that find nothing to show
    // The interstitial's rhythm: a load finds nothing to show until this many seconds of play
    // have passed since the service started or since its last card was shown. Play is the
    // engine's time (which stands still under a card) while a scene of `playScenes` is
    // active, so no card is ready before a run's first level has been played for that long.
    // 0, the default, makes every load ready (no rhythm).
    float interstitialGapSeconds = 0;
    std::vector<std::string> playScenes;
    std::vector<HouseCreative> creatives;  // cycled from one the seed picks, one load after another
    // Where a banner of `aspect` (width / height) may sit on `screen`, in pixels; by default
    // the bottom centre, 320 x 50 on a 540-pixel-wide screen.
    std::function<ScreenRect(Vec2 screen, float aspect)> bannerArea;
};

class HouseAds : public AdsSdk {
public:
    HouseAds(Engine& engine, HouseAdsOptions options);
    ~HouseAds() override;  // stops the service's thread; callbacks not yet made are dropped
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    void SetAppPauseOnBackground(bool pause) override;
    void SetRequestConfiguration(const RequestConfiguration& config) override;
    void Initialize(InitDone done) override;
    std::unique_ptr<Advert> CreateBanner(const std::string& unitId, BannerSize size,
                                         AdPosition position) override;
    std::unique_ptr<Advert> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<Advert> CreateRewarded(const std::string& unitId) override;
    void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                  RewardedInterstitialDone done) override;

    // ---- queries (main thread) ----
    const RequestConfiguration& Configuration() const { return configuration_; }
    const AdRequest& LastRequest() const { return lastRequest_; }
    std::thread::id ServiceThread() const { return worker_.get_id(); }
    // Blocks until the service's thread has made every callback that is due by now or later;
    // false when that takes longer than `timeoutMilliseconds`.
    [[nodiscard]] bool WaitIdle(int timeoutMilliseconds = 5000);
    GameObject* BannerView() const;        // the banner on screen, or nullptr
    GameObject* InterstitialView() const;  // the open interstitial, or nullptr
    GameObject* CloseButton() const;       // the open interstitial's close button, or nullptr
    // ---- commands (main thread) ----
    void CloseInterstitial();  // as the close button does

    struct State;  // one advert's state, shared with the jobs of the service's thread

private:
    class Handle;
    friend class HouseAdView;
    struct Job {
        std::chrono::steady_clock::time_point due;
        std::function<void()> work;  // runs on the service's thread
    };
    void Schedule(int delayMilliseconds, std::function<void()> work);
#if TESSERA_ADS_THREAD
    void WorkerLoop();
#else
    void RunDueJobs();
#endif
    std::unique_ptr<Handle> Make(AdFormat format, const std::string& unitId);
    void StartLoad(const std::shared_ptr<State>& state, const AdRequest& request);
    void Open(const std::shared_ptr<State>& state);
    void Forget(const State* state);
    void EnsureViews();
    void Frame();  // per frame, from the views' behaviour: placement, close taps, held input
    void HoldInput();
    int NextDelay();
    bool NextLoadFails();
    bool InterstitialDue() const;

    Engine& engine_;
    HouseAdsOptions options_;
    RequestConfiguration configuration_;
    AdRequest lastRequest_;
    std::mt19937_64 chance_;  // its own, so that the game's random sequence is not disturbed
    size_t nextCreative_ = 0;

    Ref root_, banner_, interstitial_, card_, close_;
    std::weak_ptr<State> latestBanner_;         // the banner last loaded: the one shown
    std::shared_ptr<State> interstitialShown_;  // kept until closed, even when destroyed
    ScreenRect closeRect_;
    float heldTimeScale_ = 1;
    long openedFrame_ = -1;
    bool holdUntilRelease_ = false;
    double playSeconds_ = 0;     // of play since the service started (see the options)
    double lastCardAtPlay_ = 0;  // playSeconds_ when the last card was shown

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> jobs_;
#if TESSERA_ADS_THREAD
    int running_ = 0;  // jobs taken off the list and not yet finished
#endif
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace tessera
