// Scene start, the frame loop and its step machine, the HUD, sound cues and the aid buttons.
#include "play/PlayScript.h"

#include <algorithm>
#include <string>

#include "board/MakeCube.h"
#include "menus/MenuScript.h"
#include "menus/TimeText.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "play/CameraClipGuard.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayHintLevelMess.h"
#include "play/PlayNames.h"
#include "play/PlayScenePaths.h"
#include "play/Stars.h"
#include "shell/Say.h"
#include "shell/StartScript.h"

namespace tessera {

namespace {

// Screens narrower than this (width / height) get the lower HUD and the farther camera.
constexpr float kNarrowScreen = 0.51f;
// The clock stops growing here: a text of at most 99:59.
constexpr float kClockLimitSeconds = 6000;
// Below this a stored best time is no record and the best text stays empty.
constexpr float kShownRecordSeconds = 5;

UIText* TextAt(Engine& engine, const char* path) {
    GameObject* obj = engine.Find(path);
    return obj ? obj->GetComponent<UIText>() : nullptr;
}

}  // namespace

PlayScript::PlayScript() {
    OnMessage("OnButtonHint", [this] { OnButtonHint(); });
    OnMessage("OnButtonReshuffle", [this] { OnButtonReshuffle(); });
    OnMessage("OnButtonNext", [this] { OnButtonNext(); });
    OnMessage("OnButtonPlay", [this] { OnButtonPlay(); });
    OnMessage("OnButtonHome", [this] { OnButtonHome(); });
    OnMessage("TextID", [this](int val) { TextID(val); });
    OnMessage(kOpButtonPause, [this] { OnButtonPause(); });
    OnMessage(kOpButtonResume, [this] { OnButtonResume(); });
    OnMessage(kOpButtonRestart, [this] { OnButtonRestart(); });
    OnMessage(kOpButtonPauseHome, [this] { OnButtonPauseHome(); });
}

// ---------------------------------------------------------------------------------------------
// Scene start. The order matters: the panel's texts exist before ShowUI fills them, and the
// records are read before the first ShowUI shows the best time.
// ---------------------------------------------------------------------------------------------

void PlayScript::Start() {
    Engine& engine = gameObject().engine();
    StartScript::BannerViewCloseFlag = true;
    // A level opens running, whatever the panel of the last one left.
    engine.time.timeScale = 1;
    CubeManager = engine.Find(PlayPaths::kBoard);
    const Vec2 screen = engine.ScreenSize();
    RateWH = screen.y > 0 ? screen.x / screen.y : 1.0f;
    SelStyle = MenuScript::SelStyle;
    SelDiff = MenuScript::SelDiff;
    SelLevel = MenuScript::SelLevel;
    SelChallengeMode = MenuScript::SelChallengeMode;
    InitBackground();
    InitMenuPanel();
    if (RateWH < kNarrowScreen)
        CameraClipGuard::closestDistance1 = (SelDiff == 1 && SelLevel >= 200) ? 31.5f : 28.5f;
    else
        CameraClipGuard::closestDistance1 = 23;
    ReadRecord(SelDiff, SelLevel);
    switch (SelDiff) {
        case 0:
            HintCount = 5;
            ReshuffleCount = 3;
            break;
        case 1:
            HintCount = 3;
            ReshuffleCount = 1;
            break;
        default:
            HintCount = 1;
            ReshuffleCount = 1;
            break;
    }
    HintCountStart = HintCount;
    ReshuffleCountStart = ReshuffleCount;
    SetHintCountValue();
    SetReshuffleCountValue();
    MakeCube::CardAmount = 0;
    ShowUI();
    TapStartFlag = false;
    GameOverType = 0;
    CheckTouchTime1 = 3;
    RunStep = 1000;
    if (DemoVideo) InitTargetObj();
}

void PlayScript::InitBackground() {
    if (SelStyle < 0 || SelStyle > 2) return;
    ChangeSpriteRender(gameObject().engine().Find(PlayPaths::kBackground),
                       PlayPaths::PlayBackground(SelStyle));
}

void PlayScript::ChangeSpriteRender(GameObject* gobj, const std::string& str) {
    Log::Line("ChangeSpriteRender ", gobj ? gobj->name : std::string("null"));
    auto sprite = Resources::Load<SpriteResource>(str);
    Log::Line("ChangeSpriteRender ", gobj ? gobj->name : std::string("null"), " ",
              sprite ? sprite->path : std::string("null"));
    if (!gobj || !sprite) return;
    if (auto* sr = gobj->GetComponent<SpriteRenderer>()) sr->sprite = sprite;
}

void PlayScript::InitMenuPanel() {
    Engine& engine = gameObject().engine();
    TapToStartObj = engine.Find(PlayPaths::kTapToStart);
    if (RateWH < kNarrowScreen) {
        // 134 pixels lower on a screen 2436 pixels high, in proportion on others; the canvas
        // counts in reference pixels, so the pixels are scaled back to those.
        if (GameObject* panel = engine.Find(PlayPaths::kHudPanel))
            if (auto* rect = panel->GetComponent<UIRect>()) {
                const Vec2 screen = engine.ScreenSize();
                rect->anchoredPosition.y +=
                    (screen.y / -2436.0f) * 134.0f / UI::ScaleFactor(screen);
            }
    }
    LevelObjText = TextAt(engine, PlayPaths::kLevelText);
    TileObjText = TextAt(engine, PlayPaths::kTilesText);
    TimeObjText = TextAt(engine, PlayPaths::kTimeText);
    BestObjText = TextAt(engine, PlayPaths::kBestText);
    ReshuffleObjText = TextAt(engine, PlayPaths::kReshuffleText);
    HintObjText = TextAt(engine, PlayPaths::kHintText);
    for (auto* t :
         {&LevelObjText, &TileObjText, &TimeObjText, &BestObjText, &ReshuffleObjText, &HintObjText})
        if (*t) (*t)->text.clear();

    const int count = ChallengeMode()                 ? MenuScript::MaxLevelC[0]
                      : (SelDiff >= 0 && SelDiff < 5) ? MenuScript::MaxLevel[SelDiff]
                                                      : 0;
    const bool lastOfSet = SelLevel >= count - 1;
    if (GameObject* other =
            engine.Find(lastOfSet ? PlayPaths::kFinalPanel : PlayPaths::kFinal1Panel))
        other->SetActive(false);
    FinalObjects = engine.Find(lastOfSet ? PlayPaths::kFinal1Panel : PlayPaths::kFinalPanel);
    FinalTimeObjText =
        TextAt(engine, lastOfSet ? PlayPaths::kFinal1PanelTime : PlayPaths::kFinalPanelTime);
    if (FinalTimeObjText) FinalTimeObjText->text.clear();
    const std::string canvas =
        std::string(lastOfSet ? PlayPaths::kFinal1Panel : PlayPaths::kFinalPanel) + "/Canvas/";
    for (size_t i = 0; i < FinalStarImages.size(); ++i) {
        GameObject* star = engine.Find(canvas + PlayPaths::kFinalStarPrefix + std::to_string(i));
        FinalStarImages[i] = star ? star->GetComponent<UIImage>() : nullptr;
    }
    FinalNewBestText = TextAt(engine, (canvas + PlayPaths::kFinalNewBestText).c_str());
    FinalBestText = TextAt(engine, (canvas + PlayPaths::kFinalBestText).c_str());
    for (auto* t : {&FinalNewBestText, &FinalBestText})
        if (*t) (*t)->text.clear();
    if (FinalObjects) FinalObjects->SetActive(false);
    PauseButtonObj = engine.Find(PlayPaths::kPauseButton);
    PauseObjects = engine.Find(PlayPaths::kPausePanel);
    if (PauseObjects) PauseObjects->SetActive(false);
}

void PlayScript::SetHintCountValue() {
    if (HintCount == HintCountOld) return;
    HintCountOld = HintCount;
    if (HintObjText) HintObjText->text = std::to_string(HintCount);
}

void PlayScript::SetReshuffleCountValue() {
    if (ReshuffleCount == ReshuffleCountOld) return;
    ReshuffleCountOld = ReshuffleCount;
    if (ReshuffleObjText) ReshuffleObjText->text = std::to_string(ReshuffleCount);
}

std::string PlayScript::LevelLabel() const {
    if (ChallengeMode()) return "C-" + std::to_string(SelLevel + 1);
    return std::to_string(SelDiff + 1) + "-" + std::to_string(SelLevel + 1);
}

void PlayScript::ShowUI() {
    SetHintCountValue();
    SetReshuffleCountValue();
    if (GameOverType == 0) {
        const float e = gameObject().engine().time.time - StartRunTime;
        if (e < kClockLimitSeconds) CurrentRunTime = e;
    }
    FinalTimeFormatted = TimeText(CurrentRunTime);
    if (LevelObjText) LevelObjText->text = LevelLabel();
    if (TileObjText)
        TileObjText->text = MakeCube::CardAmount != 0 ? std::to_string(MakeCube::CardAmount) : "";
    if (TimeObjText) TimeObjText->text = FinalTimeFormatted;
    if (BestObjText)
        BestObjText->text = RecordTime >= kShownRecordSeconds ? RecordTimeFormatted : "";
}

// ---------------------------------------------------------------------------------------------
// The frame loop. The win check comes before every timer, so the frame on which the board
// reports the level cleared handles no input and step 10000 runs on the next frame. The first
// press is recorded after the step machine, so step 1001 sees a press of step 1000's frame.
// ---------------------------------------------------------------------------------------------

void PlayScript::Update() {
    Engine& engine = gameObject().engine();
    const float dt = engine.time.deltaTime;

    // 1. The queued cue is consumed even with sound off, so nothing old replays later.
    if (PlaySoundIdx >= 1) {
        PlaySound(PlaySoundIdx);
        PlaySoundIdx = 0;
    }
    // The back key opens or closes the pause panel; while it is open nothing else runs.
    if (HandleBackKey()) return;
    // 2. A key zoom eases every frame, in play or not.
    UpdateCloseDistance(dt);
    // 3. Win check: nothing else happens on this frame.
    if (GameOverType == 0 && StartRunFlag && MakeCube::FinalFlag) {
        GameOverType = 2;
        RunStep = 10000;
        return;
    }
    // 4.–6. Timers.
    if (KeyBusyTime >= 0) KeyBusyTime -= dt;
    if (TouchOneTime < 99) TouchOneTime += dt;
    if (TouchTwoTime < 99) TouchTwoTime += dt;
    if (StepCount >= 0) StepCount -= dt;
    // 7. The step of this frame.
    RunSteps();
    // 8. Any press anywhere starts the level, but for one on the pause button.
    if (!TapStartFlag && engine.input.GetMouseButtonDown(0) &&
        !OnPauseButton(engine.input.mousePosition))
        TapStartFlag = true;
    // 9. Input, only while the level is in play.
    if (StartRunFlag) {
        CheckKeyboard();
        Checkray();
        CheckMouse();
        CheckTouch();
    }
}

void PlayScript::RunSteps() {
    const bool waiting = StepCount > 0;
    switch (RunStep) {
        case 1000:
            StepCount = 0.2f;
            RunStep = 1001;
            break;
        case 1001:
            // Waits for the first press, not for the timer.
            if (!TapStartFlag) break;
            if (TapToStartObj) TapToStartObj->SetActive(false);
            StepCount = -0.1f;
            RunStep = 1100;
            break;
        case 1100:
            if (waiting) break;
            SendToBoard("Start" + std::to_string(SelDiff), SelLevel);
            GameOverType = 0;
            StepCount = 1.5f;
            RunStep = 1101;
            break;
        case 1101:
            if (waiting) break;
            PlaySound(SD_Start);
            StepCount = 1;
            SrartParticle2();
            RunStep = 1102;
            break;
        case 1102:
            if (waiting) break;
            GameOverType = 0;
            RotXStepVal = 0.075f;
            StepCount = 0.5f;
            RunStep = 1103;
            break;
        case 1103:
            // The swing speeds up for 24 frames and then turns steadily until the step ends;
            // the banner restarts on every frame of it and runs freely from the last one.
            RotXStepVal = std::max(RotXStepVal - 0.003f, 0.0f);
            OrbitCameraRig::RotXVal += RotXStepVal;
            PlayHintLevelMess::String =
                Say(TextId::LevelBanner) + (LevelObjText ? LevelObjText->text : "");
            PlayHintLevelMess::StartFlag = true;
            if (waiting) break;
            OrbitCameraRig::RotXVal = 0;
            GameOverType = 0;
            StepCount = 0.1f;
            RunStep = 1110;
            break;
        case 1110:
            // Until the board's fly-in is over.
            if (waiting || !MakeCube::RunPathFlag) break;
            StartScript::InterstitialReloadFlag = true;
            StepCount = 0.75f;
            RunStep = 1111;
            break;
        case 1111:
            if (waiting) break;
            Log::Line("RunPathTime  1007", MakeCube::RunPathFlag ? "True" : "False");
            GameOverType = 0;
            CheckTouchTime1 = -1;
            StartRunFlag = true;
            StepCount = -1;
            RunStep = 1112;
            break;
        case 10000:
            GameOverType = 2;
            ShowFinalObjects(true);
            StartScript::BannerViewReloadFlag = true;
            PlaySound(SD_Final);
            FinalParticle();
            FinalStars =
                Stars::Earned(HintCountStart - HintCount + ReshuffleCountStart - ReshuffleCount,
                              CurrentRunTime, MakeCube::CardDefAmount);
            WriteRecord(SelDiff, SelLevel, CurrentRunTime);
            ShowFinalResult();
            StartRunFlag = false;
            StepCount = 2;
            RunStep = 10001;
            break;
        case 10001:
        case 10002:
        case 10003:
            if (waiting) break;
            FinalParticle();
            StepCount = 2;
            ++RunStep;
            break;
        default:  // 1112 in play, 10004 the end: the win check and the buttons move on
            break;
    }
}

void PlayScript::OnGUI() {
    // While not in play the clock's start follows the engine time, so it starts at 0.
    if (!StartRunFlag) StartRunTime = gameObject().engine().time.time;
    ShowUI();
}

// ---------------------------------------------------------------------------------------------
// Sound, the start effect and the aid buttons.
// ---------------------------------------------------------------------------------------------

void PlayScript::PlaySound(int idx) {
    if (idx < 1 || idx > 9 || !MenuScript::SelSound) return;
    struct Cue {
        std::shared_ptr<const SoundResource> PlayScript::*clip;
        float volume;
    };
    static constexpr Cue kCues[] = {
        {&PlayScript::audio_Start, 0.5f},      {&PlayScript::audio_Paired, 0.85f},
        {&PlayScript::audio_Final, 0.9f},      {&PlayScript::audio_Hint, 0.75f},
        {&PlayScript::audio_Reshuffle, 0.75f}, {nullptr, 0},  // SD_Clicked plays nothing
        {&PlayScript::audio_Error, 0.75f},     {&PlayScript::audio_OhOh, 0.75f},
        {&PlayScript::audio_Good, 0.85f}};
    const Cue& cue = kCues[idx - 1];
    if (!cue.clip) return;
    if (auto* source = gameObject().GetComponent<AudioSource>())
        source->PlayOneShot(this->*cue.clip, cue.volume);
}

void PlayScript::SrartParticle2() {
    Engine& engine = gameObject().engine();
    if (GameObject* fx = engine.Instantiate(Resources::Load(PlayPaths::kStartParticle), {0, -2, 0},
                                            Quat::Euler(270, 0, 0)))
        fx->localScale = {1, 1, 1};
}

void PlayScript::OnButtonHint() {
    if (KeyBusyTime > 0 || HintCount <= 0 || !StartRunFlag) return;
    Log::Write("GUI Hint");
    CheckTouchTime = 0.3f;
    CheckTouchTime1 = 0.3f;
    KeyBusyTime = 0.75f;
    SendToBoard("SetHint", 0);
}

void PlayScript::OnButtonReshuffle() {
    if (KeyBusyTime > 0 || ReshuffleCount <= 0 || !StartRunFlag) return;
    Log::Write("GUI Reshuffle");
    CheckTouchTime = 0.3f;
    CheckTouchTime1 = 0.3f;
    KeyBusyTime = 0.75f;
    SendToBoard("SetReshuffle", 0);
}

void PlayScript::TextID(int val) {
    Log::Line("................................................................ TextID ", val);
}

void PlayScript::SendToBoard(const std::string& message, const MessageArg& arg) {
    if (CubeManager) gameObject().engine().SendMessage(CubeManager.Get(), message, arg);
}

}  // namespace tessera
