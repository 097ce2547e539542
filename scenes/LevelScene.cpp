#include "scenes/LevelScene.h"

#include <string>

#include "menus/LevelNames.h"
#include "menus/LevelScript.h"
#include "menus/MenuScript.h"
#include "menus/QuickShowProc.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "play/CameraClipGuard.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayScenePaths.h"
#include "scenes/LevelSceneLayout.h"
#include "scenes/Scenes.h"

namespace tessera {

namespace {

// The preview is seen from a little above, far enough for a mild perspective; the layout
// widens or narrows the view so that each level fills the room the buttons leave.
constexpr float kTiltDegrees = 28;
constexpr float kRestDistance = 16;
// A slow turn: the level select's steady input of 0.5 a frame is 0.2 degrees, a turn in half a
// minute at 60 frames a second, eased in and out by the smoothing.
constexpr float kTurnSpeed = 0.4f;
constexpr float kTurnSmoothing = 4;

GameObject* UiNode(Engine& e, GameObject* parent, const char* name) {
    GameObject* o = e.CreateObject(name, parent);
    o->AddComponent<UIRect>();
    return o;
}

}  // namespace

void BuildLevelScene(Engine& engine) {
    // ---- the preview and its camera ----
    // The slot (with its builder) is made before the controller, so that its scene start runs
    // first and finds the root before the controller's scene start asks for the first preview.
    GameObject* root = engine.CreateObject(LevelNames::kPreviewRoot);
    root->localPosition =
        MenuScript::SelDiff == 1 ? QuickShowProc::kRootPositionHard : QuickShowProc::kRootPosition;
    GameObject* rig = engine.CreateObject(LevelNames::kCamRig);
    rig->localPosition = root->localPosition;
    GameObject* pivot = engine.CreateObject(LevelNames::kPivot, rig);
    pivot->SetLocalEulerAngles({kTiltDegrees, 0, 0});
    GameObject* slot = MakeMainCamera(engine, LevelNames::SlotName(1).c_str());
    slot->SetParent(pivot, false);
    slot->localPosition = {0, 0, -kRestDistance};
    slot->AddComponent<QuickShowProc>();

    auto& orbit = rig->AddComponent<OrbitCameraRig>();
    orbit.Target = root;
    orbit.AutoTargetPlayer = false;
    orbit.UpdateType = OrbitCameraRig::FollowStep::Late;
    orbit.MoveSpeed = 8;
    orbit.TurnSpeed = kTurnSpeed;
    orbit.TurnSmoothing = kTurnSmoothing;
    // The controller's tilt input holds the view at the rig's limit: the scene's own tilt.
    orbit.TiltMax = kTiltDegrees;
    auto& guard = rig->AddComponent<CameraClipGuard>();
    // The preview is what the camera looks at, never something to dodge: no collider here
    // pulls the camera in (the scene's objects are all untagged).
    guard.DontClipTag = "Untagged";

    GameObject* background = engine.CreateObject(LevelNames::kBackground, slot);
    background->localPosition = {0, 0, 80};
    auto& sr = background->AddComponent<SpriteRenderer>();
    // The background of the style in force, as the play scene shows it.
    sr.sprite = Resources::Load<SpriteResource>(PlayPaths::PlayBackground(MenuScript::SelStyle));
    sr.sortingOrder = -100;

    // ---- the controller ----
    GameObject* controller = engine.CreateObject(LevelNames::kLevelScript);
    auto& script = controller->AddComponent<LevelScript>();
    script._CamObjPlayer = slot->GetComponent<Camera>();

    // ---- the UI: the level line, the hint and the buttons ----
    GameObject* panel = engine.CreateObject(LevelNames::kUiPanel);
    GameObject* canvas = engine.CreateObject(LevelNames::kCanvas, panel);
    canvas->AddComponent<Canvas>().sortingOrder = 0;
    GameObject* line = UiNode(engine, canvas, LevelNames::kTextMessage);
    auto& text = line->AddComponent<UIText>();
    text.color = {1.0f, 0.95f, 0.82f, 1};
    text.bold = true;
    GameObject* hint = UiNode(engine, canvas, LevelNames::kTapHint);
    auto& img = hint->AddComponent<UIImage>();
    img.sprite = Resources::Load<SpriteResource>(LevelNames::kTapHintSprite);
    img.preserveAspect = true;
    for (const LevelNames::Button& b : LevelNames::kButtons) {
        GameObject* button = UiNode(engine, canvas, b.object);
        auto& image = button->AddComponent<UIImage>();
        image.sprite = Resources::Load<SpriteResource>(b.sprite);
        image.preserveAspect = true;
        auto& ub = button->AddComponent<UIButton>();
        ub.target = controller;
        ub.operation = b.operation;
    }

    engine.CreateObject(LevelNames::kLayout)->AddComponent<LevelSceneLayout>();
}

}  // namespace tessera
