// Moves its object along a path curve placed in the scene: the opening fly-in of one cube.
// The board adds it to a cube and fills its settings in the same frame (MakeCube::
// InitPathObject); the engine then calls Start on the next frame and Update every frame.
// Reads a PathCurve component on its path object; destroys that object at the end of the run.
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace tessera {

class PathFollower : public Behaviour {
public:
    enum class EndOfPath { Loop, Reverse, Stop };

    void Start() override;   // to the curve's start; takes OrgScale and TotalTime
    void Update() override;  // waits DelayTime, then moves Speed units a second along the curve

    // Gives the follower a new curve; the distance travelled becomes the distance along it
    // closest to the object's current position. nullptr leaves the follower without a path.
    void SetPath(PathCurve* curve);
    PathCurve* Path() const { return path.Get(); }
    float DistanceTravelled() const { return distanceTravelled; }

    // World point at distance `d` along the path under the end behaviour: Stop holds the end
    // point beyond the end, Loop starts over, Reverse comes back. The object's position when
    // there is no path.
    Vec3 PointAt(float d) const;

    // ---- members, in the order the board knows them ----
    ComponentRef<PathCurve> path;           // empty when none or when the copy has been destroyed
    EndOfPath endOfPath = EndOfPath::Stop;  // set to Stop when the follower starts
    float Speed = 5;                        // units a second along the curve
    bool FixedRotateFlag = false;           // not used by the board
    Vec3 FixedRotate;                       // Euler degrees kept while moving (RotFreeFlag false)
    Vec3 OrgPos;                            // the object's local place when it was set up
    int StartFlag = 0;                      // 0 idle, 1 waiting for DelayTime, 2 running
    float DelayTime = 0;                    // s to wait before moving
    bool RotFreeFlag = false;               // true: the rotation is left alone while moving
    Ref PathObj;                            // the path copy, destroyed when the end is reached
    float distanceTravelled = 0;            // along the curve, units
    float TotalTime = 0;                    // the curve's length (units, despite the name)
    float roty = 0;                         // not used by the board
    int StartFlago = 0;                     // not used by the board
    Vec3 OrgScale = Vec3::One();            // the object's scale when the follower started
};

}  // namespace tessera
