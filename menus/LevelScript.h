// The level select's controller, a behaviour on the scene "Level"'s object "LevelScript". It
// shows one easy or hard level at a time (the set MenuScript::SelDiff names): a turning preview
// built by the slot's QuickShowProc, the level line with the stored best time and wins, buttons
// that step one or twenty levels (wrapping at the ends for single steps), start a random level
// or go home, and a tap on the preview that starts the level shown. There is no lock.
//
// Engine entry points: Start (slots, stored level, records, first preview, camera), Update
// (steady turn, cool-down, Escape), OnGUI (the tap on the preview). The six buttons call
// OnButtonLeft, OnButtonRight, OnButtonFastLeft, OnButtonFastRight, OnButtoReshuffle (sic) and
// OnButtonHome by name.
//
// Messages sent to each preview slot: "RemoveCube" (slot index), "CreateLevel" (level index, or
// -1 for a slot past the set's end).
// Shared fields read: MenuScript::SelDiff, MaxLevel, PlayScript::DemoVideo. Written:
// MenuScript::SelPageMax (scene start), RecordRunMax (500 at scene start), SelLevel and
// SelChallengeMode (when a level starts), StartScript::InterstitialShowFlag (random, tap),
// OrbitCameraRig::RotXVal / RotYVal and CameraClipGuard::closestDistance1; the store's
// "SelLevel" + d (home, random, tap).
#pragma once

#include <array>
#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"

namespace tessera {

class UIText;

class LevelScript : public Behaviour {
public:
    static constexpr int kRecordSlots = 300;   // room in RecordTime / RecordCount
    static constexpr int kRecordRunMax = 500;  // open-level limit: above both sets, so no lock
    static constexpr float kPageBusySeconds = 0.1f;    // cool-down after a page button
    static constexpr float kLeaveBusySeconds = 0.7f;   // after random or home
    static constexpr float kViewDistance = 10;         // nearest camera distance (closestDistance1)
    static constexpr float kTurnInput = 0.5f;          // steady yaw input for a frame of 1/60 s
    static constexpr float kInputFrameRate = 60;       // frames a second the inputs are given for
    static constexpr float kTiltInput = -10;           // tilt input: down to the rig's limit
    static constexpr float kNoRecordBelowSeconds = 5;  // a shorter stored time shows nothing

    // ---- records of the current difficulty, as loaded at scene start (writer: ReadRecord) ----
    inline static std::array<float, kRecordSlots> RecordTime{};  // s; 0 for none
    inline static std::array<int, kRecordSlots> RecordCount{};   // wins; never negative

    LevelScript();  // registers the six button operations

    // ---- engine entry points ----
    void Start() override;
    void Update() override;
    void OnGUI() override;  // CheckObjRay

    // ---- store ----
    // SelLevel and SelPage = stored "SelLevel" + SelDiff; an index outside the set (a store
    // written by something else) opens the first level instead.
    void ReadSetting();
    void WriteSetting();  // stores SelLevel under "SelLevel" + SelDiff
    // The records of levels 0 … max - 1 of difficulty `ret` (at most kRecordSlots); a value of
    // 0 or less, or not a number, reads as 0. Then RecordRunMax = 500.
    void ReadRecord(int ret, int max);

    // ---- the screen ----
    void InitGuiPanel();  // finds the level line and empties it
    void SetNewCube();    // the preview and the level line for SelPage
    void RemoveAllCube();
    void CreateAllCube(int page);
    void ShowMessage(int val);  // the level line of level index `val`
    // "Level: d-n", and for a time of 5 s or more "\nBest:mm:ss  Wins:c".
    std::string LevelLine(int val) const;

    // ---- buttons (each refused while KeyBusyTime > 0) ----
    void OnButtonLeft();
    void OnButtonRight();
    void OnButtonFastLeft();
    void OnButtonFastRight();
    void OnButtoReshuffle();  // (sic) a random level of the set, started at once
    void OnButtonHome();
    // A press whose ray from the slot's camera hits any collider is held: released within a
    // few pixels of where it went down it starts the level shown (a tap); moved farther it
    // turns the preview by the pointer's movement and starts nothing (a drag). A press on a
    // button is the button's alone. Runs in Update, so that a drag's turn reaches the rig in
    // its frame.
    void CheckObjRay();

    // ---- scene content (set by the scene before Start) ----
    ComponentRef<Camera> _CamObjPlayer;  // the camera taps are cast through
    float _fDistance = 200;              // ray length

    // ---- state ----
    float KeyBusyTime = 0;  // s; every button does nothing while > 0
    ComponentRef<UIText> ObjTextMessage;
    int LCamPosMax = 1;  // preview slots, and levels a page
    std::array<Ref, 10> LCamManager{};
    int SelPage = 0;  // current page: with one slot, the index of the level shown
    int SelDiff = 0;  // 0 easy, 1 hard
    int SelLevel = 0;
    int SelMaxLevel = 0;            // levels in the set
    bool PreviewPressFlag = false;  // a press on the preview is held
    bool PreviewDragFlag = false;   // it has moved past the tap's slop: it turns, never starts
    Vec2 PreviewPressAt;            // where it went down (pixels)
    Vec2 PreviewPointer;            // where it was in the last frame

private:
    bool TakePress(float busySeconds);  // false while cooling down; else starts the cool-down
    void StartLevel();
    void LeaveCamera();  // the camera statics as the menu expects them
};

}  // namespace tessera
