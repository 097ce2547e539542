// Step-wise camera nudges: each operation starts a short burst of motion (a turn about
// `target`, a zoom along the view, a move sideways or up and down) that Update plays out over
// the next frames. Nothing in the game calls them; a scene may bind them to controls. Counters
// and CamZoomVal bound how far the nudges may take the camera in total.
#pragma once

#include "platform/GameObject.h"

namespace tessera {

class CameraProc : public Behaviour {
public:
    Ref target;  // centre of the turns; set in the scene. No turn happens without it.

    // Per motion: rate (per second), seconds left, and for the moves a count of accepted
    // nudges (positive one way, negative the other).
    float TargetXSpeed = 0;  // degrees per second about the world vertical through `target`
    float CamRotXTime = 0;
    float CamZoomIOSpeed = 0;  // units per second along the object's forward axis
    float CamZoomTime = 0;
    float CamZoomVal = 0;     // sum of the zoom rates accepted; bounds -70 … 30 for CamZoom
    float CamMoveXSpeed = 0;  // units per second to the object's left
    float CamMoveXTime = 0;
    int CamMoveXCount = 0;    // -30 … 30
    float CamMoveYSpeed = 0;  // units per second downwards along the object's up axis
    float CamMoveYTime = 0;
    int CamMoveYCount = 0;  // -35 … 35

    // Plays out the running nudges: turn, zoom, sideways, up and down, in that order.
    void Update() override;

    // ---- nudges (each refused silently while its motion runs or past its bound) ----
    void CamMoveX(float val);  // sideways at val × 0.4 for 0.01 s
    void CamMoveY(float val);  // up and down at val × 0.6 for 0.01 s
    void CamZoom(float val);   // at min(val, 5) × 0.6 in, or max(val, -5) × 0.5 out, for 0.02 s
    void CamZoom1(float val);  // at val for 0.12 s; never refused and not bounded
    void CamRotX(float val);   // at val × 10 degrees per second for 0.15 s
    void CamRotY(float val);   // logs "YYY " and val; moves nothing
};

}  // namespace tessera
