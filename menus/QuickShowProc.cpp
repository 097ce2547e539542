#include "menus/QuickShowProc.h"

#include <algorithm>

#include "board/BoardNames.h"
#include "board/LayoutDecoder.h"
#include "board/MakeCube.h"
#include "levels/LevelSets.h"
#include "menus/LevelNames.h"
#include "menus/MenuScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera {

static_assert(QuickShowProc::kGridSize == DecodedLayout::kSize,
              "the preview's grid holds what the decoder can decode");

QuickShowProc::QuickShowProc()
    : childCubeObj(kMaxCubes),
      childCubeObjLoc(std::make_unique<std::array<int, kGridSize * kGridSize * kGridSize>>()) {
    childCubeObjLoc->fill(0);
    OnMessage(LevelNames::kCreateLevel, [this](int val) { CreateLevel(val); });
    OnMessage(LevelNames::kRemoveCube, [this](int val) { RemoveCube(val); });
}

void QuickShowProc::Start() {
    FindRoot();
}

void QuickShowProc::FindRoot() {
    MjMastObj = gameObject().engine().Find(LevelNames::kPreviewRoot);
    SelDiff = MenuScript::SelDiff;
    if (!MjMastObj) {
        Log::Error(std::string("Preview root \"") + LevelNames::kPreviewRoot +
                   "\" is missing; the preview's cubes stand alone");
        return;
    }
    MjMastObj->SetPosition(SelDiff == 1 ? kRootPositionHard : kRootPosition);
}

// ---------------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------------

void QuickShowProc::CreateLevel(int val) {
    if (val < 0) return;
    // The level select builds its first preview in its own scene start, which may run first.
    if (!MjMastObj) FindRoot();
    SelDiff = MenuScript::SelDiff;
    // Cubes of an earlier build that nobody removed would stay in the scene for good.
    RemoveCube(0);
    if (!CopyLevelBuffer0(0, val)) return;
    CreateCube(0);
}

void QuickShowProc::RemoveCube(int /*val*/) {
    // Every entry, not just CardDefAmount of them: the count is the last decoding's, which
    // need not be the count of the cubes still standing.
    Engine& engine = gameObject().engine();
    for (Ref& cube : childCubeObj) {
        if (cube) engine.Destroy(cube.Get());
        cube = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Decoding: the board's decoder into the preview's own grid and extents
// ---------------------------------------------------------------------------------------------

size_t QuickShowProc::At(int x, int y, int z) {
    return (static_cast<size_t>(x) * kGridSize + static_cast<size_t>(y)) * kGridSize +
           static_cast<size_t>(z);
}

int QuickShowProc::Loc(int x, int y, int z) const {
    if (x < 0 || y < 0 || z < 0 || x >= kGridSize || y >= kGridSize || z >= kGridSize) return 0;
    return (*childCubeObjLoc)[At(x, y, z)];
}

bool QuickShowProc::CopyLevelBuffer0(int /*ret*/, int rel) {
    childCubeObjLoc->fill(0);
    CardDefAmount = 0;
    // The preview shows only the sets of the level select, never the challenge set.
    const LevelSet& set = LevelSetOf(SelDiff, 0);
    const LevelTable& table = set.table;
    const char* setName = set.name;
    if (rel < 0 || static_cast<size_t>(rel) >= table.size()) {
        Log::Error("Preview: level " + std::to_string(rel) + " is outside the " + setName +
                   " set (" + std::to_string(table.size()) + " levels); nothing shown");
        return false;
    }
    const DecodedLayout d = LayoutDecoder::Decode(table[static_cast<size_t>(rel)]);
    DefMaxX = d.DefMaxX;
    DefMaxY = d.DefMaxY;
    DefMaxZ = d.DefMaxZ;
    // What the board refuses to play is not shown either, and a layout beyond the grid would
    // index outside it.
    if (const std::string why = LayoutDecoder::Reject(d); !why.empty()) {
        Log::Error("Preview: " + std::string(setName) + " level " + std::to_string(rel) +
                   " cannot be played: " + why + "; nothing shown");
        return false;
    }
    // The layer axis turns over as on the board: the first layer of the text is the top.
    for (int z = 0; z < DefMaxZ; ++z)
        for (int y = 0; y < DefMaxY; ++y)
            for (int x = 0; x < DefMaxX; ++x)
                (*childCubeObjLoc)[At(x, y, z)] = d.At(x, DefMaxY - 1 - y, z);
    CardDefAmount = d.tiles;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------------------------

std::string QuickShowProc::GetNewCubeName(int rei) {
    return MakeCube::GetNewCubeName(rei);
}

Vec3 QuickShowProc::GetNewCubeRot(int rei) {
    return MakeCube::GetNewCubeRot(rei);
}

float QuickShowProc::CaleLocPointX(int rex, int /*rez*/) const {
    return MasterStepX * static_cast<float>(rex - DefMaxX / 2);
}

float QuickShowProc::CaleLocPointY(int rey) const {
    return MasterStepY * static_cast<float>(rey - DefMaxY / 2 + 3);
}

float QuickShowProc::CaleLocPointZ(int rez) const {
    return MasterStepZ * (static_cast<float>(DefMaxZ) * 0.5f - static_cast<float>(rez));
}

void QuickShowProc::CreateCube(int /*val*/) {
    Engine& engine = gameObject().engine();
    const int limit = std::min(CardDefAmount, kMaxCubes);
    const int maxX = std::min(DefMaxX, kGridSize);
    const int maxY = std::min(DefMaxY, kGridSize);
    const int maxZ = std::min(DefMaxZ, kGridSize);
    int j = 0;
    for (int z = 0; z < maxZ && j < limit; ++z)
        for (int y = 0; y < maxY && j < limit; ++y)
            for (int x = 0; x < maxX && j < limit; ++x) {
                const int code = Loc(x, y, z);
                if (code < MakeCube::CUBE_TRIS0) continue;  // empty, or "@": no cube for it
                const Vec3 p{CaleLocPointX(x, z), CaleLocPointY(y), CaleLocPointZ(z)};
                const Vec3 r = GetNewCubeRot(code);
                const std::string path = BoardNames::ModelPath(GetNewCubeName(code));
                std::shared_ptr<Resource> model = Resources::Load(path);
                if (!model) {
                    Log::Error("Preview: cube model \"" + path + "\" is missing; cell " +
                               std::to_string(x) + ":" + std::to_string(y) + ":" +
                               std::to_string(z) + " is left out");
                    ++j;
                    continue;
                }
                quatAng = Quat::Euler(r);
                GameObject* cube = engine.Instantiate(model, p, quatAng);
                quatAng = Quat::Identity();
                if (cube) {
                    cube->SetParent(MjMastObj.Get(), true);
                    cube->localRotation = Quat::Euler(r);
                }
                childCubeObj[static_cast<size_t>(j)] = cube;
                ++j;
            }
    ++buildCount_;
}

int QuickShowProc::CubeCount() const {
    int n = 0;
    for (const Ref& cube : childCubeObj)
        if (cube && !cube->IsDestroyPending()) ++n;
    return n;
}

}  // namespace tessera
