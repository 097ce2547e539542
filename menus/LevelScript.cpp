// The level select: scene start, the frame, the store, the preview and the level line, the
// buttons and the tap on the preview.
#include "menus/LevelScript.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "levels/LevelSets.h"
#include "menus/LevelNames.h"
#include "menus/MenuScript.h"
#include "menus/StoreKeys.h"
#include "menus/TimeText.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Store.h"
#include "platform/UI.h"
#include "play/CameraClipGuard.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "shell/Say.h"
#include "shell/StartScript.h"

namespace tessera {

LevelScript::LevelScript() {
    OnMessage(LevelNames::kOpLeft, [this] { OnButtonLeft(); });
    OnMessage(LevelNames::kOpRight, [this] { OnButtonRight(); });
    OnMessage(LevelNames::kOpFastLeft, [this] { OnButtonFastLeft(); });
    OnMessage(LevelNames::kOpFastRight, [this] { OnButtonFastRight(); });
    OnMessage(LevelNames::kOpReshuffle, [this] { OnButtoReshuffle(); });
    OnMessage(LevelNames::kOpHome, [this] { OnButtonHome(); });
}

// ---------------------------------------------------------------------------------------------
// Scene start. The slots' preview builders must be able to build when SetNewCube runs here;
// they find their root themselves if their own Start has not run yet.
// ---------------------------------------------------------------------------------------------

void LevelScript::Start() {
    Engine& engine = gameObject().engine();
    LCamPosMax = std::clamp(LCamPosMax, 1, static_cast<int>(LCamManager.size()));
    for (int k = 0; k < LCamPosMax; ++k)
        LCamManager[static_cast<size_t>(k)] = engine.Find(LevelNames::SlotName(k + 1));

    SelDiff = MenuScript::SelDiff;
    if (SelDiff != 0 && SelDiff != 1) {
        // Only the menu's easy and hard buttons open this screen; anything else would index
        // past the level counts.
        Log::Error("Level select: difficulty " + std::to_string(SelDiff) +
                   " is neither easy nor hard; showing the easy set");
        SelDiff = 0;
    }
    ReadSetting();
    InitGuiPanel();
    ReadRecord(SelDiff, MenuScript::MaxLevel[SelDiff]);
    MenuScript::SelPageMax = (MenuScript::MaxLevel[SelDiff] - 1) / LCamPosMax + 1;
    SelMaxLevel = MenuScript::MaxLevel[SelDiff];
    SetNewCube();

    CameraClipGuard::closestDistance1 = kViewDistance;
    OrbitCameraRig::RotYVal = kTiltInput;
}

void LevelScript::Update() {
    Engine& engine = gameObject().engine();
    // The rig takes its input per frame; scaled to a 60 Hz frame, the turn keeps its pace on a
    // display that draws faster or slower (a hitch of more than four frames is not caught up).
    OrbitCameraRig::RotXVal =
        kTurnInput * std::clamp(engine.time.deltaTime * kInputFrameRate, 0.0f, 4.0f);
    if (KeyBusyTime > 0) KeyBusyTime -= engine.time.deltaTime;
    CheckObjRay();
    if (engine.input.GetKeyDown(Key::Escape)) {
        // Back to the menu without storing: the screen opens at the stored level next time.
        LeaveCamera();
        engine.LoadScene(PlayPaths::kMenu);
    }
}

void LevelScript::OnGUI() {}

void LevelScript::LeaveCamera() {
    CameraClipGuard::closestDistance1 = kViewDistance;
    OrbitCameraRig::RotYVal = 0;
    OrbitCameraRig::RotXVal = 0;
}

// ---------------------------------------------------------------------------------------------
// Store
// ---------------------------------------------------------------------------------------------

void LevelScript::ReadSetting() {
    const std::int64_t stored = gameObject().engine().Store().GetInt(StoreKeys::SelLevel(SelDiff));
    const int count = MenuScript::MaxLevel[SelDiff];
    if (stored < 0 || stored >= count) {
        // The game stores only indices within the set; showing such a one would read past the
        // records and the level table.
        Log::Error("Level select: stored level " + std::to_string(stored) + " is outside the " +
                   LevelSetOf(SelDiff, 0).name + " set; opening at its first level");
        SelLevel = SelPage = 0;
        return;
    }
    SelLevel = SelPage = static_cast<int>(stored);
}

void LevelScript::WriteSetting() {
    gameObject().engine().Store().SetInt(StoreKeys::SelLevel(SelDiff), SelLevel);
}

void LevelScript::ReadRecord(int ret, int max) {
    KeyValueStore& store = gameObject().engine().Store();
    RecordTime.fill(0);
    RecordCount.fill(0);
    const int n = std::min(max, kRecordSlots);
    for (int i = 0; i < n; ++i) {
        const float t = store.GetFloat(StoreKeys::RecordTime(ret, i));
        const std::int64_t c = store.GetInt(StoreKeys::RecordCount(ret, i));
        // A time that is not a number would pass every comparison and show as a record.
        RecordTime[static_cast<size_t>(i)] = std::isfinite(t) && t > 0 ? t : 0;
        RecordCount[static_cast<size_t>(i)] = c > 0 ? ClampToInt(c) : 0;
    }
    MenuScript::RecordRunMax = kRecordRunMax;
}

// ---------------------------------------------------------------------------------------------
// The preview and the level line
// ---------------------------------------------------------------------------------------------

void LevelScript::InitGuiPanel() {
    GameObject* text = gameObject().engine().Find(LevelNames::CanvasPath(LevelNames::kTextMessage));
    ObjTextMessage = text ? text->GetComponent<UIText>() : nullptr;
    if (!ObjTextMessage) {
        Log::Error("Level select: no level line at \"" +
                   LevelNames::CanvasPath(LevelNames::kTextMessage) + "\"; it is not shown");
        return;
    }
    ObjTextMessage->text.clear();
}

void LevelScript::SetNewCube() {
    RemoveAllCube();
    ShowMessage(SelPage);
    CreateAllCube(SelPage);
}

void LevelScript::RemoveAllCube() {
    Engine& engine = gameObject().engine();
    for (int k = 0; k < LCamPosMax; ++k)
        engine.SendMessage(LCamManager[static_cast<size_t>(k)].Get(), LevelNames::kRemoveCube, k);
}

void LevelScript::CreateAllCube(int page) {
    Engine& engine = gameObject().engine();
    for (int k = 0; k < LCamPosMax; ++k) {
        const int index = k + page * LCamPosMax;
        engine.SendMessage(LCamManager[static_cast<size_t>(k)].Get(), LevelNames::kCreateLevel,
                           index < SelMaxLevel ? index : -1);
    }
}

std::string LevelScript::LevelLine(int val) const {
    std::string line =
        Say(TextId::LevelLine) + std::to_string(SelDiff + 1) + "-" + std::to_string(val + 1);
    if (val < 0 || val >= kRecordSlots) return line;
    const float t = RecordTime[static_cast<size_t>(val)];
    if (t < kNoRecordBelowSeconds) return line;
    // TimeText rounds to the millisecond first, then truncates to whole seconds.
    return line + "\n" + Say(TextId::LevelBest) + TimeText(t) + "  " + Say(TextId::LevelWins) +
           std::to_string(RecordCount[static_cast<size_t>(val)]);
}

void LevelScript::ShowMessage(int val) {
    if (UIText* text = ObjTextMessage.Get()) text->text = LevelLine(val);
}

// ---------------------------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------------------------

bool LevelScript::TakePress(float busySeconds) {
    if (KeyBusyTime > 0) return false;
    KeyBusyTime = busySeconds;
    return true;
}

void LevelScript::OnButtonLeft() {
    if (!TakePress(kPageBusySeconds)) return;
    SelPage = SelPage > 0 ? SelPage - 1 : MenuScript::SelPageMax - 1;
    SetNewCube();
}

void LevelScript::OnButtonRight() {
    if (!TakePress(kPageBusySeconds)) return;
    SelPage = SelPage < MenuScript::SelPageMax - 1 ? SelPage + 1 : 0;
    SetNewCube();
}

void LevelScript::OnButtonFastLeft() {
    if (!TakePress(kPageBusySeconds)) return;
    SelPage = SelPage >= 20 ? SelPage - 20 : 0;
    SetNewCube();
}

void LevelScript::OnButtonFastRight() {
    if (!TakePress(kPageBusySeconds)) return;
    SelPage = SelPage < MenuScript::SelPageMax - 20 ? SelPage + 20 : MenuScript::SelPageMax - 1;
    SetNewCube();
}

void LevelScript::OnButtoReshuffle() {
    if (!TakePress(kLeaveBusySeconds)) return;
    StartScript::InterstitialShowFlag = true;
    const int a = gameObject().engine().random.Range(0, SelMaxLevel);
    MenuScript::SelLevel = SelPage = SelLevel = a;
    WriteSetting();
    StartLevel();
}

void LevelScript::OnButtonHome() {
    if (!TakePress(kLeaveBusySeconds)) return;
    Log::Line("OnButtonHome ", SelPage);
    SelLevel = SelPage;
    WriteSetting();
    LeaveCamera();
    gameObject().engine().LoadScene(PlayPaths::kMenu);
}

void LevelScript::StartLevel() {
    // The level shown is an easy or hard one: it must not be played as a challenge level.
    MenuScript::SelChallengeMode = 0;
    gameObject().engine().LoadScene(PlayScript::DemoVideo ? PlayPaths::kMainGameVideo
                                                          : PlayPaths::kMainGame);
}

// ---------------------------------------------------------------------------------------------
// The tap on the preview (GUI pass, after the buttons have taken their presses)
// ---------------------------------------------------------------------------------------------

namespace {
// A press that moves less than this is a tap: a finger never comes up exactly where it went
// down. The larger of a few pixels and a sliver of the screen's short side.
float TapSlop(Vec2 screen) {
    return std::max(12.0f, std::min(screen.x, screen.y) * 0.02f);
}
// Turn input for a drag across the whole width of the screen: half a turn at the scene's turn
// speed of 0.4 degrees per unit, so the preview follows the hand at any screen size.
constexpr float kDragTurnPerWidth = 450;
}  // namespace

void LevelScript::CheckObjRay() {
    Engine& engine = gameObject().engine();
    const InputState& in = engine.input;
    // A press of the mouse, or a finger that came down this frame.
    std::optional<Vec2> pressed;
    if (in.GetMouseButtonDown(0)) {
        pressed = in.mousePosition;
    } else {
        for (const Touch& t : in.touches)
            if (t.phase == TouchPhase::Began) {
                pressed = t.position;
                break;
            }
    }
    const Vec2 screen = engine.ScreenSize();
    if (pressed) {
        PreviewPressFlag = false;
        Camera* cam = _CamObjPlayer.Get();
        if (!cam) return;
        const Vec2 point = *pressed;
        // The camera's ray passes under the buttons too: a press on one must not also start
        // the level behind it.
        for (GameObject* obj : engine.Objects())
            if (auto* button = obj->GetComponent<UIButton>();
                button && button->enabled && button->interactable && obj->activeInHierarchy() &&
                UI::ComputeRect(*obj, screen).Contains(point))
                return;
        if (!Physics::Raycast(engine, cam->ScreenPointToRay(point, screen), _fDistance)) return;
        PreviewPressFlag = true;
        PreviewDragFlag = false;
        PreviewPressAt = PreviewPointer = point;
    }
    if (!PreviewPressFlag) return;
    // Where the press is now, and whether it ended this frame.
    Vec2 at = in.mousePosition;
    bool released = in.GetMouseButtonUp(0);
    if (!in.GetMouseButton(0) && !released) {
        const Touch* finger = in.touches.empty() ? nullptr : &in.touches.front();
        if (!finger) {
            released = true;  // gone without a word: a lost touch ends the press
        } else {
            at = finger->position;
            released = finger->phase == TouchPhase::Ended || finger->phase == TouchPhase::Canceled;
        }
    }
    if (!PreviewDragFlag && (at - PreviewPressAt).Length() > TapSlop(screen))
        PreviewDragFlag = true;
    if (PreviewDragFlag) {
        OrbitCameraRig::RotXVal = (at.x - PreviewPointer.x) / screen.x * kDragTurnPerWidth;
    }
    PreviewPointer = at;
    if (!released) return;
    PreviewPressFlag = false;
    if (PreviewDragFlag) return;
    Log::Line("CheckObjRay ", SelPage, " ", SelDiff);
    MenuScript::SelLevel = SelLevel = SelPage;
    WriteSetting();
    StartScript::InterstitialShowFlag = true;
    StartLevel();
}

}  // namespace tessera
