#include "scenes/MainGameScene.h"

#include <cmath>
#include <string>
#include <tuple>

#include "board/BoardNames.h"
#include "board/MakeCube.h"
#include "menus/MenuNames.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "play/AutoRotate.h"
#include "play/CameraClipGuard.h"
#include "play/CameraProc.h"
#include "play/FinalProc.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayBottonScript.h"
#include "play/PlayHintLevelMess.h"
#include "play/PlayNames.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "play/SpecialEffectsScript.h"
#include "play/TextProc.h"
#include "scenes/PlaySceneLayout.h"
#include "scenes/Scenes.h"
#include "shell/Say.h"

namespace tessera {

namespace {

// The camera's distance from the pivot when nothing is in the way. It lies below the nearest
// zoom (13), so the guard always holds the camera at the viewing distance the controllers set.
constexpr float kRestDistance = 10;

GameObject* UiNode(Engine& e, GameObject* parent, const char* name) {
    GameObject* o = e.CreateObject(name, parent);
    o->AddComponent<UIRect>();
    return o;
}

UIText& AddText(GameObject* o, int fontSize, Color color, bool bold = true) {
    auto& t = o->AddComponent<UIText>();
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    return t;
}

UIButton& AddButton(GameObject* o, const char* sprite, GameObject* target, const char* op) {
    o->AddComponent<UIImage>().sprite = Resources::Load<SpriteResource>(sprite);
    o->GetComponent<UIImage>()->preserveAspect = true;
    auto& b = o->AddComponent<UIButton>();
    b.target = target;
    b.operation = op;
    return b;
}

// The HUD: four captioned values across the top, the two aid buttons with their counters at
// the bottom and the tap-to-start picture. PlaySceneLayout places them for the screen's shape.
void BuildHud(Engine& e, GameObject* play) {
    GameObject* root = e.CreateObject("MenuPanel");
    GameObject* canvas = e.CreateObject("Canvas", root);
    canvas->AddComponent<Canvas>().sortingOrder = 0;
    GameObject* panel = UiNode(e, canvas, "MenuPanel");
    auto& pr = *panel->GetComponent<UIRect>();
    pr.anchorMin = {0, 0};
    pr.anchorMax = {1, 1};
    pr.sizeDelta = {0, 0};

    const Color caption{1.0f, 0.93f, 0.78f, 0.85f};
    const Color value{1, 1, 1, 1};
    struct Field {
        const char* card;
        TextId label;
        const char* text;
    };
    static constexpr Field kFields[] = {{"LevelCard", TextId::HudLevel, "LevelText"},
                                        {"TilesCard", TextId::HudTiles, "TilesText"},
                                        {"TimeCard", TextId::HudTime, "TimeText"},
                                        {"BestCard", TextId::HudBest, "BestText"}};
    // One backdrop behind the four values: a draw call for the bar rather than one a card.
    UiNode(e, panel, "HudBar")->AddComponent<UIImage>().color = {0.05f, 0.06f, 0.09f, 0.45f};
    for (const Field& f : kFields) {
        // The card carries the caption; it and the value are siblings, since the value must be
        // found at "MenuPanel/Canvas/MenuPanel/<name>Text".
        GameObject* card = UiNode(e, panel, f.card);
        AddText(UiNode(e, card, "Caption"), 30, caption).text = Say(f.label);
        AddText(UiNode(e, panel, f.text), 52, value);
    }

    for (const auto& [name, sprite, op] :
         {std::tuple{"PbHint", PlayPaths::kHintSprite, "OnButtonHint"},
          std::tuple{"PbReshuffle", PlayPaths::kReshuffleSprite, "OnButtonReshuffle"}}) {
        GameObject* button = UiNode(e, panel, name);
        AddButton(button, sprite, play, op);
        // The counter stands beside the button in the HUD's own lettering: a badge behind it
        // would cost a draw call a button for nothing a player reads better.
        AddText(UiNode(e, button, "Text"), 40, {1.0f, 0.93f, 0.78f, 1});
    }

    AddButton(UiNode(e, panel, "PbPause"), PlayPaths::kPauseSprite, play, kOpButtonPause);

    GameObject* tap = UiNode(e, panel, "TapToStartImage");
    auto& img = tap->AddComponent<UIImage>();
    img.sprite = Resources::Load<SpriteResource>("Menu/tap_to_start");
    img.preserveAspect = true;
}

// An end panel: a dimmed screen, the card with its stars, the time in its pill with the new-best
// line above and the best time below, and three buttons.
void BuildFinalPanel(Engine& e, GameObject* play, const char* name, const char* card) {
    GameObject* root = e.CreateObject(name);
    GameObject* canvas = e.CreateObject("Canvas", root);
    canvas->AddComponent<Canvas>().sortingOrder = 10;
    GameObject* dim = UiNode(e, canvas, "Dim");
    auto& dr = *dim->GetComponent<UIRect>();
    dr.anchorMin = {0, 0};
    dr.anchorMax = {1, 1};
    dr.sizeDelta = {0, 0};
    dim->AddComponent<UIImage>().color = {0, 0, 0, 0.45f};
    GameObject* back = UiNode(e, canvas, "Card");
    back->AddComponent<UIImage>().sprite = Resources::Load<SpriteResource>(card);
    AddText(UiNode(e, canvas, "TimeText"), 64, {1, 0.96f, 0.86f, 1});
    for (int i = 0; i < 3; ++i) {
        auto& star = UiNode(e, canvas, (PlayPaths::kFinalStarPrefix + std::to_string(i)).c_str())
                         ->AddComponent<UIImage>();
        star.sprite = Resources::Load<SpriteResource>(PlayPaths::kStarOffSprite);
        star.preserveAspect = true;
    }
    AddText(UiNode(e, canvas, PlayPaths::kFinalNewBestText), 48, {0.78f, 0.16f, 0.1f, 1});
    AddText(UiNode(e, canvas, PlayPaths::kFinalBestText), 40, {0.42f, 0.3f, 0.16f, 1});
    AddButton(UiNode(e, canvas, PlayPaths::kHomeButton), MenuPaths::kHomeSprite, play,
              "OnButtonHome");
    AddButton(UiNode(e, canvas, PlayPaths::kPlayButton), PlayPaths::kAgainSprite, play,
              "OnButtonPlay");
    AddButton(UiNode(e, canvas, PlayPaths::kNextButton), PlayPaths::kNextSprite, play,
              "OnButtonNext");
}

// The pause panel: a dim screen that takes every press, the card with its title and the
// buttons' names, and resume, restart and home on the card's middle row. Made after the end
// panels, so that its buttons are the topmost.
void BuildPausePanel(Engine& e, GameObject* play) {
    GameObject* root = e.CreateObject(PlayPaths::kPausePanel);
    GameObject* canvas = e.CreateObject("Canvas", root);
    canvas->AddComponent<Canvas>().sortingOrder = 20;
    GameObject* dim = UiNode(e, canvas, "Dim");
    auto& dr = *dim->GetComponent<UIRect>();
    dr.anchorMin = {0, 0};
    dr.anchorMax = {1, 1};
    dr.sizeDelta = {0, 0};
    dim->AddComponent<UIImage>().color = {0.02f, 0.04f, 0.05f, 0.7f};
    dim->AddComponent<UIButton>().onClick = [] {};
    GameObject* card = UiNode(e, canvas, "Card");
    card->AddComponent<UIImage>().sprite =
        Resources::Load<SpriteResource>(PlayPaths::kPausePanelSprite);
    AddButton(UiNode(e, canvas, PlayPaths::kResumeButton), PlayPaths::kNextSprite, play,
              kOpButtonResume);
    AddButton(UiNode(e, canvas, PlayPaths::kRestartButton), PlayPaths::kAgainSprite, play,
              kOpButtonRestart);
    AddButton(UiNode(e, canvas, PlayPaths::kHomeButton), MenuPaths::kHomeSprite, play,
              kOpButtonPauseHome);
}

}  // namespace

MakeCube& BuildBoardObjects(Engine& engine) {
    // The board root and the path root share the world frame, so a path that ends at its own
    // origin leaves every cube on its grid point.
    engine.CreateObject(PlayPaths::kBoardRoot);
    engine.CreateObject(PlayPaths::kPathRoot);
    // The camera hangs from a rig: the root turns (yaw), the pivot tilts, the camera keeps its
    // distance. Scenes that turn the view themselves move the pivot.
    GameObject* rig = engine.CreateObject(PlayPaths::kCamRig);
    GameObject* pivot = engine.CreateObject(PlayPaths::kPivot, rig);
    GameObject* cam = MakeMainCamera(engine, PlayPaths::kMainCamera);
    cam->SetParent(pivot, false);
    cam->localPosition = {0, 0, -kRestDistance};
    GameObject* view = engine.CreateObject(PlayPaths::kViewCamera);
    view->localPosition = {0, 0, -kRestDistance};
    return engine.CreateObject(PlayPaths::kBoard)->AddComponent<MakeCube>();
}

void BuildMainGameVideoScene(Engine& engine) {
    BuildMainGameScene(engine);
    // The showcase: the board's root and five places around it, each on a turntable, and the
    // target the demo keys move between them.
    engine.CreateObject(PlayPaths::kTargetObj);
    if (GameObject* root = engine.Find(PlayPaths::kBoardRoot)) root->AddComponent<AutoRotate>();
    static constexpr int kModels[] = {MakeCube::CUBE_TRIS0, MakeCube::CUBE_TRI_QMB,
                                      MakeCube::CUBE_TRI_TUB, MakeCube::CUBE_TRI_QUB,
                                      MakeCube::CUBE_TRI_TBL};
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 72.0f * kDegToRad;
        const Vec3 at{12 * std::cos(a), 2, 12 * std::sin(a)};
        GameObject* place = engine.Instantiate(
            Resources::Load(BoardNames::ModelPath(MakeCube::GetNewCubeName(kModels[i]))), at,
            Quat::Euler(270, 0, 0));
        if (!place) place = engine.CreateObject("", nullptr);
        place->name = PlayPaths::kTargetObjBufPrefix + std::to_string(i);
        place->localPosition = at;
        place->AddComponent<AutoRotate>();
    }
}

void BuildMainGameScene(Engine& engine) {
    MakeCube& board = BuildBoardObjects(engine);
    GameObject* rig = engine.Find(PlayPaths::kCamRig);
    GameObject* cam = engine.Find(PlayPaths::kMainCamera);

    // The rig looks at the board's centre; the layout moves the target there once the level is
    // decoded. Turning eases in over a few frames instead of the default's very slow drift.
    GameObject* target = engine.CreateObject(PlayPaths::kCamTarget);
    // The view starts a little from above, so the tops of the cubes show.
    if (GameObject* pivot = engine.Find(PlayPaths::kPivot)) pivot->SetLocalEulerAngles({18, 0, 0});
    auto& orbit = rig->AddComponent<OrbitCameraRig>();
    orbit.Target = target;
    orbit.AutoTargetPlayer = false;
    orbit.UpdateType = OrbitCameraRig::FollowStep::Late;
    orbit.MoveSpeed = 8;
    orbit.TurnSmoothing = 14;
    rig->AddComponent<CameraClipGuard>();
    cam->AddComponent<CameraProc>().target = target;

    // The background hangs behind the board from the camera, so it fills the view however the
    // board is turned.
    GameObject* background = engine.CreateObject("Background", cam);
    background->localPosition = {0, 0, 80};
    GameObject* back = engine.CreateObject("mainmenu", background);
    auto& sr = back->AddComponent<SpriteRenderer>();
    sr.sprite = Resources::Load<SpriteResource>(PlayPaths::PlayBackground(0));
    sr.sortingOrder = -100;

    GameObject* play = engine.CreateObject(PlayPaths::kPlayScript);
    play->AddComponent<AudioSource>();
    auto& ps = play->AddComponent<PlayScript>();
    auto clip = [](const char* path) { return Resources::Load<SoundResource>(path); };
    ps.audio_Start = clip("Sounds/start");
    ps.audio_Paired = clip("Sounds/paired");
    ps.audio_Final = clip("Sounds/final");
    ps.audio_Hint = clip("Sounds/hint");
    ps.audio_Reshuffle = clip("Sounds/reshuffle");
    ps.audio_Clicked = clip("Sounds/clicked");
    ps.audio_Error = clip("Sounds/error");
    ps.audio_OhOh = clip("Sounds/ohoh");
    ps.audio_Good = clip("Sounds/good");
    ps._camPlayer = cam->GetComponent<Camera>();

    BuildHud(engine, play);
    BuildFinalPanel(engine, play, PlayPaths::kFinalPanel, "Main/final_panel");
    BuildFinalPanel(engine, play, PlayPaths::kFinal1Panel, "Main/final_panel_record");
    BuildPausePanel(engine, play);

    // The level banner: its 3D text keeps the level's name and its path far off the board;
    // the layout shows it as a ribbon that drops from the top of the screen as it moves.
    GameObject* banner = engine.CreateObject("LevelMessBanner");
    banner->localPosition = PlayHintLevelMess::kTopPosition;
    banner->AddComponent<PlayHintLevelMess>();
    GameObject* mess = engine.CreateObject(kLevelMessObject, banner);
    mess->AddComponent<TextMesh>().enabled = false;
    GameObject* messRoot = engine.CreateObject("LevelMessCanvas");
    GameObject* messCanvas = engine.CreateObject("Canvas", messRoot);
    messCanvas->AddComponent<Canvas>().sortingOrder = 5;
    GameObject* ribbon = UiNode(engine, messCanvas, "Ribbon");
    ribbon->AddComponent<UIImage>().color = {0.42f, 0.07f, 0.05f, 0.88f};
    ribbon->SetActive(false);
    AddText(UiNode(engine, ribbon, "Text"), 60, {1, 0.95f, 0.8f, 1});

    GameObject* effects = engine.CreateObject("Effects");
    effects->AddComponent<SpecialEffectsScript>().fireEffect =
        Resources::Load(PlayPaths::kFireEffect);
    auto& texts = effects->AddComponent<TextProc>();
    texts.GemaOverObj = Resources::Load(kGameOverTextPath);
    effects->AddComponent<FinalProc>();
    effects->AddComponent<PlayBottonScript>();

    auto& layout = engine.CreateObject("PlaySceneLayout")->AddComponent<PlaySceneLayout>();
    layout.Board = &board;
}

}  // namespace tessera
