// Hint, reshuffle, the shuffle run and the placement step. "SetHint" and "SetReshuffle" arrive
// synchronously from the play scene's buttons; the shuffle run is step 8 and the placement step
// step 10 of the board loop (MakeCube.cpp). One shuffle (RandomStartup) lives with the deal.
//
// Index: hint · reshuffle · shuffle run · placement.
#include <algorithm>

#include "board/CubeLook.h"
#include "board/CubeName.h"
#include "board/MakeCube.h"
#include "platform/Engine.h"
#include "play/PlayScript.h"

namespace tessera {

namespace {
constexpr float kHintSeconds = 10.5f;
constexpr float kReshuffleDelaySeconds = 0.5f;
constexpr float kReshuffleCooldownSeconds = 3;
constexpr float kReshuffleBusySeconds = 1.2f;
constexpr int kNormalLook = static_cast<int>(CubeLook::Normal);
constexpr int kSelectedLook = static_cast<int>(CubeLook::Selected);
constexpr int kHintLook = static_cast<int>(CubeLook::Hinted);

bool HoldsCube(const MakeCube& board, int x, int y, int z) {
    return CellGrid::InRange(x, y, z) && board.Cells(x, y, z).Idx >= 1;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Hint.
// ---------------------------------------------------------------------------------------------

void MakeCube::SetHint(int /*rel*/) {
    if (BusyTime > 0 || ShowHintTime > 0 || enPairHitX1 < 0) return;
    // Between a match and the pair check of the next frame the recorded pair may name a cube
    // that is already gone; showing it would cost a hint and show nothing.
    if (!HoldsCube(*this, enPairHitX1, enPairHitY1, enPairHitZ1) ||
        !HoldsCube(*this, enPairHitX2, enPairHitY2, enPairHitZ2))
        return;
    if (PlayScript::HintCount <= 0) return;
    PlayScript::HintCount -= 1;
    RepeatCount = 0;
    RepeatTime = 0;
    PlayScript::PlaySoundIdx = PlayScript::SD_Hint;
    if (MaskBackX >= 0) ChangeCubeMaterial(MaskBackX, MaskBackY, MaskBackZ, kNormalLook);
    SeledCount = 0;
    ChangeCubeMaterial(enPairHitX1, enPairHitY1, enPairHitZ1, kHintLook);
    ChangeCubeMaterial(enPairHitX2, enPairHitY2, enPairHitZ2, kHintLook);
    ShowHintTime = kHintSeconds;
}

void MakeCube::HideHint() {
    if (enPairHitX1 < 0) return;
    // Every pick hides the hint, and the pair check may since have named the selected cube as
    // the hint pair: that cube keeps its selection look.
    auto restore = [this](int x, int y, int z) {
        bool selected = SeledCount == 1 && MaskBackX == x && MaskBackY == y && MaskBackZ == z;
        ChangeCubeMaterial(x, y, z, selected ? kSelectedLook : kNormalLook);
    };
    restore(enPairHitX1, enPairHitY1, enPairHitZ1);
    restore(enPairHitX2, enPairHitY2, enPairHitZ2);
}

// ---------------------------------------------------------------------------------------------
// Reshuffle.
// ---------------------------------------------------------------------------------------------

void MakeCube::SetReshuffle(int /*rel*/) {
    if (ShowReshuffleTime > 0 || BusyTime > 0) return;
    // An empty board has nothing to deal; the request would only cost a reshuffle.
    if (CardAmount <= 0) return;
    if (PlayScript::ReshuffleCount <= 0) return;
    PlayScript::ReshuffleCount -= 1;
    RepTime = kReshuffleDelaySeconds;
    ShowReshuffleTime = kReshuffleCooldownSeconds;
    BusyTime = kReshuffleBusySeconds;
    HideMaskCube0(0);
    SeledCount = 0;
    // The faces are about to change, so the hint on show is over, as after a pick; left
    // running, its time would refuse the next hint with nothing on show.
    if (ShowHintTime > 0.3f) ShowHintTime = -0.1f;
    HideHint();
}

// ---------------------------------------------------------------------------------------------
// Shuffle run: the level's first deal on the board, a paid reshuffle and a dead board's
// reshuffle all come here when RepTime runs out.
// ---------------------------------------------------------------------------------------------

int MakeCube::RunShuffle(int attempts, PairCheck check, bool stopAtPair) {
    // Every attempt is one RandomStartup and one whole-board check. Between attempts only the
    // kinds change, so the cubes are collected once, the kinds are shuffled in a list, and the
    // cells and looks take the last deal at the end: nothing is drawn in between, and 130
    // attempts must fit in one frame.
    std::vector<BoardCube> cubes = CubesInOrder();
    if (cubes.empty()) return CheckAllEnPair();  // nothing to shuffle; every check gives 0
    std::vector<int> kinds;
    kinds.reserve(cubes.size());
    for (const BoardCube& c : cubes) kinds.push_back(c.cell->Type);
    int found = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        ShuffleKinds(kinds);
        if (check == PairCheck::PerCell) {
            for (size_t i = 0; i < cubes.size(); ++i) cubes[i].cell->Type = kinds[i];
            found = CheckAllEnPairPerCell();
        } else {
            found = CheckPairsOf(cubes, kinds);
        }
        if (stopAtPair && found > 0) break;
    }
    DealKinds(cubes, kinds);
    return found;
}

// ---------------------------------------------------------------------------------------------
// Placement: MoveTime after a shuffle every cube is put on its grid point in world
// coordinates (the board root sits at the world origin, so this is also its place relative to
// the root) and renamed with its cube slot; the first time in a level this starts its fly-in.
// ---------------------------------------------------------------------------------------------

void MakeCube::MoveRandom() {
    if (MoveTime <= 0) return;
    MoveTime -= gameObject().engine().time.deltaTime;
    bool placeNow = MoveTime <= 0;
    int visited = 0;
    for (const BoardCube& bc : CubesInOrder()) {
        CCells& cell = *bc.cell;
        auto slot = static_cast<size_t>(cell.Idx);
        GameObject* cube = slot < childCubeObj.size() ? childCubeObj[slot].Get() : nullptr;
        if (!cube) continue;
        Vec3 target{CaleLocPointX(bc.x), CaleLocPointY(bc.y), CaleLocPointZ(bc.z)};
        // Dist is never anything but 0, so a cube does not glide while MoveTime runs;
        // one that already stands on its point is named at once.
        if (placeNow || cube->Position() == target) {
            if (placeNow) cube->SetPosition(target);
            cell.OrgPos = target;
            cube->name = CubeName::Compose(cell.Idx, bc.x, bc.y, bc.z);
        }
        if (placeNow) {
            InitPathObject(cube, cell.Idx);
            if (visited % 2 == 0) InitPathParticle(cube, cell.Idx);
        }
        ++visited;
    }
}

}  // namespace tessera
