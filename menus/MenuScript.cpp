// Scene start, the frame's timers and step sequence, taps through the camera and the views.
#include "menus/MenuScript.h"

#include <cmath>

#include "menus/MenuNames.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "play/CameraClipGuard.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "shell/StartScript.h"

namespace tessera {

namespace {

constexpr float kTapCooldown = 0.25f;  // s between taps that are acted on
constexpr float kSettleWait = 0.5f;    // s after start before the view is settled
constexpr float kLeaveWait = 0.3f;     // s from easy or hard to the level select's load

// The view that shows the taps of a page.
int ViewOfPage(int page) {
    switch (page) {
        case MenuScript::kPageGrid:
            return MenuScript::kViewGrid;
        case MenuScript::kPageHelp:
            return MenuScript::kViewHelp;
        default:
            return MenuScript::kViewMain;
    }
}

}  // namespace

MenuScript::MenuScript()
    : MenuObjectsName{MenuPaths::kMenuObjects, MenuPaths::kLevelObjects, MenuPaths::kHelpObjects,
                      MenuPaths::kToChallengeObjects} {}

// ---------------------------------------------------------------------------------------------
// Scene start. The order matters: the settings are read before the buttons show them, the
// records before the first grid page, and the views are found before the camera target moves.
// ---------------------------------------------------------------------------------------------

void MenuScript::Start() {
    StartScript::InterstitialReloadFlag = true;
    StartScript::BannerViewReloadFlag = true;
    LangZhFlag = StartScript::LangZhFlag;
    CameraClipGuard::closestDistance1 = kViewingDistance;
    CheckRunAllCount();
    MainPage = kPageMain;
    ReadRecord();
    ReadSetting();
    InitGuiPanel();
    InitMenu();
    MenuObjIdx = kViewMain;
    SetMenuShapePos();
    InitLevelObject();
    SetLevelObjStatus();
    SetStyleStatus();
    SetSoundStatus();
    SettingChangeFlag = false;
    MainPage = kPageMain;
    StepCount = 0.1f;
    RunStep = 1000;
}

void MenuScript::InitMenu() {
    Engine& engine = gameObject().engine();
    for (int i = 0; i < MenuObjectMax && i < static_cast<int>(MenuObjectsName.size()); ++i) {
        const std::string path =
            MenuPaths::kViewGroupPrefix + MenuObjectsName[static_cast<size_t>(i)];
        MenuObjects[static_cast<size_t>(i)] = engine.Find(path);
        if (!MenuObjects[static_cast<size_t>(i)])
            Log::Error("MenuScript: no view group \"" + path + "\"; the camera stays off it");
    }
}

// ---------------------------------------------------------------------------------------------
// Per frame
// ---------------------------------------------------------------------------------------------

void MenuScript::Update() {
    Engine& engine = gameObject().engine();
    const float dt = engine.time.deltaTime;
    if (CheckRayTime > 0) CheckRayTime -= dt;
    if (StepCount >= 0) StepCount -= dt;
    UpdateShake(dt);
    switch (RunStep) {
        case 1000:
            StepCount = kSettleWait;
            RunStep = 1001;
            break;
        case 1001:
            if (StepCount > 0) break;
            // The view of the page the taps are read for: a tap on challenge or help in the
            // first half second has already changed it, and parking the camera on the main view
            // then would show buttons that the taps no longer reach.
            MenuObjIdx = ViewOfPage(MainPage);
            SetMenuShapePos();
            StepCount = 1;
            RunStep = 1002;
            break;
        case 2000:
            StepCount = kLeaveWait;
            RunStep = 2001;
            break;
        case 2001:
            if (StepCount > 0) break;
            RunStep = 2002;
            WriteSetting();
            engine.LoadScene(PlayPaths::kLevel);
            break;
        default:
            break;
    }
    // The phone's back key goes one view back: from the challenge grid or the help card to the
    // main view, and only from there out of the application (what changed in this visit is not
    // stored then). On the way to the level select it waits for that screen.
    if (engine.input.GetKeyDown(Key::Escape) && !LeavingForLevelSelect()) {
        if (MainPage != kPageMain) {
            MenuObjIdx = kViewMain;
            MainPage = kPageMain;
            SetMenuShapePos();
        } else {
            engine.Quit();
        }
    }
}

void MenuScript::OnGUI() {
    Checkray();
    KeyBoardProc();
}

// ---------------------------------------------------------------------------------------------
// Views
// ---------------------------------------------------------------------------------------------

void MenuScript::SetMenuShapePos() {
    if (MenuObjIdx < 0 || MenuObjIdx >= MenuObjectMax) return;
    GameObject* group = MenuObjects[static_cast<size_t>(MenuObjIdx)].Get();
    GameObject* target = gameObject().engine().Find(MenuPaths::kCamTarget);
    if (!group || !target) return;
    target->SetPosition(group->Position() - Vec3{0, 0, kTargetInFront});
}

void MenuScript::KeyBoardProc() {
    const InputState& in = gameObject().engine().input;
    // Only the camera moves: the taps are still read for MainPage's view.
    if (in.GetKeyDown(Key::PageUp)) {
        MenuObjIdx = MenuObjIdx + 1 >= MenuObjectMax ? 0 : MenuObjIdx + 1;
        SetMenuShapePos();
    }
    if (in.GetKeyDown(Key::PageDown)) {
        MenuObjIdx = MenuObjIdx - 1 < 0 ? MenuObjectMax - 1 : MenuObjIdx - 1;
        SetMenuShapePos();
    }
}

// ---------------------------------------------------------------------------------------------
// Taps
// ---------------------------------------------------------------------------------------------

void MenuScript::Checkray() {
    Engine& engine = gameObject().engine();
    if (CheckRayTime > 0) return;
    const InputState& in = engine.input;
    std::optional<Vec2> point;
    if (in.GetMouseButtonDown(0)) {
        point = in.mousePosition;
    } else {
        for (const Touch& t : in.touches)
            if (t.phase == TouchPhase::Began) {
                point = t.position;
                break;
            }
    }
    if (!point) return;
    CheckRayTime = kTapCooldown;
    Camera* cam = _camPlayer.Get();
    if (!cam) return;
    const Ray ray = cam->ScreenPointToRay(*point, engine.ScreenSize());
    auto hit = Physics::Raycast(engine, ray, _fDistance);
    if (hit && hit->object) {
        Log::Line("Checkray ", hit->object->name);
        RunMainProc(hit->object->name);
        return;
    }
    Log::Write("Checkray No! ");
    if (MainPage == kPageHelp) {
        MenuObjIdx = kViewMain;
        MainPage = kPageMain;
        SetMenuShapePos();
    }
}

void MenuScript::RunMainProc(const std::string& str) {
    Log::Line("RunMainProc ", str, " ", MainPage, " ", MenuObjIdx);
    // Once easy or hard has sent the menu towards the level select, only another choice of the
    // two is taken: a challenge or cell tap in those 0.3 s would change the selections the level
    // select is about to read (challenge mode on an easy or hard level).
    if (LeavingForLevelSelect() && str != MenuPaths::kPbEasy && str != MenuPaths::kPbHard) return;
    if (MainPage == kPageMain) {
        if (str == MenuPaths::kPbEasy || str == MenuPaths::kPbHard) {
            MenuObjIdx = kViewLeaving;
            SetMenuShapePos();
            SelChallengeMode = 0;
            SelDiff = str == MenuPaths::kPbEasy ? 0 : 1;
            RunStep = 2000;
        } else if (str == MenuPaths::kPbChallenge) {
            MenuObjIdx = kViewGrid;
            MainPage = kPageGrid;
            SelChallengeMode = 1;
            SetMenuShapePos();
        } else if (str == MenuPaths::kPbHelp) {
            MenuObjIdx = kViewHelp;
            MainPage = kPageHelp;
            SetMenuShapePos();
        } else if (str == MenuPaths::kPbStyleName) {
            SelStyle = SelStyle + 1 > 2 ? 0 : SelStyle + 1;
            SettingChangeFlag = true;
            SetStyleStatus();
        } else if (str == MenuPaths::kPbSoundName) {
            SelSound = !SelSound;
            SettingChangeFlag = true;
            SetSoundStatus();
        }
        return;
    }
    if (MainPage != kPageGrid) return;  // help: a tap on an object does nothing
    if (str == MenuPaths::kPbHome) {
        MenuObjIdx = kViewMain;
        MainPage = kPageMain;
        SetMenuShapePos();
        return;
    }
    if (str == MenuPaths::kPbRight) {
        SelPage = SelPage < SelPageMax - 1 ? SelPage + 1 : 0;
    } else if (str == MenuPaths::kPbFastRight) {
        SelPage = SelPage < SelPageMax - 5 ? SelPage + 5 : SelPageMax - 1;
    } else if (str == MenuPaths::kPbLeft) {
        SelPage = SelPage > 0 ? SelPage - 1 : SelPageMax - 1;
    } else if (str == MenuPaths::kPbFastLeft) {
        SelPage = SelPage >= 6 ? SelPage - 5 : 0;
    } else {
        if (auto cell = CellNumber(str)) StartLevelFromCell(*cell);
        return;
    }
    SetLevelObjStatus();
}

void MenuScript::StartLevelFromCell(int cell) {
    Log::Line("SelLevel ", SelLevel, " ", SelPage);
    SelLevel = cell + SelPage * FrameMax;
    // Locked: SelLevel keeps the value, as every later start of a level sets it anew.
    if (SelLevel > RecordRunMax || SelLevel >= MaxLevelC[0]) {
        ShakeCell(cell);
        return;
    }
    WriteSetting();
    Log::Line("SelLevel ", SelLevel, " ", SelPage);
    StartScript::InterstitialShowFlag = true;
    gameObject().engine().LoadScene(PlayScript::DemoVideo ? PlayPaths::kMainGameVideo
                                                          : PlayPaths::kMainGame);
}

namespace {
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeWidth = 0.12f;  // world units at its widest
constexpr float kShakeRate = 45;      // radians a second
}  // namespace

void MenuScript::ShakeCell(int cell) {
    if (cell < 0 || cell >= kCells) return;
    GameObject* obj = LevelObj[static_cast<size_t>(cell)].Get();
    if (!obj) return;
    if (GameObject* old = ShakeObj.Get(); old && old != obj) old->localPosition = ShakeHome;
    if (ShakeObj.Get() != obj) ShakeHome = obj->localPosition;
    ShakeObj = obj;
    ShakeTime = kShakeSeconds;
    Log::Line("Locked cell ", cell);
}

void MenuScript::UpdateShake(float dt) {
    GameObject* obj = ShakeObj.Get();
    if (!obj) return;
    ShakeTime -= dt;
    if (ShakeTime <= 0) {
        obj->localPosition = ShakeHome;
        ShakeObj = Ref();
        return;
    }
    const float fade = ShakeTime / kShakeSeconds;
    obj->localPosition =
        ShakeHome + Vec3{std::sin(ShakeTime * kShakeRate) * kShakeWidth * fade, 0, 0};
}

}  // namespace tessera
