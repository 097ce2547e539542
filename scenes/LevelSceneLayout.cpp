#include "scenes/LevelSceneLayout.h"

#include <algorithm>
#include <cmath>

#include "menus/LevelNames.h"
#include "menus/QuickShowProc.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "scenes/BackdropFit.h"
#include "scenes/PlaySceneLayout.h"
#include "scenes/StartScene.h"

namespace tessera {

namespace {

// ---- design units (a portrait screen 1080 wide; PlaySceneLayout::UnitPixels) ----
constexpr float kMargin = 36;
constexpr float kCorner = 150;  // home and random, in the top corners
constexpr float kButton = 180;  // the four page buttons
constexpr float kGap = 24;
// The strip at the bottom edge that the banner may take stays clear of the page buttons and
// the hint.
constexpr float kBannerStrip = kBannerDesignHeight + kGap;
constexpr float kBottomMargin = kBannerStrip;
constexpr Vec2 kLine{640, 170};  // the level line: two rows
constexpr float kLineFont = 60;
constexpr Vec2 kHint{560, 126};  // the picture is 800 × 180
// What the UI takes from the preview's room: the top bar, and the buttons with the hint below
// in portrait; the top bar, the hint and the two button columns in landscape.
constexpr float kTopBar = kMargin + kLine.y + kGap;
constexpr float kBottomPortrait = kBottomMargin + kButton + kGap + kHint.y + kGap;
constexpr float kBottomLandscape = kBannerStrip + kHint.y + kGap;
constexpr float kSideColumn = kMargin + kButton + kMargin;
// A preview smaller than this (world units from its middle) is shown at this size, so that a
// level of a few cubes does not come out as a few huge ones.
constexpr float kMinRadius = 3.2f;
constexpr float kCubeHalfDiagonal = 0.66f;  // a cube of edge 0.76, from its centre to a corner

}  // namespace

Vec2 LevelSceneLayout::PreviewRoom(Vec2 screen) {
    const float u = PlaySceneLayout::UnitPixels(screen);
    // The room is kept centred on the screen, where the camera looks: the larger of the two
    // bars is taken from both ends.
    if (PlaySceneLayout::Landscape(screen))
        return {screen.x - 2 * kSideColumn * u,
                screen.y - 2 * std::max(kTopBar, kBottomLandscape) * u};
    return {screen.x, screen.y - 2 * std::max(kTopBar, kBottomPortrait) * u};
}

void LevelSceneLayout::Start() {
    // Found once: the layout runs every frame and a search by name walks every object.
    Engine& engine = gameObject().engine();
    camera_ = engine.Find(LevelNames::SlotName(1));
    pivot_ = engine.Find(LevelNames::kPivot);
    background_ = camera_ ? camera_->FindChild(LevelNames::kBackground) : nullptr;
    hint_ = engine.Find(LevelNames::CanvasPath(LevelNames::kTapHint));
    preview_ = camera_ ? camera_->GetComponent<QuickShowProc>() : nullptr;
    LateUpdate();
}

void LevelSceneLayout::LateUpdate() {
    Engine& engine = gameObject().engine();
    const Vec2 screen = engine.ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    const bool resized = screen.x != laidOutFor_.x || screen.y != laidOutFor_.y;
    const bool rebuilt = preview_ && preview_->BuildCount() != framedBuild_;
    if (resized) {
        laidOutFor_ = screen;
        LayoutUi(screen);
    }
    if (resized || rebuilt) FramePreview(screen);
    FitBackground(screen);
    // The invitation to tap breathes while it waits.
    if (GameObject* hint = hint_.Get())
        if (auto* img = hint->GetComponent<UIImage>())
            img->color.a = 0.7f + 0.3f * std::sin(engine.time.time * 3.0f);
}

void LevelSceneLayout::LayoutUi(Vec2 screen) {
    Engine& engine = gameObject().engine();
    const float u = PlaySceneLayout::UnitPixels(screen);
    const bool wide = PlaySceneLayout::Landscape(screen);
    auto find = [&](const char* child) { return engine.Find(LevelNames::CanvasPath(child)); };

    const float top = screen.y - (kMargin + kCorner * 0.5f) * u;
    UI::PlaceAtPixels(find(LevelNames::kHome.object), screen, {(kMargin + kCorner * 0.5f) * u, top},
                      Vec2{kCorner, kCorner} * u);
    UI::PlaceAtPixels(find(LevelNames::kRandom.object), screen,
                      {screen.x - (kMargin + kCorner * 0.5f) * u, top}, Vec2{kCorner, kCorner} * u);

    GameObject* line = find(LevelNames::kTextMessage);
    UI::PlaceAtPixels(line, screen, {screen.x * 0.5f, screen.y - (kMargin + kLine.y * 0.5f) * u},
                      kLine * u);
    if (auto* t = line ? line->GetComponent<UIText>() : nullptr)
        t->fontSize =
            std::max(8, static_cast<int>(std::lround(kLineFont * u / UI::ScaleFactor(screen))));

    const Vec2 button{kButton, kButton};
    if (wide) {
        // One column a side, at mid height: one step nearer the middle, twenty below it.
        const float x = (kMargin + kButton * 0.5f) * u;
        const float dy = (kButton + kGap) * 0.5f * u;
        const float mid = screen.y * 0.5f;
        UI::PlaceAtPixels(find(LevelNames::kLeft.object), screen, {x, mid + dy}, button * u);
        UI::PlaceAtPixels(find(LevelNames::kFastLeft.object), screen, {x, mid - dy}, button * u);
        UI::PlaceAtPixels(find(LevelNames::kRight.object), screen, {screen.x - x, mid + dy},
                          button * u);
        UI::PlaceAtPixels(find(LevelNames::kFastRight.object), screen, {screen.x - x, mid - dy},
                          button * u);
        UI::PlaceAtPixels(find(LevelNames::kTapHint), screen,
                          {screen.x * 0.5f, (kBannerStrip + kHint.y * 0.5f) * u}, kHint * u);
    } else {
        // One row along the bottom: twenty back, one back, one on, twenty on.
        const LevelNames::Button* row[] = {&LevelNames::kFastLeft, &LevelNames::kLeft,
                                           &LevelNames::kRight, &LevelNames::kFastRight};
        const float step = (screen.x / u - 2 * kMargin - kButton) / 3;
        const float pitch = std::min(step, kButton + 3 * kGap);
        const float y = (kBottomMargin + kButton * 0.5f) * u;
        for (int i = 0; i < 4; ++i)
            UI::PlaceAtPixels(find(row[i]->object), screen,
                              {screen.x * 0.5f + (static_cast<float>(i) - 1.5f) * pitch * u, y},
                              button * u);
        UI::PlaceAtPixels(find(LevelNames::kTapHint), screen,
                          {screen.x * 0.5f, (kBottomMargin + kButton + kGap + kHint.y * 0.5f) * u},
                          kHint * u);
    }
}

// The pivot goes to the preview's middle height, so the turn stays about "MjMastObj"'s upright
// axis while the view centres the level; the field of view then shows the sphere that holds
// every cube whatever the turn, across the room's short side.
void LevelSceneLayout::FramePreview(Vec2 screen) {
    GameObject* camObj = camera_.Get();
    auto* cam = camObj ? camObj->GetComponent<Camera>() : nullptr;
    GameObject* pivot = pivot_.Get();
    if (!cam || !pivot || !preview_) return;
    framedBuild_ = preview_->BuildCount();

    bool any = false;
    float lo = 0, hi = 0;
    for (const Ref& cube : preview_->childCubeObj) {
        if (!cube || cube->IsDestroyPending()) continue;
        const float y = cube->Position().y;
        lo = any ? std::min(lo, y) : y;
        hi = any ? std::max(hi, y) : y;
        any = true;
    }
    if (any) {
        const float mid = (lo + hi) * 0.5f;
        float radius = 0;
        for (const Ref& cube : preview_->childCubeObj) {
            if (!cube || cube->IsDestroyPending()) continue;
            const Vec3 p = cube->Position();
            const Vec3 axis{preview_->MjMastObj ? preview_->MjMastObj->Position().x : 0, mid,
                            preview_->MjMastObj ? preview_->MjMastObj->Position().z : 0};
            radius = std::max(radius, (p - axis).Length());
        }
        radius_ = std::max(radius + kCubeHalfDiagonal, kMinRadius);
        const float rootY = preview_->MjMastObj ? preview_->MjMastObj->Position().y : 0;
        pivot->localPosition = {0, mid - rootY, 0};
    }

    const Vec2 room = PreviewRoom(screen);
    const float roomPx = std::max(std::min(room.x, room.y), screen.y * 0.3f);
    const float distance = std::max(camObj->localPosition.Length(), 1.0f);
    // The sphere's outline seen from `distance`: its half-angle, then the share of the view.
    const float half = std::asin(std::min(radius_ / distance, 0.9f));
    const float tanHalf = std::tan(half) * screen.y / roomPx;
    cam->fieldOfView = std::clamp(2 * std::atan(tanHalf) * kRadToDeg, 10.0f, 100.0f);
}

void LevelSceneLayout::FitBackground(Vec2 screen) {
    GameObject* back = background_.Get();
    GameObject* camObj = camera_.Get();
    auto* cam = camObj ? camObj->GetComponent<Camera>() : nullptr;
    if (!back || !cam) return;
    CoverView(*back, back->localPosition.z, cam->fieldOfView, screen);
}

}  // namespace tessera
