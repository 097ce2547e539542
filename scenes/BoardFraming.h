// How the play scene's camera frames the board: the room the HUD leaves on the screen, the
// field of view that shows the whole board in that room at the level's first view, and the
// distance at which the cubes still left fill it. Pure geometry on the rig's own chain (a yaw
// about the vertical axis, a tilt about the pivot's horizontal axis, the camera on the pivot's
// backward axis), so it can be checked without a scene.
#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/UI.h"

namespace tessera {

class MakeCube;

namespace BoardFraming {

// The rig's pose: the root's yaw and the pivot's tilt, in degrees, and the camera's distance
// from the pivot.
struct Pose {
    float yaw = 0;
    float tilt = 0;
    float distance = 23;
};

// A rectangle centred on the screen, as half extents in normalised device units (1 reaches the
// screen's edge).
struct Room {
    float halfX = 1, halfY = 1;
};

// The largest rectangle centred on the screen that none of `hud` (screen pixels) overlaps,
// shrunk by `margin` (a share of each half extent). Each HUD piece is kept out across the side
// that costs the room less area; a piece across the centre can only be kept out the other way.
Room RoomClearOf(Vec2 screen, const std::vector<ScreenRect>& hud, float margin);

// The corners of the boxes of the board's cubes that stand on a cell (those shrinking away,
// named otherwise, are gone already), at their grid points: the cubes of the fly-in count where
// they will land. Empty when the board has none.
std::vector<Vec3> CubeCorners(const MakeCube& board);
// The centre of the corners' bounding box; `fallback` when there are none.
Vec3 Centre(const std::vector<Vec3>& corners, Vec3 fallback);

// tan(fov / 2) of the narrowest vertical field of view that shows every point, seen from
// `pose` about `pivot`, inside `room` on a screen of `aspect` (width / height). 0 for no points.
float FitTanHalfFov(const std::vector<Vec3>& points, Vec3 pivot, Pose pose, float aspect,
                    Room room);
// The nearest distance from `pivot` at which a view of the given tan(fov / 2) shows every point
// inside `room`. 0 for no points.
float FitDistance(const std::vector<Vec3>& points, Vec3 pivot, Pose pose, float tanHalfFov,
                  float aspect, Room room);

// How far to lift the pivot (world units, along the vertical) so that the points' outline in a
// view of the given tan(fov / 2) sits halfway up the screen: seen from above, the near cubes
// below the pivot come out larger than the far ones above it.
float CentringLift(const std::vector<Vec3>& points, Vec3 pivot, Pose pose, float tanHalfFov);

}  // namespace BoardFraming

}  // namespace tessera
