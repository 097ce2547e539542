#include "board/PathFollower.h"

#include <cmath>

#include "platform/Engine.h"

namespace tessera {

void PathFollower::SetPath(PathCurve* curve) {
    path = curve;
    if (curve) distanceTravelled = curve->ClosestDistance(gameObject().Position());
}

Vec3 PathFollower::PointAt(float d) const {
    PathCurve* curve = path.Get();
    if (!curve) return gameObject().Position();
    float length = curve->Length();
    if (length > 0) {
        switch (endOfPath) {
            case EndOfPath::Stop:
                break;  // the curve holds its end points
            case EndOfPath::Loop:
                d = std::fmod(d, length);
                if (d < 0) d += length;
                break;
            case EndOfPath::Reverse: {
                float t = std::fmod(std::fabs(d), 2 * length);
                d = t > length ? 2 * length - t : t;
                break;
            }
        }
    }
    return curve->WorldPointAt(d);
}

void PathFollower::Start() {
    PathCurve* curve = path.Get();
    if (!curve) return;
    endOfPath = EndOfPath::Stop;
    distanceTravelled = 0;
    roty = 0;
    gameObject().SetPosition(PointAt(0));
    OrgScale = gameObject().localScale;
    TotalTime = curve->Length();
}

void PathFollower::Update() {
    if (!path || StartFlag == 0) return;
    float dt = gameObject().engine().time.deltaTime;
    if (StartFlag == 1 && DelayTime > 0) {
        DelayTime -= dt;
        if (DelayTime <= 0) StartFlag = 2;
        return;
    }
    distanceTravelled += Speed * dt;
    if (!RotFreeFlag) gameObject().SetLocalEulerAngles(FixedRotate);
    gameObject().SetPosition(PointAt(distanceTravelled));
    // The copy goes at the end of the frame; from the next frame on the follower has no path
    // and the object stays at the curve's last point.
    if (distanceTravelled >= TotalTime && PathObj) gameObject().engine().Destroy(PathObj.Get());
}

}  // namespace tessera
