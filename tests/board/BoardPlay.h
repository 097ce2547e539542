// Playing the board the way the play scene does, through "SeledObject" messages: finding the
// cubes of a kind from the board's cells, picking them by the names their objects carry, and
// waiting until the board takes picks.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardNames.h"
#include "board/MakeCube.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/FakeAssets.h"

namespace tessera::boardplay {

struct Cell {
    int x = 0, y = 0, z = 0;
};

// Cells that hold a cube, in z-y-x order (z outermost), within the extents.
inline std::vector<Cell> CubeCells(MakeCube& board) {
    std::vector<Cell> out;
    for (int z = 0; z < MakeCube::DefMaxZ; ++z)
        for (int y = 0; y < MakeCube::DefMaxY; ++y)
            for (int x = 0; x < MakeCube::DefMaxX; ++x)
                if (board.Cells(x, y, z).Idx >= 1) out.push_back({x, y, z});
    return out;
}

inline GameObject* CubeAt(MakeCube& board, Cell c) {
    int slot = board.Cells(c.x, c.y, c.z).Idx;
    if (slot < 1 || static_cast<size_t>(slot) >= board.childCubeObj.size()) return nullptr;
    return board.childCubeObj[static_cast<size_t>(slot)].Get();
}

inline std::string NameAt(MakeCube& board, Cell c) {
    GameObject* cube = CubeAt(board, c);
    return cube ? cube->name : std::string();
}

inline int KindAt(MakeCube& board, Cell c) {
    return board.Cells(c.x, c.y, c.z).Type;
}

// The cubes of one kind, in z-y-x order.
inline std::vector<Cell> CellsOfKind(MakeCube& board, int kind) {
    std::vector<Cell> out;
    for (Cell c : CubeCells(board))
        if (KindAt(board, c) == kind) out.push_back(c);
    return out;
}

// Two cubes of one kind: the first cube in z-y-x order and the next of its kind; or of the
// first kind that has two when the first cube is alone.
inline std::optional<std::pair<Cell, Cell>> FindPair(MakeCube& board) {
    std::vector<Cell> cubes = CubeCells(board);
    for (size_t i = 0; i < cubes.size(); ++i)
        for (size_t j = i + 1; j < cubes.size(); ++j)
            if (KindAt(board, cubes[i]) == KindAt(board, cubes[j]))
                return std::make_pair(cubes[i], cubes[j]);
    return std::nullopt;
}

// Two cubes of different kinds.
inline std::optional<std::pair<Cell, Cell>> FindMismatch(MakeCube& board) {
    std::vector<Cell> cubes = CubeCells(board);
    for (size_t j = 1; j < cubes.size(); ++j)
        if (KindAt(board, cubes[0]) != KindAt(board, cubes[j]))
            return std::make_pair(cubes[0], cubes[j]);
    return std::nullopt;
}

// A layout of `tiles` plain cubes: rows of nine, nine rows to a layer, as many layers as needed.
inline std::string TilesLayout(int tiles) {
    std::string out;
    while (tiles > 0) {
        for (int row = 0; row < 9; ++row) {
            int here = std::min(tiles, 9);
            tiles -= here;
            out += std::string(static_cast<size_t>(here), 'a') +
                   std::string(static_cast<size_t>(9 - here), '.');
            out += row < 8 ? "-" : "/";
        }
    }
    return out + "z";
}

inline void Pick(Engine& engine, const std::string& name) {
    engine.SendMessage(BoardNames::kBoard, "SeledObject", name);
}

inline void Pick(Engine& engine, MakeCube& board, Cell c) {
    Pick(engine, NameAt(board, c));
}

// Picks a pair of one kind; false when the board has none.
inline bool MatchAPair(Engine& engine, MakeCube& board) {
    auto pair = FindPair(board);
    if (!pair) return false;
    Pick(engine, board, pair->first);
    Pick(engine, board, pair->second);
    return true;
}

// Frames after which a countdown of `seconds` has certainly run out. A countdown lowered by a
// float frame time may need one frame beyond seconds / frameSeconds (the sum of the frame
// times falls a hair short), so this is rounded up and one frame is added.
inline int FramesPast(float seconds, float frameSeconds) {
    return static_cast<int>(std::ceil(seconds / frameSeconds)) + 1;
}

// The play scene takes picks only while neither countdown is running.
inline bool TakesPicks() {
    return MakeCube::BusyTime <= 0 && MakeCube::RepTime <= 0;
}

// The path of the material in the given slot of a cube ("" when empty or no renderer).
inline std::string MaterialPath(GameObject* cube, size_t slot) {
    if (!cube) return {};
    auto* renderer = cube->GetComponent<MeshRenderer>();
    if (!renderer || slot >= renderer->sharedMaterials.size() || !renderer->sharedMaterials[slot])
        return {};
    return renderer->sharedMaterials[slot]->path;
}

// Which look a cube shows: "Normal", "Mask" or "Hint" (the set folder of its face slot).
inline std::string LookOf(MakeCube& board, Cell c) {
    GameObject* cube = CubeAt(board, c);
    std::string path = MaterialPath(
        cube, static_cast<size_t>(MakeCube::FaceSlot(board.Cells(c.x, c.y, c.z).Shape)));
    for (const char* look : {"Normal", "Mask", "Hint"})
        if (path.find(std::string("/") + look + "/") != std::string::npos) return look;
    return path;
}

// A board on the stand-in assets, for tests that play small levels of plain cubes.
class PlayFixture : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        RegisterFakeBoardAssets();
    }
    // Starts a level of `tiles` plain cubes and runs to the frame of the first placement step,
    // in which the followers are set up.
    void StartTiles(int tiles) {
        StartText(TilesLayout(tiles));
        ASSERT_EQ(MakeCube::CardAmount, tiles);
        ASSERT_TRUE(driver.StepUntil([this] { return board->PathRunFlag[1]; }, 60));
    }
};

}  // namespace tessera::boardplay
