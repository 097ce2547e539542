#include "scenes/PlaySceneLayout.h"

#include <algorithm>
#include <cmath>

#include "board/CubeName.h"
#include "board/MakeCube.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "play/CameraClipGuard.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayHintLevelMess.h"
#include "play/PlayNames.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "scenes/BackdropFit.h"
#include "scenes/BoardFraming.h"

namespace tessera {

namespace {

// ---- the HUD in design units ----
constexpr float kMargin = 24;
constexpr Vec2 kCard{236, 128};
constexpr float kCardGap = 16;
constexpr float kCaptionHeight = 44;
constexpr float kButton = 190;
constexpr float kButtonMargin = 56;
constexpr float kBadge = 70;  // the counter's box beside its button
constexpr Vec2 kTapToStart{640, 144};
// The pause button opens the HUD: at the left end of the top bar in portrait, at the top of
// the left column in landscape. It is as tall as a card, so the bar keeps its height and the
// portrait cards share what is left of the width.
constexpr float kPause = kCard.y;
constexpr float kPortraitCardWidth = (1080 - 2 * kMargin - kPause - 4 * kCardGap) / 4;
// What the HUD takes from the board's room: the top bar and the buttons in portrait, the two
// side columns in landscape.
constexpr float kTopBar = kMargin + kCard.y + kCardGap;
constexpr float kBottomBar = kButtonMargin + kButton + kCardGap;
constexpr float kSideColumn = kMargin + kCard.x + kMargin;
// ---- the end panel's card (the picture is 900 × 960) ----
constexpr Vec2 kPanelCard{900, 960};
// ---- the pause panel's card (the picture is 900 × 620; its buttons' names are drawn under
// the row of buttons, which stands 5 units below the card's centre) ----
constexpr Vec2 kPauseCard{900, 620};
constexpr float kPauseButtonsY = -5;
constexpr float kPanelTimeY = -100;     // the pill's centre below the card's centre
constexpr float kPanelButtonsY = -330;  // the buttons' row, under the card's rule
constexpr float kPanelButton = 170;
constexpr float kPanelButtonGap = 250;
// Its stars, in a row over the pill: the middle one larger and higher, as on a podium. The
// panel of a set's last level carries its trophy there, so its stars sit lower and smaller.
constexpr float kPanelStarsY = 180, kPanelStarsYLast = 105;
constexpr float kPanelStar = 150, kPanelStarLast = 90;
constexpr float kPanelNewBestY = 40;  // the "New best!" line, between the stars and the pill
constexpr float kPanelBestY = -180;   // the best time, under the pill
// ---- the level ribbon ----
constexpr Vec2 kRibbon{760, 120};
// ---- the board's framing ----
constexpr float kRoomMargin = 0.06f;  // of the room's half extents, on every side
// The views of a whole turn that the board is checked in, and how much of the screen it may
// take in them.
constexpr int kTurnSamples = 24;
constexpr float kTurnRoom = 0.97f;
constexpr float kMaxFov = 60;  // degrees; wider looks like a lens held to the eye
constexpr float kMinFov = 8;
constexpr float kNearestFollow = 13;  // the nearest the wheel and keys zoom
constexpr float kFollowRate = 2.5f;   // per second: the share of the gap the distance closes
constexpr float kFovRate = 4;         // the same for the field of view in the opening

void SetFont(GameObject* obj, float designSize, Vec2 screen) {
    if (!obj) return;
    if (auto* t = obj->GetComponent<UIText>())
        t->fontSize = std::max(
            8, static_cast<int>(std::lround(designSize * PlaySceneLayout::UnitPixels(screen) /
                                            UI::ScaleFactor(screen))));
}

}  // namespace

float PlaySceneLayout::UnitPixels(Vec2 screen) {
    return std::min(screen.x, screen.y * 0.75f) / 1080.0f;
}

bool PlaySceneLayout::Landscape(Vec2 screen) {
    return screen.x > screen.y * 1.2f;
}

void PlaySceneLayout::Start() {
    // Found once: the layout runs every frame and a search by name walks every object.
    Engine& engine = gameObject().engine();
    camera_ = engine.Find(PlayPaths::kMainCamera);
    background_ = engine.Find(PlayPaths::kBackground);
    mess_ = engine.Find(kLevelMessObject);
    ribbon_ = engine.Find("LevelMessCanvas/Canvas/Ribbon");
    tapToStart_ = engine.Find(PlayPaths::kTapToStart);
    rig_ = engine.Find(PlayPaths::kCamRig);
    target_ = engine.Find(PlayPaths::kCamTarget);
    play_ = engine.Find(PlayPaths::kPlayScript);
    LateUpdate();
}

void PlaySceneLayout::LateUpdate() {
    Engine& engine = gameObject().engine();
    const Vec2 screen = engine.ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    const bool resized = screen.x != laidOutFor_.x || screen.y != laidOutFor_.y;
    if (resized) {
        laidOutFor_ = screen;
        LayoutHud(screen);
        LayoutFinalPanel(PlayPaths::kFinalPanel, screen);
        LayoutFinalPanel(PlayPaths::kFinal1Panel, screen);
        LayoutPausePanel(screen);
    }
    if (Board) FollowBoard(screen, resized);
    FitBackground(screen);
    ShowBanner(screen);
    // The invitation to tap breathes while it waits.
    if (GameObject* tap = tapToStart_.Get(); tap && tap->activeSelf())
        if (auto* img = tap->GetComponent<UIImage>())
            img->color.a = 0.7f + 0.3f * std::sin(engine.time.time * 4.0f);
}

void PlaySceneLayout::LayoutHud(Vec2 screen) {
    Engine& engine = gameObject().engine();
    const float u = UnitPixels(screen);
    const bool wide = Landscape(screen);
    GameObject* panel = engine.Find(PlayPaths::kHudPanel);
    if (!panel) return;
    // The panel covers the screen; its children are placed from its bottom left. (The scene's
    // start may move the whole panel down on a narrow screen, for a phone's notch at the top;
    // that offset is kept, and what sits at the bottom is lifted back by as much, which would
    // otherwise hang off the screen's bottom edge.)
    const auto* panelRect = panel->GetComponent<UIRect>();
    const float lift =
        panelRect ? std::max(0.0f, -panelRect->anchoredPosition.y * UI::ScaleFactor(screen)) : 0;
    static constexpr const char* kCards[] = {"LevelCard", "TilesCard", "TimeCard", "BestCard"};
    static constexpr const char* kValues[] = {"LevelText", "TilesText", "TimeText", "BestText"};
    const float cardW = wide ? kCard.x : kPortraitCardWidth;
    const Vec2 card = Vec2{cardW, kCard.y} * u;
    // Landscape: the column starts under the pause button; portrait: the row right of it.
    const float columnTop = kMargin + kPause + kCardGap;
    const float rowLeft = kMargin + kPause + kCardGap;
    for (int i = 0; i < 4; ++i) {
        Vec2 c;
        if (wide) {
            c = {(kMargin + kCard.x * 0.5f) * u,
                 screen.y -
                     (columnTop + kCard.y * 0.5f + static_cast<float>(i) * (kCard.y + kCardGap)) *
                         u};
        } else {
            c = {screen.x * 0.5f +
                     (-540 + rowLeft + cardW * 0.5f + static_cast<float>(i) * (cardW + kCardGap)) *
                         u,
                 screen.y - (kMargin + kCard.y * 0.5f) * u};
        }
        GameObject* cardObj = panel->FindChild(kCards[i]);
        UI::PlaceAtPixels(cardObj, screen, c, card);
        if (cardObj) {
            GameObject* caption = cardObj->FindChild("Caption");
            UI::PlaceFromParentCentre(caption, screen, {0, (kCard.y - kCaptionHeight) * 0.5f * u},
                                      {card.x, kCaptionHeight * u});
            SetFont(caption, 28, screen);
        }
        GameObject* value = panel->FindChild(kValues[i]);
        UI::PlaceAtPixels(value, screen, c - Vec2{0, kCaptionHeight * 0.35f * u},
                          {card.x, (kCard.y - kCaptionHeight) * u});
        SetFont(value, 54, screen);
    }
    {
        // The bar behind the four cards, a margin around them.
        const float pad = kCardGap * 0.5f;
        const Vec2 size = wide ? Vec2{kCard.x + 2 * pad, 4 * kCard.y + 3 * kCardGap + 2 * pad}
                               : Vec2{4 * cardW + 3 * kCardGap + 2 * pad, kCard.y + 2 * pad};
        const Vec2 center =
            wide ? Vec2{(kMargin + kCard.x * 0.5f) * u,
                        screen.y - (columnTop + (4 * kCard.y + 3 * kCardGap) * 0.5f) * u}
                 : Vec2{screen.x * 0.5f + (-540 + rowLeft + (4 * cardW + 3 * kCardGap) * 0.5f) * u,
                        screen.y - (kMargin + kCard.y * 0.5f) * u};
        UI::PlaceAtPixels(panel->FindChild("HudBar"), screen, center, size * u);
    }
    {
        const Vec2 c =
            wide ? Vec2{(kMargin + kCard.x * 0.5f) * u, screen.y - (kMargin + kPause * 0.5f) * u}
                 : Vec2{screen.x * 0.5f + (-540 + kMargin + kPause * 0.5f) * u,
                        screen.y - (kMargin + kCard.y * 0.5f) * u};
        UI::PlaceAtPixels(panel->FindChild("PbPause"), screen, c, Vec2{kPause, kPause} * u);
    }
    static constexpr const char* kButtons[] = {"PbHint", "PbReshuffle"};
    for (int i = 0; i < 2; ++i) {
        Vec2 c;
        const float half = kButton * 0.5f;
        if (wide) {
            c = {screen.x - (kButtonMargin + half) * u,
                 screen.y * 0.5f + (i == 0 ? 1.0f : -1.0f) * (half + kCardGap) * u};
        } else {
            c = {i == 0 ? (kButtonMargin + half) * u : screen.x - (kButtonMargin + half) * u,
                 (kButtonMargin + half) * u + lift};
        }
        GameObject* button = panel->FindChild(kButtons[i]);
        UI::PlaceAtPixels(button, screen, c, Vec2{kButton, kButton} * u);
        if (!button) continue;
        // Beside the button, on the side towards the screen's middle.
        const float side = wide || i == 1 ? -1.0f : 1.0f;
        const Vec2 beside = Vec2{side * (kButton * 0.5f + kBadge * 0.6f), -kButton * 0.25f} * u;
        GameObject* count = button->FindChild("Text");
        UI::PlaceFromParentCentre(count, screen, beside, Vec2{kBadge * 1.2f, kBadge} * u);
        SetFont(count, 56, screen);
    }
    UI::PlaceAtPixels(panel->FindChild("TapToStartImage"), screen,
                      {screen.x * 0.5f, wide ? screen.y * 0.16f : (kBottomBar + 140) * u + lift},
                      kTapToStart * u);
}

void PlaySceneLayout::LayoutFinalPanel(const char* name, Vec2 screen) {
    GameObject* root = gameObject().engine().Find(name);
    GameObject* canvas = root ? root->FindChild("Canvas") : nullptr;
    if (!canvas) return;
    const float u = UnitPixels(screen);
    const Vec2 mid = screen * 0.5f;
    UI::PlaceAtPixels(canvas->FindChild("Card"), screen, mid, kPanelCard * u);
    GameObject* time = canvas->FindChild("TimeText");
    UI::PlaceAtPixels(time, screen, mid + Vec2{0, kPanelTimeY * u}, Vec2{420, 80} * u);
    SetFont(time, 64, screen);
    const bool last = std::string(name) == PlayPaths::kFinal1Panel;
    const float starY = last ? kPanelStarsYLast : kPanelStarsY;
    const float star = last ? kPanelStarLast : kPanelStar;
    for (int i = 0; i < 3; ++i) {
        const float k = i == 1 ? 1.25f : 1.0f;
        UI::PlaceAtPixels(
            canvas->FindChild(PlayPaths::kFinalStarPrefix + std::to_string(i)), screen,
            mid + Vec2{static_cast<float>(i - 1) * star * 1.15f, starY + (k - 1) * star * 0.5f} * u,
            Vec2{star, star} * k * u);
    }
    GameObject* newBest = canvas->FindChild(PlayPaths::kFinalNewBestText);
    UI::PlaceAtPixels(newBest, screen, mid + Vec2{0, kPanelNewBestY * u}, Vec2{700, 70} * u);
    SetFont(newBest, 50, screen);
    GameObject* best = canvas->FindChild(PlayPaths::kFinalBestText);
    UI::PlaceAtPixels(best, screen, mid + Vec2{0, kPanelBestY * u}, Vec2{600, 50} * u);
    SetFont(best, 38, screen);
    const char* buttons[] = {PlayPaths::kHomeButton, PlayPaths::kPlayButton,
                             PlayPaths::kNextButton};
    for (int i = 0; i < 3; ++i)
        UI::PlaceAtPixels(
            canvas->FindChild(buttons[i]), screen,
            mid + Vec2{static_cast<float>(i - 1) * kPanelButtonGap, kPanelButtonsY} * u,
            Vec2{kPanelButton, kPanelButton} * u);
}

void PlaySceneLayout::LayoutPausePanel(Vec2 screen) {
    GameObject* root = gameObject().engine().Find(PlayPaths::kPausePanel);
    GameObject* canvas = root ? root->FindChild("Canvas") : nullptr;
    if (!canvas) return;
    const float u = UnitPixels(screen);
    const Vec2 mid = screen * 0.5f;
    UI::PlaceAtPixels(canvas->FindChild("Card"), screen, mid, kPauseCard * u);
    const char* buttons[] = {PlayPaths::kResumeButton, PlayPaths::kRestartButton,
                             PlayPaths::kHomeButton};
    for (int i = 0; i < 3; ++i)
        UI::PlaceAtPixels(
            canvas->FindChild(buttons[i]), screen,
            mid + Vec2{static_cast<float>(i - 1) * kPanelButtonGap, kPauseButtonsY} * u,
            Vec2{kPanelButton, kPanelButton} * u);
}

std::vector<ScreenRect> PlaySceneLayout::HudRects(Vec2 screen) const {
    std::vector<ScreenRect> rects;
    GameObject* panel = gameObject().engine().Find(PlayPaths::kHudPanel);
    if (!panel) return rects;
    // Every piece the HUD draws, wherever the layout put it; the invitation to tap goes with
    // the first tap and may lie over the board.
    std::vector<GameObject*> open{panel};
    while (!open.empty()) {
        GameObject* obj = open.back();
        open.pop_back();
        if (!obj->activeSelf() || obj == tapToStart_.Get()) continue;
        if (obj != panel && (obj->GetComponent<UIImage>() || obj->GetComponent<UIText>()))
            rects.push_back(UI::ComputeRect(*obj, screen));
        for (GameObject* child : obj->children()) open.push_back(child);
    }
    return rects;
}

// The first view of a level shows the whole board in the room the HUD leaves, with a margin:
// the field of view is fitted to the cubes' boxes at the distance the scene started with, and
// as the board turns it stays on the screen. Then the rig's target follows the cubes left, and
// the distance eases in as they fill less of the room, by the change only, so a distance the
// player chose by zooming keeps its difference. The target is lifted from the cubes' centre
// by what centres their outline on the screen.
void PlaySceneLayout::FollowBoard(Vec2 screen, bool resized) {
    Engine& engine = gameObject().engine();
    GameObject* camObj = camera_.Get();
    auto* cam = camObj ? camObj->GetComponent<Camera>() : nullptr;
    auto* rig = rig_ ? rig_->GetComponent<OrbitCameraRig>() : nullptr;
    if (!cam || !rig) return;
    // Read again every frame: a pair going, and a reshuffle that puts cubes on other cells,
    // both change what is framed.
    std::vector<Vec3> corners = BoardFraming::CubeCorners(*Board);
    const bool boardChanged = corners != corners_;
    corners_ = std::move(corners);
    if (corners_.empty()) return;
    const float aspect = screen.x / screen.y;
    const BoardFraming::Room room =
        BoardFraming::RoomClearOf(screen, HudRects(screen), kRoomMargin);
    const Vec3 centre = BoardFraming::Centre(corners_, {});
    float& distance = CameraClipGuard::closestDistance1;
    BoardFraming::Pose pose{rig->LookAngle(), rig->TiltAngle(), distance};
    auto pivotFor = [&](float tanHalf) {
        return centre + Vec3{0, BoardFraming::CentringLift(corners_, centre, pose, tanHalf), 0};
    };
    auto fit = [&](Vec3 pivot) {
        return BoardFraming::FitTanHalfFov(corners_, pivot, pose, aspect, room);
    };
    // Turned about the vertical the board keeps to the screen, if not to the room: the view
    // that play starts from is turned by the opening's swing, by as much as the frame rate
    // makes it.
    auto turnFit = [&](Vec3 pivot) {
        float t = 0;
        for (int k = 0; k < kTurnSamples; ++k) {
            BoardFraming::Pose turned = pose;
            turned.yaw += 360.0f * static_cast<float>(k) / kTurnSamples;
            t = std::max(t, BoardFraming::FitTanHalfFov(corners_, pivot, turned, aspect,
                                                        {kTurnRoom, kTurnRoom}));
        }
        return t;
    };
    const float widest = std::tan(kMaxFov * 0.5f * kDegToRad);
    const bool snap = !framed_ || resized;
    if (snap) {
        // A board too large for a natural lens at that distance is seen from farther away.
        const float t = std::max(turnFit(centre), fit(centre));
        if (t > widest) distance *= t / widest;
        pose.distance = distance;
        pivot_ = pivotFor(fit(centre));
        turnFit_ = turnFit(pivot_);
        if (!framed_) followDistance_ = wantedDistance_ = startDistance_ = distance;
        framed_ = true;
    }
    // Until play starts the view is fitted again as the swing turns it, so the view the player
    // starts from is the fitted one.
    auto* play = play_ ? play_->GetComponent<PlayScript>() : nullptr;
    const bool opening = !play || !play->StartRunFlag;
    if (snap || opening) {
        pivot_ = pivotFor(fit(centre));
        fitTanHalf_ = std::min(widest, std::max(turnFit_, fit(pivot_)));
    }
    const float fitFov = std::max(2 * std::atan(fitTanHalf_) * kRadToDeg, kMinFov);
    cam->fieldOfView =
        snap ? fitFov
             : cam->fieldOfView +
                   (fitFov - cam->fieldOfView) * std::min(1.0f, engine.time.deltaTime * kFovRate);
    if (boardChanged && !snap && !opening) {
        // Fitted over a whole turn, so the cubes left stay in the room however they are turned.
        const float tanHalf = std::tan(cam->fieldOfView * 0.5f * kDegToRad);
        pivot_ = pivotFor(tanHalf);
        float d = 0;
        for (int k = 0; k < kTurnSamples; ++k) {
            BoardFraming::Pose turned = pose;
            turned.yaw += 360.0f * static_cast<float>(k) / kTurnSamples;
            d = std::max(
                d, BoardFraming::FitDistance(corners_, pivot_, turned, tanHalf, aspect, room));
        }
        wantedDistance_ = std::clamp(d, kNearestFollow, startDistance_);
    }
    if (GameObject* target = target_.Get()) target->SetPosition(pivot_);
    if (snap) rig_->SetPosition(pivot_);
    const float step =
        (wantedDistance_ - followDistance_) * std::min(1.0f, engine.time.deltaTime * kFollowRate);
    followDistance_ += step;
    if (step < 0)
        distance = std::max(distance + step, std::min(distance, kNearestFollow));
    else
        distance += step;
}

void PlaySceneLayout::FitBackground(Vec2 screen) {
    GameObject* back = background_.Get();
    GameObject* camObj = camera_.Get();
    auto* cam = camObj ? camObj->GetComponent<Camera>() : nullptr;
    if (!back || !cam || !back->parent()) return;
    CoverView(*back, back->parent()->localPosition.z, cam->fieldOfView, screen);
}

// The banner's 3D text moves far off the board; its drop of five units is shown as the ribbon
// sliding down from above the screen's top edge, and its rise as the ribbon leaving again.
void PlaySceneLayout::ShowBanner(Vec2 screen) {
    GameObject* mess = mess_.Get();
    GameObject* ribbon = ribbon_.Get();
    if (!mess || !ribbon) return;
    const float top = PlayHintLevelMess::kTopPosition.y;
    const float drop = top - PlayHintLevelMess::kRestPosition.y;
    const float shown = std::clamp((top - mess->Position().y) / drop, 0.0f, 1.0f);
    ribbon->SetActive(shown > 0.001f);
    const float u = UnitPixels(screen);
    const Vec2 size = kRibbon * u;
    const float restY = Landscape(screen) ? screen.y - (kMargin + size.y * 0.5f / u) * u
                                          : screen.y - (kTopBar + kCardGap) * u - size.y * 0.5f;
    const float hiddenY = screen.y + size.y * 0.5f;
    UI::PlaceAtPixels(ribbon, screen, {screen.x * 0.5f, hiddenY + (restY - hiddenY) * shown}, size);
    if (GameObject* text = ribbon->FindChild("Text")) {
        UI::PlaceFromParentCentre(text, screen, {0, 0}, size);
        SetFont(text, 60, screen);
        if (auto* t = text->GetComponent<UIText>())
            if (auto* tm = mess->GetComponent<TextMesh>()) t->text = tm->text;
    }
}

}  // namespace tessera
