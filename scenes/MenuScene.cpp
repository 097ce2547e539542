#include "scenes/MenuScene.h"

#include <string>

#include "board/BoardNames.h"
#include "board/CubeLook.h"
#include "board/MakeCube.h"
#include "menus/MenuNames.h"
#include "menus/MenuScript.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "play/AutoRotate.h"
#include "play/CameraClipGuard.h"
#include "play/OrbitCameraRig.h"
#include "scenes/MenuSceneLayout.h"

namespace tessera {

namespace {

// Where the view groups stand: far enough apart that no view at rest shows another, even on a
// phone held sideways (a screen 2.4 times as wide as high shows 25 units either side of the
// centre, and a view reaches 15 from its own), so that in a glide the one view slides out as
// the other slides in.
constexpr Vec3 kMainAt{0, 0, 0};
constexpr Vec3 kGridAt{48, 0, 0};
constexpr Vec3 kHelpAt{-48, 0, 0};
constexpr Vec3 kLeavingAt{0, -30, 0};
constexpr float kGlideRate = 4.5f;  // the rig closes this × frame seconds of the gap each frame

// A world sprite with a box collider the size of its picture, so that the ray from the camera
// takes it by the name the menu reads.
GameObject* Button(Engine& e, GameObject* parent, const char* name, const char* sprite,
                   float scale = 1) {
    GameObject* o = e.CreateObject(name, parent);
    auto& sr = o->AddComponent<SpriteRenderer>();
    sr.sprite = Resources::Load<SpriteResource>(sprite);
    o->localScale = {scale, scale, 1};
    auto& box = o->AddComponent<BoxCollider>();
    if (sr.sprite)
        box.size = {sr.sprite->sizePixels.x / sr.sprite->pixelsPerUnit,
                    sr.sprite->sizePixels.y / sr.sprite->pixelsPerUnit, 0.2f};
    return o;
}

TextMesh& Text(Engine& e, GameObject* parent, const char* name, Vec3 at, int fontSize,
               float characterSize, int order) {
    GameObject* o = e.CreateObject(name, parent);
    // A little towards the camera, so the text lies over the frame it is written on.
    o->localPosition = at;
    auto& t = o->AddComponent<TextMesh>();
    t.fontSize = fontSize;
    t.characterSize = characterSize;
    t.sortingOrder = order;
    return t;
}

void BuildMainView(Engine& e, GameObject* group) {
    Button(e, group, MenuPaths::kPbEasy, MenuPaths::kEasySprite);
    Button(e, group, MenuPaths::kPbHard, MenuPaths::kHardSprite);
    Button(e, group, MenuPaths::kPbChallenge, MenuPaths::kChallengeSprite);
    Button(e, group, MenuPaths::kPbHelp, MenuPaths::kHelpButtonSprite);
    // The pattern pictures are 240 pixels, the round buttons beside them 220.
    Button(e, group, MenuPaths::kPbStyleName, MenuPaths::kPatternSprites[0], 220.0f / 240.0f);
    Button(e, group, MenuPaths::kPbSoundName, MenuPaths::kSoundOnSprite);
}

// The 16 cells in rows of four from the top left, each a frame with its lock and three texts;
// the menu fills them for the page shown.
void BuildGridView(Engine& e, GameObject* group) {
    GameObject* list = e.CreateObject("CellsList", group);
    constexpr float kPitch = 2.4f;
    for (int i = 0; i < MenuScript::kCells; ++i) {
        GameObject* cell = e.CreateObject(MenuPaths::kCellPrefix + std::to_string(i), list);
        const int row = i / 4, col = i % 4;
        cell->localPosition = {(static_cast<float>(col) - 1.5f) * kPitch,
                               (1.5f - static_cast<float>(row)) * kPitch, 0};
        auto& box = cell->AddComponent<BoxCollider>();
        box.size = {2, 2, 0.2f};
        GameObject* frame = e.CreateObject(MenuPaths::kCellFrame, cell);
        frame->AddComponent<SpriteRenderer>().sprite =
            Resources::Load<SpriteResource>(MenuPaths::kCellLockedSprite);
        GameObject* lock = e.CreateObject(MenuPaths::kCellLock, cell);
        lock->localPosition = {0, -0.35f, -0.02f};
        lock->localScale = {0.75f, 0.75f, 1};
        auto& lr = lock->AddComponent<SpriteRenderer>();
        lr.sprite = Resources::Load<SpriteResource>(MenuPaths::kLockSprite);
        lr.sortingOrder = 1;
        Text(e, cell, MenuPaths::kCellName0, {0, 0.5f, -0.04f}, 44, 0.1f, 2);
        Text(e, cell, MenuPaths::kCellName1, {0, 0.18f, -0.04f}, 64, 0.115f, 2);
        Text(e, cell, MenuPaths::kCellVal, {0, -0.56f, -0.04f}, 36, 0.115f, 2).color = {1, 0.95f,
                                                                                        0.82f, 1};
    }
    for (const auto& [name, sprite] :
         {std::pair{MenuPaths::kPbFastLeft, MenuPaths::kFastLeftSprite},
          std::pair{MenuPaths::kPbLeft, MenuPaths::kLeftSprite},
          std::pair{MenuPaths::kPbHome, MenuPaths::kHomeSprite},
          std::pair{MenuPaths::kPbRight, MenuPaths::kRightSprite},
          std::pair{MenuPaths::kPbFastRight, MenuPaths::kFastRightSprite}})
        Button(e, group, name, sprite);
    TextMesh& range = Text(e, group, "PageText", {0, 0, -0.04f}, 56, 0.12f, 2);
    range.color = {1, 0.93f, 0.78f, 1};
}

// What the camera sinks towards while the menu hands over to the level select: a small stack
// of tiles turning, the board the player is about to choose. Decoration only: no collider.
void BuildLeavingView(Engine& e, GameObject* group) {
    constexpr float kScale = 2.6f;
    constexpr float kStep = 0.76f * kScale * 1.04f;
    struct Tile {
        int x, y, face;
    };
    static constexpr Tile kTiles[] = {{-1, 0, 0}, {0, 0, 9},   {1, 0, 18}, {-1, -1, 27},
                                      {0, -1, 4}, {1, -1, 13}, {0, 1, 31}};
    const int slot = MakeCube::FaceSlot(MakeCube::CUBE_TRIS0);
    auto blank = Resources::Load<MaterialResource>(BoardNames::BlankMaterialPath(CubeLook::Normal));
    GameObject* stack = e.CreateObject("TileStack", group);
    auto& turn = stack->AddComponent<AutoRotate>();
    turn.DelayTime = 0;
    turn.RotateFlag = true;
    turn.Speed = 40;
    auto model =
        Resources::Load(BoardNames::ModelPath(MakeCube::GetNewCubeName(MakeCube::CUBE_TRIS0)));
    for (const Tile& t : kTiles) {
        const Vec3 at{static_cast<float>(t.x) * kStep, static_cast<float>(t.y) * kStep, 0};
        GameObject* cube = e.Instantiate(
            model, at, Quat::Euler(MakeCube::GetNewCubeRot(MakeCube::CUBE_TRIS0)), stack);
        if (!cube) continue;
        cube->localPosition = at;
        cube->localScale = {kScale, kScale, kScale};
        if (auto* box = cube->GetComponent<BoxCollider>()) box->enabled = false;
        if (auto* mr = cube->GetComponent<MeshRenderer>()) {
            mr->sharedMaterials.resize(2);
            mr->sharedMaterials[static_cast<size_t>(slot)] =
                Resources::Load<MaterialResource>(BoardNames::FaceMaterialPath(
                    CubeLook::Normal, 0, MakeCube::TabMahjongMats[static_cast<size_t>(t.face)]));
            mr->sharedMaterials[static_cast<size_t>(1 - slot)] = blank;
        }
    }
}

}  // namespace

void BuildMenuScene(Engine& engine) {
    Engine& e = engine;
    GameObject* root = e.CreateObject(MenuPaths::kMenuRoot);
    auto group = [&](const char* name, Vec3 at) {
        GameObject* g = e.CreateObject(name, root);
        g->localPosition = at;
        return g;
    };
    BuildMainView(e, group(MenuPaths::kMenuObjects, kMainAt));
    BuildGridView(e, group(MenuPaths::kLevelObjects, kGridAt));
    GameObject* help = group(MenuPaths::kHelpObjects, kHelpAt);
    // The help picture has no collider: any tap while it shows puts it away.
    e.CreateObject("help", help)->AddComponent<SpriteRenderer>().sprite =
        Resources::Load<SpriteResource>(MenuPaths::kHelpSprite);
    BuildLeavingView(e, group(MenuPaths::kToChallengeObjects, kLeavingAt));

    // The rig starts where the main view is seen from, so the menu opens at rest; the menu
    // moves the target and the rig glides after it.
    const Vec3 rest = kMainAt - Vec3{0, 0, MenuScript::kTargetInFront};
    GameObject* target = e.CreateObject(MenuPaths::kCamTarget);
    target->localPosition = rest;
    GameObject* rig = e.CreateObject(MenuPaths::kCamRig);
    rig->localPosition = rest;
    GameObject* pivot = e.CreateObject(MenuPaths::kPivot, rig);
    GameObject* cam = e.CreateObject(MenuPaths::kCamera, pivot);
    cam->tag = "MainCamera";
    auto& camera = cam->AddComponent<Camera>();
    camera.backgroundColor = {0.08f, 0.07f, 0.09f, 1};
    cam->localPosition = {0, 0, -MenuScript::kViewingDistance};
    auto& orbit = rig->AddComponent<OrbitCameraRig>();
    orbit.Target = target;
    orbit.AutoTargetPlayer = false;
    orbit.UpdateType = OrbitCameraRig::FollowStep::Late;
    orbit.MoveSpeed = kGlideRate;
    orbit.TurnSmoothing = 0;
    rig->AddComponent<CameraClipGuard>();

    // The backdrop hangs behind every view from the camera, so it fills the view as it glides.
    GameObject* back = e.CreateObject(MenuPaths::kBackground, cam);
    back->localPosition = {0, 0, 70};
    auto& sr = back->AddComponent<SpriteRenderer>();
    sr.sprite = Resources::Load<SpriteResource>(MenuPaths::kBackgroundSprite);
    sr.sortingOrder = -100;

    GameObject* group0 = e.CreateObject("MenuGroup");
    GameObject* canvas = e.CreateObject("Canvas", group0);
    canvas->AddComponent<Canvas>();
    GameObject* title = e.CreateObject("title", canvas);
    title->AddComponent<UIRect>();
    auto& img = title->AddComponent<UIImage>();
    img.sprite = Resources::Load<SpriteResource>(MenuPaths::kTitleSprite);
    img.preserveAspect = true;

    GameObject* scripts = e.CreateObject(MenuPaths::kMenuScript);
    scripts->AddComponent<MenuScript>()._camPlayer = &camera;

    e.CreateObject("MenuSceneLayout")->AddComponent<MenuSceneLayout>();
}

}  // namespace tessera
