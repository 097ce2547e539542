#include "scenes/StartScene.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "play/PlayScenePaths.h"
#include "scenes/PlaySceneLayout.h"
#include "scenes/Scenes.h"
#include "shell/StartNames.h"
#include "shell/StartScript.h"

namespace tessera {

namespace {

// The play HUD's corner buttons in portrait, in its design units: as PlaySceneLayout places
// them (a margin, the button, the gap it keeps to its neighbours). The banner keeps out of both
// corners; a test lays out the real play scene and checks that the two never meet.
constexpr float kHudButtonMargin = 56;
constexpr float kHudButton = 190;
constexpr float kHudGap = 16;

constexpr float kTitleAspect = 1000.0f / 360.0f;
constexpr float kSplashAspect = 1080.0f / 1920.0f;

// Sizes the splash to the screen: the background covers it, the title sits above the middle.
// Made as scene content; picks the title in its Start, after the start controller has decided
// the language in its Awake.
class StartSplash : public Behaviour {
public:
    void Start() override {
        if (auto* img = title ? title->GetComponent<UIImage>() : nullptr)
            img->sprite = Resources::Load<SpriteResource>(
                StartScript::LangZhFlag ? StartNames::kTitleZh : StartNames::kTitle);
        LateUpdate();
    }
    void LateUpdate() override {
        const Vec2 screen = gameObject().engine().ScreenSize();
        if (screen.x <= 0 || screen.y <= 0) return;
        const float k = UI::ScaleFactor(screen);
        if (auto* r = back ? back->GetComponent<UIRect>() : nullptr) {
            const float w = std::max(screen.x, screen.y * kSplashAspect);
            r->sizeDelta = Vec2{w, w / kSplashAspect} * (1.0f / k);
        }
        if (auto* r = title ? title->GetComponent<UIRect>() : nullptr) {
            const float w = std::min(screen.x * 0.86f, screen.y * 0.45f * kTitleAspect);
            r->sizeDelta = Vec2{w, w / kTitleAspect} * (1.0f / k);
            r->anchoredPosition = Vec2{0, screen.y * 0.08f} * (1.0f / k);
        }
    }
    Ref back, title;
};

}  // namespace

ScreenRect BannerArea(Vec2 screen, float aspect) {
    const float u = PlaySceneLayout::UnitPixels(screen);
    float room = screen.x;
    if (!PlaySceneLayout::Landscape(screen))
        room -= 2 * (kHudButtonMargin + kHudButton + kHudGap) * u;
    const float h = std::min(kBannerDesignHeight * u, std::max(room, 0.0f) / aspect);
    const float w = h * aspect;
    return {(screen.x - w) * 0.5f, 0, w, h};
}

void BuildStartScene(Engine& engine) {
    MakeMainCamera(engine);
    GameObject* root = engine.CreateObject("Splash");
    GameObject* canvas = engine.CreateObject("Canvas", root);
    canvas->AddComponent<Canvas>();
    GameObject* back = engine.CreateObject("Back", canvas);
    back->AddComponent<UIRect>();
    auto& backImage = back->AddComponent<UIImage>();
    backImage.sprite = Resources::Load<SpriteResource>(StartNames::kSplashBack);
    backImage.color = backImage.sprite ? Color::White() : Color{0.09f, 0.07f, 0.06f, 1};
    GameObject* title = engine.CreateObject("Title", canvas);
    title->AddComponent<UIRect>();
    title->AddComponent<UIImage>().preserveAspect = true;
    auto& splash = root->AddComponent<StartSplash>();
    splash.back = back;
    splash.title = title;

    GameObject* startObj = engine.CreateObject(StartNames::kStartObject);
    auto& start = startObj->AddComponent<StartScript>();
    for (int i = 0; i < StartNames::kHouseCreatives; ++i)
        start.HouseOptions.creatives.push_back({StartNames::kHouseBannerPrefix + std::to_string(i),
                                                StartNames::kHouseCardPrefix + std::to_string(i)});
    start.HouseOptions.bannerArea = BannerArea;
    // A full-screen card at most every few minutes of levels played, none before the first.
    start.HouseOptions.interstitialGapSeconds = StartNames::kHouseInterstitialGapSeconds;
    start.HouseOptions.playScenes = {PlayPaths::kMainGame, PlayPaths::kMainGameVideo};
}

}  // namespace tessera
