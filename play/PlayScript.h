// The play scene's controller, a behaviour on the scene's object "PlayScript". It drives one
// level from the scene's first frame until the player leaves through an end panel's button:
// tap to start, the board's build and fly-in, the clock and the HUD, picks and camera gestures,
// the hint and reshuffle buttons, and the end of the level with its records.
//
// Engine entry points: Start (scene start: selections, background, HUD, camera distance,
// records, counters), Update (sound queue, win check, timers, step machine, input), OnGUI
// (clock and HUD texts). Buttons call OnButtonHint, OnButtonReshuffle, OnButtonNext,
// OnButtonPlay, OnButtonHome and TextID by name.
//
// Messages sent to the board object "Scripts": "Start" + SelDiff ("Start0", "Start1") with the
// level index, "SetHint" 0, "SetReshuffle" 0, "SeledObject" with the picked object's name,
// "ChangeAllcubeMaterial" 0 (demo key C).
// Shared fields read: MakeCube::FinalFlag, RunPathFlag, CardAmount, BusyTime, RepTime;
// MenuScript::SelStyle, SelDiff, SelLevel, SelChallengeMode, SelSound, MaxLevel, MaxLevelC,
// RecordRunMax. Written: MakeCube::CardAmount (0 at scene start), MenuScript::SelLevel and
// RecordRunMax (end of level), OrbitCameraRig::RotXVal / RotYVal, CameraClipGuard::
// closestDistance1, PlayHintLevelMess::String / StartFlag, the advert flags of StartScript.
//
// The pause panel (the HUD's pause button, Escape or a phone's back key) stops the clock and the
// engine's time and hides the board until Resume; Restart and Home leave as the end panel's
// Play again and Home do, writing no record. Escape on the open panel resumes; on the end
// panel it goes home.
//
// Files: PlayScript.cpp (scene start, frame loop, step machine, HUD, sound, aid buttons),
// PlayScriptInput.cpp (picks, drags, pinches, wheel, keys, demo-video showcase),
// PlayScriptRecords.cpp (records, end panel, final effect, panel buttons),
// PlayScriptPause.cpp (the pause panel and the back key).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Resources.h"

namespace tessera {

class AutoRotate;
class Camera;
class UIImage;
class UIText;

class PlayScript : public Behaviour {
public:
    // ---- sound cue numbers ----
    static constexpr int SD_Start = 1;
    static constexpr int SD_Paired = 2;
    static constexpr int SD_Final = 3;
    static constexpr int SD_Hint = 4;
    static constexpr int SD_Reshuffle = 5;
    static constexpr int SD_Clicked = 6;
    static constexpr int SD_Error = 7;
    static constexpr int SD_OhOh = 8;
    static constexpr int SD_Good = 9;

    // ---- shared state (one copy for the process) ----
    inline static bool DemoVideo = false;  // the demonstration variant "MainGameVideo"; never set
    inline static int PlaySoundIdx = 0;    // one queued cue; writers: the board (hint, quick match)
    inline static int HintCount = 0;       // hints left; set at scene start, lowered by the board
    inline static int ReshuffleCount = 0;  // reshuffles left; likewise
    inline static int DefAllRunTime = 300;    // nothing reads it
    inline static float DecProgressTime = 0;  // nothing reads it

    PlayScript();

    // ---- engine entry points ----
    void Start() override;   // scene start, before the first frame
    void Update() override;  // the frame loop: sound, win check, timers, steps, input
    void OnGUI() override;   // the clock's start while not in play, then ShowUI

    // ---- scene start and HUD ----
    void InitBackground();
    void ChangeSpriteRender(GameObject* gobj, const std::string& str);
    void InitMenuPanel();
    void SetHintCountValue();
    void SetReshuffleCountValue();
    void ShowUI();
    void PlaySound(int idx);
    void SrartParticle2();  // (sic)
    void OnButtonHint();
    void OnButtonReshuffle();
    void TextID(int val);

    // ---- input (PlayScriptInput.cpp) ----
    void CheckKeyboard();
    void Checkray();
    void CheckMouse();
    void CheckTouch();
    void UpdateCloseDistance(float dtime);
    void InitTargetObj();
    void SetAutoRotate(bool flag);
    void SetHideTargetObj();

    // ---- records and the end of the level (PlayScriptRecords.cpp) ----
    void ReadRecord(int ret, int rel);
    void WriteRecord(int ret, int rel, float val);
    void ShowFinalObjects(bool flag);
    // The end panel's stars, its "New best!" line and the best time beside the time, from the
    // play and from what WriteRecord found; step 10000 calls it after WriteRecord.
    void ShowFinalResult();
    void FinalParticle();
    void OnButtonNext();
    void OnButtonPlay();
    void OnButtonHome();

    // ---- the pause panel (PlayScriptPause.cpp) ----
    void OnButtonPause();      // opens it, unless the level is over
    void OnButtonResume();     // closes it: the clock and the board go on where they stood
    void OnButtonRestart();    // the level anew, as Play again
    void OnButtonPauseHome();  // the menu, as the end panel's Home

    // ---- scene content (set by the scene before Start) ----
    std::shared_ptr<const SoundResource> audio_Start, audio_Paired, audio_Final, audio_Hint,
        audio_Reshuffle, audio_Clicked, audio_Error, audio_OhOh, audio_Good;
    ComponentRef<Camera> _camPlayer;  // the camera picks are cast through

    // ---- scene start and HUD state ----
    Ref CubeManager;   // the board object "Scripts"
    float RateWH = 1;  // screen width / height
    ComponentRef<UIText> LevelObjText, TileObjText, TimeObjText, BestObjText, HintObjText,
        ReshuffleObjText;
    Ref TapToStartObj;
    Ref FinalObjects;  // the end panel chosen for this level (FinalPanel or Final1Panel)
    ComponentRef<UIText> FinalTimeObjText;
    float KeyBusyTime = 0.5f;   // s; the on-screen buttons do nothing while > 0
    int GameOverType = 0;       // 0 while the clock may run, 2 once cleared
    float StartRunTime = 0;     // engine time (s) at which the clock started
    bool StartRunFlag = false;  // the level is in play: input is handled only then
    float CurrentRunTime = 0;   // s of play
    std::string FinalTimeFormatted;
    bool TapStartFlag = false;  // pressed once since the scene opened
    int SelLevel = 0, SelDiff = 0, SelStyle = 0, SelChallengeMode = 0;  // copies at scene start
    float StepCount = 0;    // s; the step machine's wait
    int RunStep = 0;        // 1000 once the scene has started, 10000 and on once cleared
    float RotXStepVal = 0;  // rate of the intro swing
    int HintCountOld = -1, ReshuffleCountOld = -1;  // the counts last written to the texts

    // ---- input state ----
    std::optional<RaycastHit> _rayhit;  // the last pick's hit
    float _fDistance = 200;             // length of the pick ray
    float CheckRayTime = 0;             // s; pick cool-down while >= 0
    float CheckTouchTime = 0;    // s; lock of the mouse step (and counted down by the touch step)
    float CheckTouchTime1 = 0;   // s; lock of the touch step; -1 from the start of play
    float MoveEnableVal = 0.5f;  // drag threshold on the pointer axes
    bool MouseDownFlag = false;  // a press that passed the pick gate is held
    int TouchCountO = 0;         // touch count seen by the previous touch step
    float TouchOneTime = 0, TouchTwoTime = 0;  // s since the count last became 1 / 2 (to 99)
    bool ScrZoom = false;                      // a pinch holds its reference distance
    float ScrTouchDistanceo = 0;               // pixels between the two touches at the reference
    float ZoominTime = 0, ZoomoutTime = 0;     // s left of a key zoom

    // ---- demo-video showcase ----
    Ref TargetObj;
    int TargetObjMax = 6;
    int TargetObjIdx = 0;
    std::array<Vec3, 10> TargetObjPos{};
    std::array<ComponentRef<AutoRotate>, 10> AutoRotateScript{};
    bool RotFlag = false;

    // ---- the pause panel ----
    bool PauseFlag = false;                      // the panel is open; nothing of the level moves
    Ref PauseObjects;                            // the panel's root
    Ref PauseButtonObj;                          // the HUD's pause button
    float PausedTimeScale = 1;                   // the engine's time scale to go back to on resume
    float PausedRotXVal = 0, PausedRotYVal = 0;  // the camera's turn rates, held while paused

    // ---- records ----
    float RecordTime = 0;  // the level's best time as read at scene start; 0 when none
    std::string RecordTimeFormatted;
    int RecordCount = 0;  // the level's wins as read at scene start

    // ---- the end panel's result ----
    int HintCountStart = 0, ReshuffleCountStart = 0;  // the aids the level began with
    int FinalStars = 0;              // earned by this play (Stars.h); 0 until cleared
    bool FinalNewBest = false;       // this win's time beat a best time stored before it
    std::string FinalBestFormatted;  // the best time shown beside the time; "" for none
    std::array<ComponentRef<UIImage>, 3> FinalStarImages{};  // the chosen panel's three stars
    ComponentRef<UIText> FinalNewBestText, FinalBestText;

private:
    void RunSteps();
    void SendToBoard(const std::string& message, const MessageArg& arg);
    bool ChallengeMode() const { return SelChallengeMode != 0; }
    void DragTurn();  // the drag rule the mouse and one-finger steps share
    std::string LevelLabel() const;
    // The back key's step: true when the frame ends here (the panel is or was open).
    bool HandleBackKey();
    bool OnPauseButton(Vec2 point) const;  // a press there opens the panel, nothing else
    void ClosePause();
};

}  // namespace tessera
