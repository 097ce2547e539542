#include "scenes/MenuSceneLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "menus/MenuNames.h"
#include "menus/MenuScript.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "scenes/BackdropFit.h"

namespace tessera {

namespace {

// The box every view's content fits in, world units about the view group's centre, for the
// portrait and the landscape arrangement: a narrow screen shows its width, every other screen
// at least its height.
constexpr Vec2 kContentBox[2] = {{11.6f, 21}, {34.6f, 21}};
constexpr float kButtonRow = 2.2f;     // the grid's page buttons, centre to centre in a row
constexpr float kTitleAspect = 0.36f;  // the title picture's height / width
constexpr float kFadeDistance = 8;     // the title is gone when the camera is this far off

struct Spot {
    const char* name;
    Vec2 portrait, landscape;  // world units from the group's centre
};

// The main view: the three sets in a column, the three settings in a row below; in landscape
// they move right of the title.
constexpr Spot kMainSpots[] = {
    {MenuPaths::kPbEasy, {0, 2.9f}, {8.5f, 5.3f}},
    {MenuPaths::kPbHard, {0, 0.5f}, {8.5f, 2.2f}},
    {MenuPaths::kPbChallenge, {0, -1.9f}, {8.5f, -0.9f}},
    {MenuPaths::kPbHelp, {-3, -5.6f}, {4.6f, -5.6f}},
    {MenuPaths::kPbStyleName, {0, -5.6f}, {8.5f, -5.6f}},
    {MenuPaths::kPbSoundName, {3, -5.6f}, {12.4f, -5.6f}},
};
// A wide screen has room to spare beside the title: the main view's buttons are drawn larger.
constexpr float kMainScale[2] = {1, 1.3f};

// The grid: in portrait the page buttons make a row under it, in landscape the arrows stand at
// its sides, the faster ones outside, and home under it.
constexpr Spot kGridSpots[] = {
    {MenuPaths::kPbFastLeft, {-2 * kButtonRow, -6.3f}, {-13, 0.4f}},
    {MenuPaths::kPbLeft, {-kButtonRow, -6.3f}, {-9.8f, 0.4f}},
    {MenuPaths::kPbHome, {0, -6.3f}, {0, -7.9f}},
    {MenuPaths::kPbRight, {kButtonRow, -6.3f}, {9.8f, 0.4f}},
    {MenuPaths::kPbFastRight, {2 * kButtonRow, -6.3f}, {13, 0.4f}},
};
constexpr Vec2 kGridCentre[2] = {{0, 1.0f}, {0, 0.4f}};  // portrait, landscape
constexpr Vec2 kPageTextAt[2] = {{0, 7.1f}, {0, 8.3f}};
// A wide screen has the height to show the grid larger; its page buttons grow with it.
constexpr float kGridScale[2] = {1, 1.3f};
constexpr float kPageButtonScale[2] = {0.95f, 1.3f};
// The title over the main view: centre and width in world units, portrait and landscape.
constexpr Vec2 kTitleAt[2] = {{0, 7.4f}, {-9.2f, 1.0f}};
constexpr float kTitleWidth[2] = {10.6f, 15.5f};
// The help picture (960 × 1800) within the content box's height in both.
constexpr float kHelpScale[2] = {1.15f, 1.15f};

float VisibleHeight(float fovDegrees) {
    return 2 * MenuSceneLayout::kViewDistance * std::tan(fovDegrees * kDegToRad * 0.5f);
}

void Move(GameObject* group, const char* name, Vec2 at) {
    if (!group) return;
    if (GameObject* o = group->FindChild(name)) o->localPosition = {at.x, at.y, 0};
}

}  // namespace

bool MenuSceneLayout::Landscape(Vec2 screen) {
    return screen.x > screen.y * 1.2f;
}

float MenuSceneLayout::FieldOfView(Vec2 screen) {
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    const Vec2 box = kContentBox[Landscape(screen) ? 1 : 0];
    const float halfHeight = std::max(box.y * 0.5f, box.x * 0.5f / aspect);
    return 2 * std::atan(halfHeight / kViewDistance) * kRadToDeg;
}

void MenuSceneLayout::Start() {
    // Found once: the layout runs every frame and a search by name walks every object.
    Engine& engine = gameObject().engine();
    camera_ = engine.Find(MenuPaths::kCamera);
    rig_ = engine.Find(MenuPaths::kCamRig);
    target_ = engine.Find(MenuPaths::kCamTarget);
    background_ = engine.Find(MenuPaths::kBackground);
    title_ = engine.Find(MenuPaths::kTitle);
    main_ = engine.Find(std::string(MenuPaths::kViewGroupPrefix) + MenuPaths::kMenuObjects);
    grid_ = engine.Find(std::string(MenuPaths::kViewGroupPrefix) + MenuPaths::kLevelObjects);
    help_ = engine.Find(MenuPaths::kHelp);
    pageText_ = engine.Find(MenuPaths::kPageText);
    LateUpdate();
}

void MenuSceneLayout::LateUpdate() {
    const Vec2 screen = gameObject().engine().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    if (screen.x != laidOutFor_.x || screen.y != laidOutFor_.y) {
        laidOutFor_ = screen;
        Arrange(screen);
    }
    FadeTitle();
    ShowPageRange();
}

void MenuSceneLayout::Arrange(Vec2 screen) {
    const int o = Landscape(screen) ? 1 : 0;
    if (GameObject* cam = camera_.Get())
        if (auto* c = cam->GetComponent<Camera>()) c->fieldOfView = FieldOfView(screen);
    for (const Spot& s : kMainSpots) {
        Move(main_.Get(), s.name, o ? s.landscape : s.portrait);
        if (GameObject* b = main_ ? main_->FindChild(s.name) : nullptr) {
            // The style button's picture is larger than the others; its scale keeps that ratio.
            const float own =
                s.name == std::string_view(MenuPaths::kPbStyleName) ? 220.0f / 240.0f : 1.0f;
            b->localScale = Vec3{own, own, 1} * kMainScale[o];
            b->localScale.z = 1;
        }
    }
    for (const Spot& s : kGridSpots) {
        Move(grid_.Get(), s.name, o ? s.landscape : s.portrait);
        if (GameObject* b = grid_ ? grid_->FindChild(s.name) : nullptr)
            b->localScale = {kPageButtonScale[o], kPageButtonScale[o], 1};
    }
    if (GameObject* grid = grid_.Get()) {
        if (GameObject* list = grid->FindChild("CellsList")) {
            list->localPosition = {kGridCentre[o].x, kGridCentre[o].y, 0};
            list->localScale = {kGridScale[o], kGridScale[o], 1};
        }
    }
    if (GameObject* text = pageText_.Get()) {
        text->localPosition = {kPageTextAt[o].x, kPageTextAt[o].y, -0.04f};
        text->localScale = {kGridScale[o], kGridScale[o], 1};
    }
    if (GameObject* help = help_.Get()) help->localScale = Vec3{1, 1, 1} * kHelpScale[o];
    PlaceTitle(screen);
    FitBackground(screen);
}

// The title is a canvas picture, placed where the main view leaves room for it when the camera
// rests there: a world rectangle beside the buttons, taken to pixels.
void MenuSceneLayout::PlaceTitle(Vec2 screen) {
    GameObject* title = title_.Get();
    auto* r = title ? title->GetComponent<UIRect>() : nullptr;
    if (!r) return;
    const int o = Landscape(screen) ? 1 : 0;
    const float visH = VisibleHeight(FieldOfView(screen));
    const float pixelsPerUnit = screen.y / visH;
    const Vec2 centre = screen * 0.5f + kTitleAt[o] * pixelsPerUnit;
    const Vec2 size = Vec2{kTitleWidth[o], kTitleWidth[o] * kTitleAspect} * pixelsPerUnit;
    const float k = UI::ScaleFactor(screen);
    r->anchorMin = r->anchorMax = {0, 0};
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = centre * (1.0f / k);
    r->sizeDelta = size * (1.0f / k);
}

void MenuSceneLayout::FadeTitle() {
    GameObject* title = title_.Get();
    GameObject* rig = rig_.Get();
    GameObject* main = main_.Get();
    auto* img = title ? title->GetComponent<UIImage>() : nullptr;
    if (!img || !rig || !main) return;
    // The main view's resting point: the group's centre, the target's distance nearer.
    const Vec3 rest = main->Position() - Vec3{0, 0, MenuScript::kTargetInFront};
    const Vec3 d = rig->Position() - rest;
    const float off = std::sqrt(d.x * d.x + d.y * d.y);
    img->color.a = std::clamp(1 - off / kFadeDistance, 0.0f, 1.0f);
}

void MenuSceneLayout::ShowPageRange() {
    GameObject* text = pageText_.Get();
    auto* tm = text ? text->GetComponent<TextMesh>() : nullptr;
    if (!tm || MenuScript::SelPage == shownPage_) return;
    shownPage_ = MenuScript::SelPage;
    const int first = MenuScript::SelPage * MenuScript::kCells + 1;
    const int last = std::min(first + MenuScript::kCells - 1, MenuScript::MaxLevelC[0]);
    tm->text = std::to_string(first) + " - " + std::to_string(last);
}

void MenuSceneLayout::FitBackground(Vec2 screen) {
    GameObject* back = background_.Get();
    GameObject* camObj = camera_.Get();
    auto* cam = camObj ? camObj->GetComponent<Camera>() : nullptr;
    if (!back || !cam) return;
    CoverView(*back, back->localPosition.z, cam->fieldOfView, screen);
}

}  // namespace tessera
