/*
 * Turns an accepted nudge into a rate and a countdown, which Update spends frame by frame. The
 * countdowns are independent, so a turn, a zoom and both moves can overlap. A running countdown
 * blocks new nudges of its kind, except through CamZoom1, which overwrites it.
 */
#include "play/CameraProc.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace tessera {

void CameraProc::Update() {
    GameObject& obj = gameObject();
    float dt = obj.engine().time.deltaTime;
    if (CamRotXTime > 0) {
        CamRotXTime -= dt;
        if (target) obj.RotateAround(target->Position(), Vec3::Up(), dt * TargetXSpeed);
    }
    if (CamZoomTime > 0) {
        CamZoomTime -= dt;
        obj.Translate(Vec3::Forward() * (dt * CamZoomIOSpeed));
    }
    // Time is tested before it is reduced and the whole dt is applied, so even a burst shorter
    // than a frame moves once: 0.01 s at a dt of 0.02 moves 0.02 × the rate.
    if (CamMoveXTime > 0) {
        CamMoveXTime -= dt;
        obj.Translate(-Vec3::Right() * (dt * CamMoveXSpeed));
    }
    if (CamMoveYTime > 0) {
        CamMoveYTime -= dt;
        obj.Translate(-Vec3::Up() * (dt * CamMoveYSpeed));
    }
}

void CameraProc::CamMoveX(float val) {
    if (CamMoveXTime > 0 || (val > 0 && CamMoveXCount >= 30) || (val <= 0 && CamMoveXCount <= -30))
        return;
    CamMoveXCount += val > 0 ? 1 : -1;
    CamMoveXSpeed = val * 0.4f;
    CamMoveXTime = 0.01f;
}

void CameraProc::CamMoveY(float val) {
    if (CamMoveYTime > 0 || (val > 0 && CamMoveYCount >= 35) || (val <= 0 && CamMoveYCount <= -35))
        return;
    CamMoveYCount += val > 0 ? 1 : -1;
    CamMoveYSpeed = val * 0.6f;
    CamMoveYTime = 0.01f;
}

void CameraProc::CamZoom(float val) {
    // Tested before the step is added, so the sum can pass the bound: at 29, a val of 10 adds 3
    // and leaves 32.
    if (CamZoomTime > 0 || (val > 0 && CamZoomVal >= 30) || (val <= 0 && CamZoomVal <= -70)) return;
    float s = val > 0 ? std::min(val, 5.0f) * 0.6f : std::max(val, -5.0f) * 0.5f;
    CamZoomIOSpeed = s;
    CamZoomVal += s;
    CamZoomTime = 0.02f;
}

void CameraProc::CamZoom1(float val) {
    CamZoomIOSpeed = val;
    CamZoomVal += val;
    CamZoomTime = 0.12f;
}

void CameraProc::CamRotX(float val) {
    if (CamRotXTime > 0) return;
    TargetXSpeed = val * 10;
    CamRotXTime = 0.15f;
}

void CameraProc::CamRotY(float val) {
    Log::Line("YYY ", val);
}

}  // namespace tessera
