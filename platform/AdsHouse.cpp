// The house service: the game's own adverts, no network. The service's thread only waits out
// the delays and makes the listener calls; everything that touches the scene (the views, the
// time scale, the input) happens on the main thread, in Frame and in the calls of the shell.
#include <algorithm>
#include <atomic>

#include "platform/Ads.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera {

namespace {

constexpr int kCanvasOrder = 1000;  // above every scene's canvases
constexpr float kBannerAspect = 6.4f;
constexpr float kCardAspect = 0.6f;  // when a card has no picture
constexpr int kNoFill = 3;           // the error code of a load that found nothing to show
constexpr int kNotReady = 1;         // the error code of a show before the load
constexpr const char* kRootName = "HouseAds";
// A banner squeezed below this height by the buttons around it is not shown at all.
constexpr float kMinBannerPixels = 16;

ScreenRect DefaultBannerArea(Vec2 screen, float aspect) {
    const float w = std::min(screen.x, screen.x * 320.0f / 540.0f);
    const float h = w / aspect;
    return {(screen.x - w) * 0.5f, 0, w, h};
}

// Places `obj`, a child of the full-screen canvas, on `rect` given in pixels.
void PlaceInPixels(GameObject* obj, Vec2 screen, ScreenRect rect) {
    if (!obj) return;
    auto* r = obj->GetComponent<UIRect>();
    if (!r) return;
    const float k = UI::ScaleFactor(screen);
    r->anchorMin = r->anchorMax = {0, 0};
    r->pivot = {0, 0};
    r->anchoredPosition = Vec2{rect.x, rect.y} * (1.0f / k);
    r->sizeDelta = Vec2{rect.w, rect.h} * (1.0f / k);
}

float SpriteAspect(const GameObject* obj, float fallback) {
    const auto* img = obj ? obj->GetComponent<UIImage>() : nullptr;
    if (!img || !img->sprite || img->sprite->sizePixels.y <= 0) return fallback;
    return img->sprite->sizePixels.x / img->sprite->sizePixels.y;
}

// The banner's area made small enough to leave every button of the scene's canvases free: it
// keeps its aspect, its bottom edge and its centre, and for each button it overlaps it drops
// below the button's lower edge or narrows until it passes beside it, whichever leaves it
// larger. A smaller area lies inside the larger one, so one pass clears every button.
ScreenRect ClearOfButtons(Engine& engine, const GameObject* ownRoot, Vec2 screen, ScreenRect area,
                          float aspect) {
    const float cx = area.x + area.w * 0.5f;
    float h = area.h;
    for (GameObject* obj : engine.Objects()) {
        const auto* button = obj->GetComponent<UIButton>();
        if (!button || !button->enabled || !obj->activeInHierarchy()) continue;
        // Its own views, and what is on its way out with an ancestor, leave no mark.
        bool skip = false;
        for (const GameObject* p = obj; p && !skip; p = p->parent())
            skip = p == ownRoot || p->IsDestroyPending();
        if (skip) continue;
        const ScreenRect b = UI::ComputeRect(*obj, screen);
        const bool overlaps = b.w > 0 && b.h > 0 && b.x < area.x + area.w && area.x < b.x + b.w &&
                              b.y < area.y + area.h && area.y < b.y + b.h;
        if (!overlaps) continue;
        const float below = b.y - area.y;
        const float aside = b.x >= cx ? b.x - cx : (b.x + b.w <= cx ? cx - (b.x + b.w) : 0);
        h = std::min(h, std::max(below, 2 * aside / aspect));
    }
    if (h >= area.h) return area;
    const float w = h * aspect;
    return {cx - w * 0.5f, area.y, w, h};
}

void SetSprite(GameObject* obj, const std::string& path) {
    auto* img = obj ? obj->GetComponent<UIImage>() : nullptr;
    if (!img) return;
    img->sprite = path.empty() ? nullptr : Resources::Load<SpriteResource>(path);
    img->color = img->sprite ? Color::White() : Color{0.13f, 0.57f, 0.48f, 1};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// One advert's state. The atomics are read on both threads; the rest is main-thread only, and
// the jobs of the service's thread take what they need as copies.
// ---------------------------------------------------------------------------------------------
struct HouseAds::State {
    AdFormat format = AdFormat::Banner;
    std::string unit;
    std::atomic<bool> loaded{false};
    std::atomic<bool> destroyed{false};
    std::shared_ptr<const AdListeners> listeners;  // the handle's, copied at Load or Show
    HouseCreative creative;
};

// The per-frame hook of the views. Made right after the shell's controller, so that it runs
// before every later scene's behaviours and takes the input away from them in time.
class HouseAdView : public Behaviour {
public:
    void Update() override {
        if (house) house->Frame();
    }
    HouseAds* house = nullptr;
};

class HouseAds::Handle : public Advert {
public:
    Handle(HouseAds& house, std::shared_ptr<State> state)
        : house_(house), state_(std::move(state)) {}
    ~Handle() override { Destroy(); }
    AdFormat Format() const override { return state_->format; }
    const std::string& UnitId() const override { return state_->unit; }
    void Load(const AdRequest& request) override {
        if (state_->destroyed) return;
        state_->listeners = std::make_shared<const AdListeners>(listeners);
        house_.StartLoad(state_, request);
    }
    bool IsLoaded() const override { return state_->loaded && !state_->destroyed; }
    void Show() override {
        if (state_->destroyed) return;
        state_->listeners = std::make_shared<const AdListeners>(listeners);
        house_.Open(state_);
    }
    void Destroy() override {
        if (state_->destroyed.exchange(true)) return;
        house_.Forget(state_.get());
    }
    void MarkLoaded() { state_->loaded = true; }

private:
    HouseAds& house_;
    std::shared_ptr<State> state_;
};

// ----- lifetime -----

HouseAds::HouseAds(Engine& engine, HouseAdsOptions options)
    : engine_(engine), options_(std::move(options)), chance_(options_.seed) {
    if (!options_.bannerArea) options_.bannerArea = DefaultBannerArea;
    options_.maxLoadMilliseconds =
        std::max(options_.maxLoadMilliseconds, options_.minLoadMilliseconds);
    // The seed also chooses the first card, so that runs of other seeds open on other adverts.
    if (!options_.creatives.empty()) nextCreative_ = chance_() % options_.creatives.size();
#if TESSERA_ADS_THREAD
    worker_ = std::thread([this] { WorkerLoop(); });
#endif
    EnsureViews();
}

HouseAds::~HouseAds() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
#if TESSERA_ADS_THREAD
    worker_.join();
#endif
    jobs_.clear();  // the closures go here, on the main thread
    if (interstitialShown_) engine_.time.timeScale = heldTimeScale_;
    if (GameObject* root = root_.Get()) {
        if (auto* view = root->GetComponent<HouseAdView>()) view->house = nullptr;
        engine_.Destroy(root);
    }
}

// ----- the service's thread -----

void HouseAds::Schedule(int delayMilliseconds, std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::chrono::steady_clock::now() +
                             std::chrono::milliseconds(std::max(delayMilliseconds, 0)),
                         std::move(work)});
    }
    wake_.notify_all();
}

#if TESSERA_ADS_THREAD

void HouseAds::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        // The earliest due; among equals the first scheduled, so that reports keep their order.
        auto it = std::min_element(jobs_.begin(), jobs_.end(),
                                   [](const Job& a, const Job& b) { return a.due < b.due; });
        if (it->due > std::chrono::steady_clock::now()) {
            // A copy: the wait reads its deadline again after it has let go of the lock, when a
            // Schedule on the main thread may have moved the jobs to new storage.
            const auto due = it->due;
            wake_.wait_until(lock, due);
            continue;
        }
        std::function<void()> work = std::move(it->work);
        jobs_.erase(it);
        ++running_;
        lock.unlock();
        work();
        work = nullptr;
        lock.lock();
        --running_;
        wake_.notify_all();
    }
}

bool HouseAds::WaitIdle(int timeoutMilliseconds) {
    std::unique_lock lock(mutex_);
    return wake_.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds),
                          [this] { return jobs_.empty() && running_ == 0; });
}

#else

// Without threads (the browser build) the jobs due run in the frame, before the shell's
// routine runs what they post.
void HouseAds::RunDueJobs() {
    for (;;) {
        auto it = std::min_element(jobs_.begin(), jobs_.end(),
                                   [](const Job& a, const Job& b) { return a.due < b.due; });
        if (it == jobs_.end() || it->due > std::chrono::steady_clock::now()) return;
        std::function<void()> work = std::move(it->work);
        jobs_.erase(it);
        work();
    }
}

bool HouseAds::WaitIdle(int) {
    RunDueJobs();
    return jobs_.empty();
}

#endif

int HouseAds::NextDelay() {
    std::uniform_int_distribution<int> d(options_.minLoadMilliseconds,
                                         options_.maxLoadMilliseconds);
    return d(chance_);
}

bool HouseAds::NextLoadFails() {
    std::uniform_int_distribution<int> d(0, 99);
    return d(chance_) < options_.failPercent;
}

// ----- the service -----

void HouseAds::SetAppPauseOnBackground(bool) {
    // A phone's option. On the desktop the backend already stops the game's time while the
    // window is in the background, and the open interstitial stops it as well.
}

void HouseAds::SetRequestConfiguration(const RequestConfiguration& config) {
    configuration_ = config;
}

void HouseAds::Initialize(InitDone done) {
    if (!done) return;
    Schedule(options_.initMilliseconds, [done = std::move(done)] {
        done({true, "house adverts ready"});
    });
}

std::unique_ptr<HouseAds::Handle> HouseAds::Make(AdFormat format, const std::string& unitId) {
    auto state = std::make_shared<State>();
    state->format = format;
    state->unit = unitId;
    return std::make_unique<Handle>(*this, std::move(state));
}

std::unique_ptr<Advert> HouseAds::CreateBanner(const std::string& unitId, BannerSize, AdPosition) {
    return Make(AdFormat::Banner, unitId);
}

std::unique_ptr<Advert> HouseAds::CreateInterstitial(const std::string& unitId) {
    return Make(AdFormat::Interstitial, unitId);
}

std::unique_ptr<Advert> HouseAds::CreateRewarded(const std::string& unitId) {
    return Make(AdFormat::Rewarded, unitId);
}

void HouseAds::LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                        RewardedInterstitialDone done) {
    std::shared_ptr<Handle> ad = Make(AdFormat::RewardedInterstitial, unitId);
    lastRequest_ = request;
    const bool fails = NextLoadFails();
    // The advert goes back to the main thread to be dropped there: its destruction takes it off
    // the screen, which the service's thread may not do.
    Schedule(NextDelay(), [this, ad, fails, done = std::move(done)]() mutable {
        if (!fails) ad->MarkLoaded();
        if (done) {
            if (fails)
                done(nullptr, AdError{kNoFill, "no house advert to show"});
            else
                done(ad, std::nullopt);
        }
        MainThread().Post([keep = std::move(ad)] {});
    });
}

void HouseAds::StartLoad(const std::shared_ptr<State>& state, const AdRequest& request) {
    lastRequest_ = request;
    state->loaded = false;
    if (!options_.creatives.empty())
        state->creative = options_.creatives[nextCreative_++ % options_.creatives.size()];
    if (state->format == AdFormat::Banner) latestBanner_ = state;
    // A card is ready only at the rhythm's moments; a request before them finds nothing, as a
    // service with no fill would report. The draw is made anyway, so the sequence of chances
    // does not depend on the rhythm.
    const bool fails =
        NextLoadFails() || (state->format == AdFormat::Interstitial && !InterstitialDue());
    Schedule(NextDelay(), [state, listeners = state->listeners, fails] {
        if (state->destroyed) return;
        if (fails) {
            if (listeners->failedToLoad)
                listeners->failedToLoad({kNoFill, "no house advert to show"});
            return;
        }
        state->loaded = true;
        if (listeners->loaded) listeners->loaded();
    });
}

void HouseAds::Open(const std::shared_ptr<State>& state) {
    auto listeners = state->listeners;
    if (state->format == AdFormat::Banner) return;  // a banner shows itself once loaded
    if (!state->loaded || interstitialShown_) {
        Schedule(0, [listeners] {
            if (listeners->failedToShow)
                listeners->failedToShow({kNotReady, "the advert is not ready to show"});
        });
        return;
    }
    state->loaded = false;  // a full-screen advert is shown once
    interstitialShown_ = state;
    if (state->format == AdFormat::Interstitial) lastCardAtPlay_ = playSeconds_;
    SetSprite(card_.Get(), state->creative.cardSprite);
    if (GameObject* view = interstitial_.Get()) view->SetActive(true);
    // The engine's time stands still under the card, from this very frame on.
    heldTimeScale_ = engine_.time.timeScale;
    engine_.time.timeScale = 0;
    engine_.time.deltaTime = 0;
    openedFrame_ = engine_.time.frameCount;
    Schedule(0, [state, listeners] {
        if (!state->destroyed && listeners->opening) listeners->opening();
    });
}

void HouseAds::CloseInterstitial() {
    if (!interstitialShown_) return;
    std::shared_ptr<State> state = std::move(interstitialShown_);
    interstitialShown_.reset();
    if (GameObject* view = interstitial_.Get()) view->SetActive(false);
    engine_.time.timeScale = heldTimeScale_;
    const bool rewarded = state->format != AdFormat::Interstitial;
    Schedule(0, [state, listeners = state->listeners, rewarded] {
        if (state->destroyed) return;
        if (rewarded && listeners->earnedReward) listeners->earnedReward({"House", 1});
        if (listeners->closed) listeners->closed();
    });
}

void HouseAds::Forget(const State* state) {
    // A banner goes with its handle; an open full-screen advert stays until the player closes
    // it, as a phone's would, and only stops reporting.
    if (auto latest = latestBanner_.lock(); latest.get() == state) latestBanner_.reset();
}

// ----- the views (main thread) -----

void HouseAds::EnsureViews() {
    if (root_) return;
    GameObject* root = engine_.CreateObject(kRootName);
    engine_.DontDestroyOnLoad(root);
    root->AddComponent<HouseAdView>().house = this;
    GameObject* canvas = engine_.CreateObject("Canvas", root);
    canvas->AddComponent<Canvas>().sortingOrder = kCanvasOrder;

    GameObject* banner = engine_.CreateObject("Banner", canvas);
    banner->AddComponent<UIRect>();
    banner->AddComponent<UIImage>();
    banner->SetActive(false);

    // The interstitial: a dimmed screen, the card, and the close button at the card's corner.
    GameObject* full = engine_.CreateObject("Interstitial", canvas);
    auto& fr = full->AddComponent<UIRect>();
    fr.anchorMin = {0, 0};
    fr.anchorMax = {1, 1};
    fr.sizeDelta = {0, 0};
    full->AddComponent<UIImage>().color = {0.02f, 0.03f, 0.05f, 0.82f};
    GameObject* card = engine_.CreateObject("Card", full);
    card->AddComponent<UIRect>();
    card->AddComponent<UIImage>();
    GameObject* close = engine_.CreateObject("Close", full);
    close->AddComponent<UIRect>();
    close->AddComponent<UIImage>().sprite = Resources::Load<SpriteResource>("Ads/close");
    full->SetActive(false);

    root_ = root;
    banner_ = banner;
    interstitial_ = full;
    card_ = card;
    close_ = close;
}

GameObject* HouseAds::BannerView() const {
    GameObject* b = banner_.Get();
    return b && b->activeSelf() ? b : nullptr;
}

GameObject* HouseAds::InterstitialView() const {
    GameObject* v = interstitial_.Get();
    return v && v->activeSelf() ? v : nullptr;
}

GameObject* HouseAds::CloseButton() const {
    return InterstitialView() ? close_.Get() : nullptr;
}

void HouseAds::HoldInput() {
    InputState& in = engine_.input;
    const Vec2 at = in.mousePosition;
    const bool held = in.mouseHeld[0] || in.mouseHeld[1] || in.mouseHeld[2] || !in.touches.empty();
    // The game sees a still pointer and no keys while the card covers it, and the release of
    // the press that closed the card does not reach it either.
    in = InputState{};
    in.mousePosition = at;
    holdUntilRelease_ = held;
}

bool HouseAds::InterstitialDue() const {
    return options_.interstitialGapSeconds <= 0 ||
           playSeconds_ - lastCardAtPlay_ >= options_.interstitialGapSeconds;
}

void HouseAds::Frame() {
#if !TESSERA_ADS_THREAD
    RunDueJobs();
#endif
    // ---- the time of play, for the interstitial's rhythm ----
    const std::string& scene = engine_.ActiveScene();
    if (std::find(options_.playScenes.begin(), options_.playScenes.end(), scene) !=
        options_.playScenes.end())
        playSeconds_ += engine_.time.deltaTime;
    const Vec2 screen = engine_.ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;

    // ---- the banner: the one loaded last, while its handle lives ----
    if (GameObject* banner = banner_.Get()) {
        auto latest = latestBanner_.lock();
        bool show = latest && latest->loaded && !latest->destroyed;
        if (show) {
            auto* img = banner->GetComponent<UIImage>();
            const std::string& want = latest->creative.bannerSprite;
            // By the resource, not its path: a language's version has a path of its own.
            if (img && (!img->sprite || img->sprite != Resources::Load<SpriteResource>(want)))
                SetSprite(banner, want);
            // The area the scene's layout leaves is a wish; the buttons on screen decide.
            const float aspect = SpriteAspect(banner, kBannerAspect);
            const ScreenRect area = ClearOfButtons(engine_, root_.Get(), screen,
                                                   options_.bannerArea(screen, aspect), aspect);
            show = area.h >= kMinBannerPixels;
            PlaceInPixels(banner, screen, area);
        }
        banner->SetActive(show);
    }

    // ---- the open interstitial ----
    if (interstitialShown_) {
        engine_.time.timeScale = 0;
        GameObject* card = card_.Get();
        const float aspect = SpriteAspect(card, kCardAspect);
        float w = std::min(screen.x * 0.9f, screen.y * 0.82f * aspect);
        float h = w / aspect;
        const ScreenRect cardRect{(screen.x - w) * 0.5f, (screen.y - h) * 0.5f, w, h};
        PlaceInPixels(card, screen, cardRect);
        const float side = std::max(44.0f, std::min(screen.x, screen.y) * 0.09f);
        closeRect_ = {std::min(cardRect.x + cardRect.w - side * 0.6f, screen.x - side),
                      std::min(cardRect.y + cardRect.h - side * 0.6f, screen.y - side), side, side};
        PlaceInPixels(close_.Get(), screen, closeRect_);
        const InputState& in = engine_.input;
        // Input of the frame that opened the card was meant for what lay under it.
        const bool fresh = engine_.time.frameCount == openedFrame_;
        const bool tapped = in.GetMouseButtonDown(0) && closeRect_.Contains(in.mousePosition);
        if (!fresh && (tapped || in.GetKeyDown(Key::Escape))) CloseInterstitial();
        HoldInput();
        return;
    }
    if (holdUntilRelease_) HoldInput();
}

}  // namespace tessera
