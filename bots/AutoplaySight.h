// What the autoplay bot sees of the play scene: the cubes under the board's root with the
// picture each shows and its look, the HUD that covers parts of the screen, and which cubes a
// tap can reach from the camera's present view. The bot (bots/Autoplay.h) asks between frames.
//
// Only what a player sees is reported: a cube's picture and look are given while some point of
// one of its pictured faces can be reached by a tap, and nothing of a hidden cube but that it
// is there. A point counts as reachable only when it lies on the screen, outside the HUD, and
// the pick ray through it meets that cube before any other cube; TapPoint casts the game's own
// ray before it offers a point, so it never offers one whose first hit is something else.
//
// Cost: the first look of a view tests every cube; later looks re-test only the cubes whose
// blockers have gone since. The cubes' colliders stand still and are axis-aligned boxes, so the
// rays walk a uniform grid of them instead of every collider of the scene.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/CubeLook.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/UI.h"

namespace tessera {

class Camera;
class Engine;
struct MaterialResource;

// The view as a player describes it: where the camera looks from, in degrees. Yaw turns about
// the vertical (0 looks along +z), tilt is how far the view looks down (negative: up).
struct ViewAngles {
    float yaw = 0, tilt = 0;
};

class BoardSight {
public:
    explicit BoardSight(Engine& engine);

    // ---- every frame ----
    // Notes where the camera is; cheap. Settled() compares the last two notes.
    void Track();
    // True when the camera stood still between the last two frames, so that a tap decided now
    // is cast along the ray it was decided for.
    bool Settled() const { return stillFrames_ >= 1; }

    // True once every cube under the board's root stood still between the last two calls: the
    // fly-in is over. Call it every frame until then.
    bool CubesAtRest();

    // ---- before a decision ----
    // Looks at the scene as the last frame left it. False when the play scene's board root or
    // camera is missing (nothing is seen then).
    [[nodiscard]] bool Look();

    // Cubes are numbered in the order first seen; a number keeps its cube for the level.
    int CubeCount() const { return static_cast<int>(cubes_.size()); }
    bool Gone(int i) const { return cubes_[static_cast<size_t>(i)].gone; }
    int CubesLeft() const;
    bool Visible(int i) const;
    // The picture of a visible cube as a number (one number a picture, for this sight's life),
    // or -1 while it is hidden.
    int Face(int i) const;
    CubeLook LookOf(int i) const;  // Normal while hidden
    std::string Name(int i) const;
    std::vector<int> VisibleCubes() const;

    // A screen point (pixels, origin bottom left) through which a tap picks cube i first: the
    // game's pick ray through it is cast and hits that cube before anything else. Nothing when
    // no pictured point of it can be reached from this view.
    std::optional<Vec2> TapPoint(int i);
    // A screen point outside the HUD whose pick ray meets no collider at all: a press there
    // selects nothing, so a drag may start there. Nothing when the board fills every such spot.
    std::optional<Vec2> EmptyPoint();
    // A point of the on-screen rectangle of the object at `path` (a button) whose pick ray
    // meets no collider, else its centre; nothing when the object is missing or hidden.
    std::optional<Vec2> ButtonPoint(const char* path);
    bool CoveredByHud(Vec2 p) const;

    ViewAngles View() const;
    Camera* ViewCamera() const;

    // Wall-clock seconds spent in Look, TapPoint, EmptyPoint and ButtonPoint: the cost of
    // seeing, apart from the game's frames.
    double Seconds() const { return seconds_; }

private:
    struct Sample {
        Vec3 point;   // world, on the cube's surface
        Vec3 normal;  // world, outward
    };
    struct Cube {
        Ref object;
        Vec3 position;  // world, where the samples and the box were taken
        std::vector<Sample> samples;
        Vec3 lo, hi;  // world box of the collider
        const MaterialResource* shown = nullptr;
        int face = -1;
        CubeLook look = CubeLook::Normal;
        bool gone = false;
        bool dirty = true;
        int visibleSample = -1;
        std::vector<int> blockers;  // cubes that stood in front of its samples at the last test
    };
    struct ViewKey {
        Vec3 position;
        Quat rotation;
        float fieldOfView = 0;
        Vec2 screen;
        bool operator==(const ViewKey&) const = default;
    };

    bool BuildCubes(GameObject* root);
    void Measure(Cube& c);  // samples and box from where the cube stands
    void ReadFace(Cube& c);
    void PlaceInGrid(int i, bool add);
    void ReadHud();
    void TestCube(int i);
    // The first cube other than `self` that the segment from `from` to `to` passes through,
    // walking the grid from `to` back to `from`; -1 when none.
    int FirstBlocker(Vec3 from, Vec3 to, int self) const;
    bool RayMeetsAnyCube(Vec3 origin, Vec3 dir) const;
    bool OnScreen(Vec3 screenPoint) const;
    bool PickHits(Vec2 screenPoint, const GameObject* expected) const;
    ViewKey CurrentKey() const;

    Engine& engine_;
    Ref root_;
    Ref cameraObject_;
    Camera* camera_ = nullptr;
    float pickDistance_ = 200;
    std::vector<Cube> cubes_;
    std::unordered_map<std::string, int> faceNumbers_;
    std::vector<ScreenRect> hud_;
    std::vector<Ref> hudObjects_;
    ViewKey seenFrom_;
    ViewKey tracked_;
    int stillFrames_ = 0;
    std::vector<Vec3> restCheck_;
    std::optional<Vec2> emptyPoint_;
    bool emptyPointKnown_ = false;

    // The grid of boxes: cell (x, y, z) holds the cubes whose boxes reach into it.
    Vec3 gridOrigin_;
    float cell_ = 1;
    int nx_ = 0, ny_ = 0, nz_ = 0;
    std::vector<std::vector<int>> cells_;

    double seconds_ = 0;
};

}  // namespace tessera
