// The level select's preview builder, a behaviour on each preview slot ("L1 Camera"). It builds
// a still copy of one easy or hard level's board under "MjMastObj": the board's models at the
// board's grid points in the board's rotations, decoded by the board's own decoder, with no tile
// faces, no names and no fly-in. It acts only on messages, synchronously, so the level select
// replaces the preview within the frame of a button press.
//
// Messages handled: "CreateLevel" (level index; negative: none), "RemoveCube" (int, not used).
// Shared fields read: MenuScript::SelDiff (at scene start and at every "CreateLevel"). Written:
// none; the extents and the tile count here are the preview's own and never the board's.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace tessera {

class QuickShowProc : public Behaviour {
public:
    static constexpr int kGridSize = 20;   // the decode grid's edge: cells 0 … 19 on each axis
    static constexpr int kMaxCubes = 500;  // room in childCubeObj; the shipped sets need 204
    static constexpr Vec3 kRootPosition{0, 6, 0};          // "MjMastObj" for the easy set
    static constexpr Vec3 kRootPositionHard{0, 6.05f, 0};  // and for the hard set

    QuickShowProc();  // empty arrays; registers the two messages

    // ---- engine entry points ----
    // Finds "MjMastObj" and places it for MenuScript::SelDiff. A "CreateLevel" that arrives
    // first (a scene that starts the level select before this) does the same before it builds.
    void Start() override;

    // ---- messages ----
    // Builds the preview of level `val` of the set MenuScript::SelDiff names (non-zero: hard),
    // replacing any preview still standing. Nothing for a negative index; nothing, with a log
    // line, for an index outside the set or a layout the board would refuse.
    void CreateLevel(int val);
    void RemoveCube(int val);  // destroys every cube built; a second call does nothing

    // ---- building ----
    // Decodes layout `rel` of the set into childCubeObjLoc with the layers turned over and sets
    // the extents and CardDefAmount. False (with a log line, the grid and the count cleared) for
    // an index outside the set or a layout the board would refuse. `ret` is not used.
    [[nodiscard]] bool CopyLevelBuffer0(int ret, int rel);
    // Builds a cube for every shape cell of childCubeObjLoc, in z-y-x order, at most
    // CardDefAmount and kMaxCubes of them. `val` is not used.
    void CreateCube(int val);
    // The board's model name and rotation (Euler degrees) for a cell code: its own table.
    static std::string GetNewCubeName(int rei);
    static Vec3 GetNewCubeRot(int rei);
    // The board's grid-point formulas over the preview's extents (`rez` of X is not used).
    float CaleLocPointX(int rex, int rez) const;
    float CaleLocPointY(int rey) const;
    float CaleLocPointZ(int rez) const;

    // ---- queries ----
    int Loc(int x, int y, int z) const;  // decoded cell code at [x, y, z]; 0 outside the grid
    int CubeCount() const;               // cubes built and not destroyed
    int BuildCount() const { return buildCount_; }  // grows by one with every build

    // ---- state ----
    std::vector<Ref> childCubeObj;  // the cubes, in building order (kMaxCubes entries)
    // Decoded cell codes, indexed [x, y, z] = [column, layer height, row] (see Loc).
    std::unique_ptr<std::array<int, kGridSize * kGridSize * kGridSize>> childCubeObjLoc;
    Ref MjMastObj;  // the preview's root: parent of every cube
    float MasterStepX = 0.8f, MasterStepY = 0.8f, MasterStepZ = 0.8f;  // cell spacing
    int DefMaxX = 0, DefMaxY = 0, DefMaxZ = 0;  // extents of the decoded level
    int CardDefAmount = 0;                      // tile cells the decoding counted
    int SelDiff = 0;                            // copy of MenuScript::SelDiff: 0 easy, 1 hard
    Quat quatAng;                               // rotation of the next instance

private:
    void FindRoot();
    static size_t At(int x, int y, int z);
    int buildCount_ = 0;
};

}  // namespace tessera
