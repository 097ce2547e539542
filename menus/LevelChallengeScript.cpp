// The challenge level grid: scene start, the step sequence, the grid's drawing, the page, home
// and cell buttons, and the screen's stored page and records.
#include "menus/LevelChallengeScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menus/LevelChallengeNames.h"
#include "menus/MenuScript.h"
#include "menus/StoreKeys.h"
#include "menus/TimeText.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Store.h"
#include "platform/UI.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "shell/StartScript.h"

namespace tessera {

namespace {

namespace Names = LevelChallengeNames;

constexpr float kStepSeconds = 0.1f;      // the grid is drawn this long after a page is chosen
constexpr float kIdleSeconds = 1.0f;      // step 1002's wait before it idles
constexpr float kShownRecordSeconds = 5;  // a best time below this is no record
constexpr int kShownCountMax = 999;       // counts of 1000 or more show as this
constexpr int kFastPages = 5;             // pages a fast button turns

// ---- the step sequence ----
constexpr int kStepStarted = 100;
// The two start steps only pass a frame each: Start sets 100, then successive updates go 100 → 101
// → 1000 → 1001, where the wait for the first draw begins.
constexpr int kStepStarted1 = 101;
// Entering here again restarts the wait, so of several quick page presses only the last page is
// drawn.
constexpr int kStepDraw = 1000;  // set by every page button too
constexpr int kStepDrawWait = 1001;
constexpr int kStepDrawn = 1002;
constexpr int kStepIdle = 1003;
constexpr int kStepHome = 9900;  // set by home and Escape
// Has no case in Update, so the sequence rests here once the menu has been asked for.
constexpr int kStepLeft = 9999;

const Color kWonLabel{0.866f, 0.866f, 0.866f, 1};
const Color kCurrentLabel{0.866f, 0.54f, 0.1f, 1};

// Finds a component by object path. A missing object is logged and gives an empty reference, so
// users of the result test it before use.
template <class T>
ComponentRef<T> Part(Engine& engine, const std::string& path) {
    GameObject* obj = engine.Find(path);
    if (!obj) {
        Log::Error("LevelChallenge: no object \"" + path + "\" in the scene; its part stays empty");
        return {};
    }
    return obj->GetComponent<T>();
}

// Skips an empty reference, so a cell lacking one text still gets its other parts drawn.
void SetText(const ComponentRef<UIText>& t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

// With a limit of 17, index 16 is Won, 17 is Current and 18 is Locked. With a limit of 0 only the
// first level is open.
LevelChallengeScript::CellState LevelChallengeScript::StateOf(int e, int recordRunMax) {
    if (e == recordRunMax) return CellState::Current;
    return e < recordRunMax ? CellState::Won : CellState::Locked;
}

namespace {
// A stored time that is not a number or endless is no record either.
bool Shown(float time) {
    // NaN would fail the comparison anyway; the finite test is there for infinity, which would
    // pass it. Exactly 5 s is a record, 4.99 s is not.
    return std::isfinite(time) && time >= kShownRecordSeconds;
}
}  // namespace

std::string LevelChallengeScript::ScoreText(float time) {
    return Shown(time) ? TimeText(time) : std::string();
}

// Uses the same test as ScoreText, so time and count appear or vanish together: (12.5, 7) gives
// "(7)", (4.9, 7) gives nothing.
std::string LevelChallengeScript::WinsText(float time, int count) {
    return Shown(time) ? "(" + std::to_string(count) + ")" : std::string();
}

// Binds the names the buttons send to the methods; a name changed here must change in the scene
// content too. Only the cell message carries an argument, the cell's position on the page.
LevelChallengeScript::LevelChallengeScript() {
    OnMessage("OnButtonLeft", [this] { OnButtonLeft(); });
    OnMessage("OnButtonFastLeft", [this] { OnButtonFastLeft(); });
    OnMessage("OnButtonRight", [this] { OnButtonRight(); });
    OnMessage("OnButtonFastRight", [this] { OnButtonFastRight(); });
    OnMessage("OnButtonHome", [this] { OnButtonHome(); });
    OnMessage("OnButtonCell", [this](int rei) { OnButtonCell(rei); });
}

// ---------------------------------------------------------------------------------------------
// Scene start. The page count comes before ReadSetting, which checks the stored page against
// it; the cells are found before anything draws them.
// ---------------------------------------------------------------------------------------------

void LevelChallengeScript::Start() {
    SelDiff = MenuScript::SelDiff;
    // Entry 0 is used whatever SelDiff is; SelDiff affects only the title and the key of the
    // stored page.
    DefMaxLevel = MenuScript::MaxLevelC[0];
    // Rounds up so that a part-filled last page counts: 240 levels give 254 / 15 = 16 pages, 241
    // would give 17.
    SelPageMax = (DefMaxLevel + FrameMax - 1) / FrameMax;
    // Both arrays get their full length here because ReadRecord writes them by index without
    // growing them.
    RecordTime.assign(RecordTMax, 0.0f);
    RecordCount.assign(RecordTMax, 0);
    cellWon_ = Resources::Load<SpriteResource>(Names::kCellWon);
    cellCurrent_ = Resources::Load<SpriteResource>(Names::kCellCurrent);
    cellLocked_ = Resources::Load<SpriteResource>(Names::kCellLocked);
    InitMenu();
    InitFrame();
    StepCount = kStepSeconds;
    ReadSetting();
    ReadRecord();
    // Until this is set RunStep is 0, which matches no case in Update, so nothing is drawn from
    // half-prepared state.
    RunStep = kStepStarted;
}

void LevelChallengeScript::ReadSetting() {
    const std::int64_t page = gameObject().engine().Store().GetInt(StoreKeys::SelPageC(SelDiff));
    // The range is tested on the 64-bit value, before narrowing; a huge stored number could
    // otherwise wrap into a valid page. With 16 pages, 15 is kept and 16 becomes 0.
    SelPage = page < 0 || page >= SelPageMax ? 0 : static_cast<int>(page);
}

void LevelChallengeScript::ReadRecord() {
    KeyValueStore& store = gameObject().engine().Store();
    // A reference, so the assignments below change the shared limit that the drawing and the cell
    // button read.
    int& runMax = MenuScript::RecordRunMax;
    runMax = ClampToInt(store.GetInt(StoreKeys::RecordRunMaxC()));
    for (int n = 0; n < RecordTMax; ++n) {
        const float t = store.GetFloat(StoreKeys::RecordTimeC(n));
        const std::int64_t c = store.GetInt(StoreKeys::RecordCountC(n));
        // Infinity passes this test and stays in the array; ScoreText and WinsText drop it when
        // the cell is drawn.
        RecordTime[static_cast<size_t>(n)] = t > 0 ? t : 0;  // NaN too becomes no record
        // Limited while still 64 bits wide, then narrowed: 1000 becomes 999 and -3 becomes 0.
        RecordCount[static_cast<size_t>(n)] =
            ClampToInt(std::clamp<std::int64_t>(c, 0, kShownCountMax));
    }
    // A negative limit would make StateOf lock every cell, the first included, and no level could
    // be started.
    if (runMax < 0) runMax = 0;
}

void LevelChallengeScript::WriteSetting() {
    gameObject().engine().Store().SetInt(StoreKeys::SelPageC(SelDiff), SelPage);
}

void LevelChallengeScript::InitMenu() {
    // For difficulty 0 the title keeps the picture the scene was built with.
    if (SelDiff == 0) return;
    auto sprite = Resources::Load<SpriteResource>(Names::kTitleAdventure);
    if (auto img = Part<UIImage>(gameObject().engine(), Names::kTitle); img && sprite)
        img->sprite = sprite;
}

void LevelChallengeScript::InitFrame() {
    Engine& engine = gameObject().engine();
    for (int i = 0; i < FrameMax; ++i) {
        const size_t k = static_cast<size_t>(i);
        const std::string cell = Names::kCellPrefix + std::to_string(i);
        auto part = [&](const char* name) { return cell + "/" + name; };
        // Button and frame picture both sit on the cell object itself; the other parts are its
        // children.
        FrameButton[k] = Part<UIButton>(engine, cell);
        FrameImage[k] = Part<UIImage>(engine, cell);
        // Looked up directly because the object itself is switched on and off, not a component. A
        // missing lock is therefore not logged.
        FrameLockObject[k] = engine.Find(part(Names::kLockImage));
        FrameLevelText[k] = Part<UIText>(engine, part(Names::kLevelText0));
        FrameScoreText[k] = Part<UIText>(engine, part(Names::kScoreText));
        FrameWinsText[k] = Part<UIText>(engine, part(Names::kWinsText));
        // The digits run crosswise: the member ending in 0 holds "LevelText1", the locked number,
        // while FrameLevelText holds "LevelText0", the open one.
        FrameLevelText0[k] = Part<UIText>(engine, part(Names::kLevelText1));
        // Keeps the cells blank until the first SetLevelFrameName, which comes some frames after
        // Start.
        for (const auto* t :
             {&FrameLevelText[k], &FrameScoreText[k], &FrameWinsText[k], &FrameLevelText0[k]})
            SetText(*t, "");
        if (FrameLockObject[k]) FrameLockObject[k]->SetActive(false);
    }
}

// ---------------------------------------------------------------------------------------------
// The frame loop.
// ---------------------------------------------------------------------------------------------

void LevelChallengeScript::Update() {
    Engine& engine = gameObject().engine();
    // Counted down before the switch, so a wait set in this frame starts to run in the next. It
    // stops once below zero. At 0.03 s a frame, 0.1 goes 0.07, 0.04, 0.01, -0.02, and the grid is
    // drawn on the fourth frame.
    if (StepCount >= 0) StepCount -= engine.time.deltaTime;
    // At most one step is taken per frame, as each case sets the step for the next update.
    switch (RunStep) {
        case kStepStarted:
            RunStep = kStepStarted1;
            break;
        case kStepStarted1:
            RunStep = kStepDraw;
            break;
        case kStepDraw:
            StepCount = kStepSeconds;
            RunStep = kStepDrawWait;
            break;
        case kStepDrawWait:
            if (StepCount <= 0) {
                StepCount = kStepSeconds;
                RunStep = kStepDrawn;
                SetLevelFrameName();
            }
            break;
        case kStepDrawn:
            StepCount = kIdleSeconds;
            RunStep = kStepIdle;
            break;
        case kStepHome:
            // Moved on before the load is requested, so a further Update before the scene changes
            // does not request it again.
            RunStep = kStepLeft;
            engine.LoadScene(PlayPaths::kMenu);
            break;
        default:
            break;
    }
}

void LevelChallengeScript::OnGUI() {
    // Only sets the step; the next Update does the loading, by the same path as the home button.
    if (gameObject().engine().input.GetKeyDown(Key::Escape)) RunStep = kStepHome;
}

// ---------------------------------------------------------------------------------------------
// The grid.
// ---------------------------------------------------------------------------------------------

void LevelChallengeScript::SetLevelFrameName() {
    const int runMax = MenuScript::RecordRunMax;
    Log::Line("SetLevelFrameName ", FrameMax, " ", runMax);
    for (int i = 0; i < FrameMax; ++i) {
        const size_t k = static_cast<size_t>(i);
        // Page 2, cell 4 gives index 34, labelled "35".
        const int e = SelPage * FrameMax + i;
        const std::string label = std::to_string(e + 1);
        const CellState state = StateOf(e, runMax);
        const bool open = state != CellState::Locked;
        // Both numbers are written on every draw, one of them empty, because the cell still holds
        // the texts of the page drawn before.
        SetText(FrameLevelText[k], open ? label : "");
        SetText(FrameLevelText0[k], open ? "" : label);
        // Only a won cell reads the records, and the size tests keep the index inside the arrays.
        // Otherwise time stays 0, which is under the 5 s limit and leaves both texts empty.
        const bool recorded = state == CellState::Won && e >= 0 &&
                              static_cast<size_t>(e) < RecordTime.size() &&
                              static_cast<size_t>(e) < RecordCount.size();
        const float time = recorded ? RecordTime[static_cast<size_t>(e)] : 0;
        const int count = recorded ? RecordCount[static_cast<size_t>(e)] : 0;
        SetText(FrameScoreText[k], ScoreText(time));
        SetText(FrameWinsText[k], WinsText(time, count));
        // A locked cell gets the won colour too, which does not show because its text here is
        // empty.
        if (FrameLevelText[k])
            FrameLevelText[k]->color = state == CellState::Current ? kCurrentLabel : kWonLabel;
        if (FrameButton[k]) FrameButton[k]->interactable = open;
        if (FrameLockObject[k]) FrameLockObject[k]->SetActive(!open);
        if (FrameImage[k]) {
            const auto& sprite = state == CellState::Won       ? cellWon_
                                 : state == CellState::Current ? cellCurrent_
                                                               : cellLocked_;
            // If a picture failed to load, the cell keeps the one it has.
            if (sprite) FrameImage[k]->sprite = sprite;
        }
    }
    // Set after all cells are drawn; OnButtonCell compares it with SelPage to tell whether the
    // numbers on screen are current.
    ShownPage = SelPage;
}

// ---------------------------------------------------------------------------------------------
// Buttons.
// ---------------------------------------------------------------------------------------------

void LevelChallengeScript::SetPage(int page, const char* what, bool withMax) {
    // Takes the page as given, so callers must clamp it. SelPage changes at once while the cells
    // follow after the wait; withMax affects only the log line.
    SelPage = page;
    RunStep = kStepDraw;
    if (withMax)
        Log::Line(what, SelPage, " ", SelPageMax);
    else
        Log::Line(what, SelPage);
}

void LevelChallengeScript::OnButtonLeft() {
    SetPage(SelPage > 0 ? SelPage - 1 : SelPage, "sel Left", false);
}

void LevelChallengeScript::OnButtonFastLeft() {
    // Page 6 goes to 1; page 5 and below go to 0.
    SetPage(SelPage > kFastPages ? SelPage - kFastPages : 0, "sel Fast Left", false);
}

void LevelChallengeScript::OnButtonRight() {
    SetPage(SelPage < SelPageMax - 1 ? SelPage + 1 : SelPageMax - 1, "sel right", true);
}

void LevelChallengeScript::OnButtonFastRight() {
    // With 16 pages the limit is 11: page 10 goes to 15, and 11 or above goes to the last page,
    // also 15.
    SetPage(SelPage < SelPageMax - kFastPages ? SelPage + kFastPages : SelPageMax - 1,
            "sel Fast right", true);
}

void LevelChallengeScript::OnButtonHome() {
    RunStep = kStepHome;
    Log::Line("sel home", SelPage);
}

void LevelChallengeScript::OnButtonCell(int rei) {
    const int e = rei + SelPage * FrameMax;
    Log::Line("sel OnButtonCell", e);
    Log::Line("sel locked ??", e, " ", MenuScript::RecordRunMax, " ", SelPage);
    // A cell outside the page would reach a level of another page, or one before the first.
    if (rei < 0 || rei >= FrameMax || e >= DefMaxLevel) {
        Log::Write("sel Out Range!");
        return;
    }
    // Between a page button and the redraw the cells still show the page before: the number
    // the player tapped is not the level e names, so the tap starts nothing.
    if (ShownPage != SelPage) {
        Log::Line("sel not shown yet: page ", SelPage, " shows ", ShownPage);
        return;
    }
    // Agrees with StateOf: an index equal to the limit is the current level and may start.
    if (e > MenuScript::RecordRunMax) {
        Log::Write("sel locked!");
        return;
    }
    SelLevel = e;
    MenuScript::SelLevel = e;
    // The grid's cells are challenge levels however the screen was reached.
    MenuScript::SelChallengeMode = 1;
    StartScript::InterstitialShowFlag = true;
    // The page stored is the one on screen, since the check above has found SelPage and ShownPage
    // equal.
    WriteSetting();
    // Requested last, so the selection, mode and stored page are in place whenever the next scene
    // starts.
    gameObject().engine().LoadScene(PlayScript::DemoVideo ? PlayPaths::kMainGameVideo
                                                          : PlayPaths::kMainGame);
}

}  // namespace tessera
