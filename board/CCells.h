// One cell of the board grid. A plain record; the board owns 19 × 19 × 19 of them.
#pragma once

#include <array>
#include <cassert>
#include <memory>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace tessera {

struct CCells {
    int Loc = 0;        // cell code of the layout here (a character code); 0 for an empty cell
    Ref Cobj;           // not used by the board
    Vec3 OrgPos;        // grid point of the cube built here
    Vec3 NewPos;        // not used by the board
    Vec3 OrgRot;        // Euler rotation (degrees) of the cube built here
    float Dist = 0;     // speed factor of the placement step; never anything but 0
    int Type = 0;       // tile kind code of the cube here; -1 after the cube was removed
    int Idx = 0;        // cube slot (1 or more); -1 when the cell holds no cube
    int Shape = 0;      // cell code the cube was built from
    int EnChk = 0;      // not used by the board
    int TempB = 0;      // not used by the board
    float time = 0;     // not used by the board
    int Active = 0;     // not used by the board
    float RotTime = 0;  // not used by the board
};

// The board grid, indexed Cells(x, y, z): x the layout column, y the layer height (0 at the
// bottom), z the layout row. Every index must lie in 0 … 18.
class CellGrid {
public:
    static constexpr int kSize = 19;
    CellGrid() : cells_(std::make_unique<std::array<CCells, kSize * kSize * kSize>>()) {}
    CCells& operator()(int x, int y, int z) {
        assert(InRange(x, y, z) && "board grid index out of range");
        return (*cells_)[Index(x, y, z)];
    }
    const CCells& operator()(int x, int y, int z) const {
        assert(InRange(x, y, z) && "board grid index out of range");
        return (*cells_)[Index(x, y, z)];
    }
    static bool InRange(int x, int y, int z) {
        return x >= 0 && y >= 0 && z >= 0 && x < kSize && y < kSize && z < kSize;
    }

private:
    static size_t Index(int x, int y, int z) {
        return (static_cast<size_t>(x) * kSize + static_cast<size_t>(y)) * kSize +
               static_cast<size_t>(z);
    }
    std::unique_ptr<std::array<CCells, kSize * kSize * kSize>> cells_;
};

}  // namespace tessera
