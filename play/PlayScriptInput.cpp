// Input in play: picks through the camera's ray, drag turning, pinch, wheel and key zoom, and
// the demo-video showcase keys. The four steps run in Update's order: CheckKeyboard, Checkray,
// CheckMouse, CheckTouch, so the turn rates left at the end of CheckTouch reach the rig.
//
// On a machine without a touch screen the engine reports a held left button as one touch, so
// a mouse drag turns the board through CheckTouch exactly as one finger does.
#include <cmath>

#include "board/MakeCube.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "play/AutoRotate.h"
#include "play/CameraClipGuard.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"

namespace tessera {

namespace {

// Zoom limits: the distance is tested before the change, so it may end one step beyond.
constexpr float kNearLimit = 13;
constexpr float kFarLimit = 30;       // wheel and keys
constexpr float kPinchFarLimit = 40;  // a pinch reaches farther
constexpr float kWheelStep = 0.225f;
constexpr float kKeyStep = 0.05f;
constexpr float kPinchDeadPixels = 1.85f;
constexpr float kPinchPixelsPerUnit = -60;  // fingers apart come closer
// A new touch turns the camera only once it has been held this long (s).
constexpr float kHoldBeforeTurn = 0.15f;
// Axis values at or beyond this are spikes (a jump of the pointer), not drags.
constexpr float kAxisSpike = 7.5f;
constexpr float kTurnPerAxis = 1.25f;

}  // namespace

void PlayScript::Checkray() {
    Engine& engine = gameObject().engine();
    if (!StartRunFlag) return;
    if (CheckRayTime >= 0) {
        CheckRayTime -= engine.time.deltaTime;
        return;
    }
    if (MakeCube::BusyTime > 0 || MakeCube::RepTime > 0) return;
    if (engine.input.touchCount() > 1 || !engine.input.GetMouseButtonDown(0)) return;
    // A press on the pause button is for the button, not for a cube behind it.
    if (OnPauseButton(engine.input.mousePosition)) return;
    MouseDownFlag = true;
    CheckRayTime = 0.05f;
    CheckTouchTime = 0.05f;
    Camera* cam = _camPlayer.Get();
    if (!cam) return;
    const Ray ray = cam->ScreenPointToRay(engine.input.mousePosition, engine.ScreenSize());
    _rayhit = Physics::Raycast(engine, ray, _fDistance);
    if (_rayhit && _rayhit->object) SendToBoard("SeledObject", _rayhit->object->name);
}

// The one drag rule of the mouse step and the one-finger step: a rate follows an axis once it
// moves past the threshold, which then drops so that fine movement follows too.
void PlayScript::DragTurn() {
    const InputState& in = gameObject().engine().input;
    const float ax = in.GetAxis("Mouse X");
    if (std::fabs(ax) < kAxisSpike && std::fabs(ax) > MoveEnableVal) {
        OrbitCameraRig::RotXVal = ax * kTurnPerAxis;
        MoveEnableVal = 0.01f;
    }
    const float ay = in.GetAxis("Mouse Y");
    if (std::fabs(ay) < kAxisSpike && std::fabs(ay) > MoveEnableVal) {
        OrbitCameraRig::RotYVal = ay * kTurnPerAxis;
        MoveEnableVal = 0.01f;
    }
}

void PlayScript::CheckMouse() {
    Engine& engine = gameObject().engine();
    const InputState& in = engine.input;
    if (in.GetMouseButtonUp(0)) {
        if (MouseDownFlag) {
            CheckRayTime = 0.05f;
            MoveEnableVal = 0.25f;
        }
        MouseDownFlag = false;
    }
    if (CheckTouchTime >= 0) {
        CheckTouchTime -= engine.time.deltaTime;
        return;
    }
    float& distance = CameraClipGuard::closestDistance1;
    if (in.GetAxis("Mouse ScrollWheel") > 0 && distance > kNearLimit) distance -= kWheelStep;
    if (in.GetAxis("Mouse ScrollWheel") < 0 && distance < kFarLimit) distance += kWheelStep;
    if (!MouseDownFlag || TouchOneTime <= 0.05f) {
        OrbitCameraRig::RotXVal = 0;
        OrbitCameraRig::RotYVal = 0;
        return;
    }
    DragTurn();
}

void PlayScript::CheckTouch() {
    Engine& engine = gameObject().engine();
    const InputState& in = engine.input;
    const float dt = engine.time.deltaTime;
    if (CheckTouchTime >= 0) CheckTouchTime -= dt;
    if (CheckTouchTime1 >= 0) {
        CheckTouchTime1 -= dt;
        return;
    }
    const int n = in.touchCount();
    if (n != TouchCountO) {
        if (n == 2) TouchTwoTime = 0;
        if (n == 1) TouchOneTime = 0;
        TouchCountO = n;
    }
    if (GameOverType != 0) return;
    if (n == 2 && TouchTwoTime > kHoldBeforeTurn) {
        const Vec2 gap = in.GetTouch(0).position - in.GetTouch(1).position;
        const float d = std::hypot(gap.x, gap.y);
        if (!ScrZoom) {
            ScrTouchDistanceo = d;
            ScrZoom = true;
            return;
        }
        const float diff = d - ScrTouchDistanceo;
        if (std::fabs(diff) <= kPinchDeadPixels) return;
        float& distance = CameraClipGuard::closestDistance1;
        const float c = distance;
        if (diff > 0 && c > kNearLimit) distance += diff / kPinchPixelsPerUnit;
        if (diff < 0 && c < kPinchFarLimit) distance += diff / kPinchPixelsPerUnit;
        ScrTouchDistanceo = d;
        return;
    }
    if (n == 1 && TouchOneTime > kHoldBeforeTurn) {
        ScrZoom = false;
        DragTurn();
        return;
    }
    ScrZoom = false;
    OrbitCameraRig::RotXVal = 0;
    OrbitCameraRig::RotYVal = 0;
}

void PlayScript::CheckKeyboard() {
    const InputState& in = gameObject().engine().input;
    if (in.GetKeyDown(Key::PageUp)) ZoominTime = 0.5f;
    if (in.GetKeyDown(Key::PageDown)) ZoomoutTime = 0.5f;
    if (!DemoVideo) return;
    if (in.GetKeyDown(Key::S)) {
        RotFlag = !RotFlag;
        SetAutoRotate(RotFlag);
    }
    if (in.GetKeyDown(Key::Z)) {
        if (--TargetObjIdx < 0) TargetObjIdx = TargetObjMax - 1;
        if (TargetObj) TargetObj->localPosition = TargetObjPos[static_cast<size_t>(TargetObjIdx)];
    }
    if (in.GetKeyDown(Key::X)) {
        if (++TargetObjIdx >= TargetObjMax) TargetObjIdx = 0;
        if (TargetObj) TargetObj->localPosition = TargetObjPos[static_cast<size_t>(TargetObjIdx)];
    }
    if (in.GetKeyDown(Key::C)) SendToBoard("ChangeAllcubeMaterial", 0);
    if (in.GetKeyDown(Key::Q)) SetHideTargetObj();
}

void PlayScript::UpdateCloseDistance(float dtime) {
    float& distance = CameraClipGuard::closestDistance1;
    if (ZoominTime > 0) {
        ZoominTime -= dtime;
        if (distance > kNearLimit) distance -= kKeyStep;
    }
    if (ZoomoutTime > 0) {
        ZoomoutTime -= dtime;
        if (distance < kFarLimit) distance += kKeyStep;
    }
}

// ---------------------------------------------------------------------------------------------
// Demo-video showcase: six places, the board's root first, each with a turntable.
// ---------------------------------------------------------------------------------------------

void PlayScript::InitTargetObj() {
    Engine& engine = gameObject().engine();
    TargetObj = engine.Find(PlayPaths::kTargetObj);
    auto place = [&](size_t slot, GameObject* obj) {
        if (!obj) return;
        TargetObjPos[slot] = obj->localPosition;
        AutoRotateScript[slot] = obj->GetComponent<AutoRotate>();
    };
    for (int i = 0; i <= TargetObjMax - 2; ++i)
        place(static_cast<size_t>(i + 1),
              engine.Find(PlayPaths::kTargetObjBufPrefix + std::to_string(i)));
    place(0, engine.Find(PlayPaths::kBoardRoot));
}

void PlayScript::SetAutoRotate(bool flag) {
    for (int i = 0; i < TargetObjMax; ++i)
        if (AutoRotate* r = AutoRotateScript[static_cast<size_t>(i)].Get()) r->RotateFlag = flag;
}

void PlayScript::SetHideTargetObj() {
    Engine& engine = gameObject().engine();
    for (int i = 0; i <= 4; ++i)
        if (GameObject* obj = engine.Find(PlayPaths::kTargetObjBufPrefix + std::to_string(i)))
            obj->SetActive(false);
}

}  // namespace tessera
