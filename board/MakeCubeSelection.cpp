// Picks, matches and the removal of matched cubes. "SeledObject" arrives synchronously from the
// play scene's input step; the shrinking runs as step 1 of the board loop (MakeCube.cpp).
//
// Index: reading a picked name · handling a pick · handling a match · removal and its effects.
#include <string>

#include "board/BoardNames.h"
#include "board/CubeName.h"
#include "board/MakeCube.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "play/PlayScript.h"

namespace tessera {

namespace {
using BoardNames::kEliminateParticle;
using BoardNames::kShockwave;
// A cube under removal is renamed at once: the pick handler ignores every name that does not
// begin with "M", so a shrinking cube can no longer be picked.
constexpr const char* kRemovedPrefix = "Deaded";
constexpr int kRemovalSlots = 10;  // of the 22 entries, only these are used
constexpr float kShrinkSeconds = 0.4f;
constexpr float kShrinkPerFrame = 0.9f;  // per frame, not per second
constexpr float kQuickMatchSeconds = 3;  // a match within this of the last one is quick
constexpr float kQuickMatchesForCheer = 5;
constexpr float kFinalBusySeconds = 2;
constexpr float kFinalDelaySeconds = 0.5f;
constexpr float kPairCheckDelaySeconds = 0.01f;

GameObject* CubeInSlot(const MakeCube& board, int slot) {
    if (slot < 1 || static_cast<size_t>(slot) >= board.childCubeObj.size()) return nullptr;
    return board.childCubeObj[static_cast<size_t>(slot)].Get();
}

GameObject* PlaceEffect(Engine& engine, const char* path, Vec3 position, Quat rotation) {
    auto res = Resources::Load(path);
    if (!res) {
        Log::Error(std::string("Effect \"") + path + "\" is not registered; no effect shown");
        return nullptr;
    }
    return engine.Instantiate(res, position, rotation);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading a picked name.
// ---------------------------------------------------------------------------------------------

void MakeCube::GetTouchedIndexXY(const std::string& str) {
    std::optional<CubeGridPos> pos = CubeName::Parse(str);
    if (!pos) {
        Log::Line("GetTouchedIndexXY: \"", str,
                  "\" is not a cube name (MJ:n:x:y:z, each index 0-18); position unchanged");
        return;
    }
    TouchLocXR = pos->x;
    TouchLocYR = pos->y;
    TouchLocZR = pos->z;
}

// ---------------------------------------------------------------------------------------------
// Handling a pick. The hint goes before the selection changes, so that a cube that is both
// hinted and picked ends up with the selection look, not the normal one.
// ---------------------------------------------------------------------------------------------

void MakeCube::SeledObject(const std::string& str) {
    if (BusyTime > 0) return;
    if (str.empty() || str[0] != 'M') return;
    std::optional<CubeGridPos> read = CubeName::Parse(str);
    if (!read) {
        Log::Line("SeledObject: \"", str,
                  "\" is not a cube name (MJ:n:x:y:z, each index 0-18); pick ignored");
        return;
    }
    // A well-formed name may still name a cell without a cube (a name typed by hand, or a cube
    // destroyed without a slot this frame); pairing it would count tiles that are not there.
    const CCells& cell = Cells(read->x, read->y, read->z);
    if (cell.Idx < 1) {
        Log::Line("SeledObject: \"", str, "\" names a cell without a cube; pick ignored");
        return;
    }
    // The board's own cube of that cell, when it carries the name; a search of the scene only
    // for a name the slot does not carry (one the placement step has not given it yet).
    const auto slot = static_cast<size_t>(cell.Idx);
    GameObject* picked =
        slot < childCubeObj.size() && childCubeObj[slot] && childCubeObj[slot]->name == str
            ? childCubeObj[slot].Get()
            : gameObject().engine().Find(str);
    if (!picked) {
        Log::Line("SeledObject: no object named \"", str, "\"; pick ignored");
        return;
    }
    Vec3 p = picked->Position();
    TouchLocXR = read->x;
    TouchLocYR = read->y;
    TouchLocZR = read->z;
    Log::Line("SeledObject ", SeledCount, " ", str, " ", SeledName0, " ", SeledName1);

    if (ShowHintTime > 0.3f) ShowHintTime = -0.1f;
    HideHint();

    if (SeledCount == 1) {
        // The selected cube picked again keeps its selection. Compared by cell as well as by
        // name: the placement step renames cubes, so the same cube may come back under a new
        // name, and pairing a cube with itself would remove one tile as two.
        bool sameCell =
            TouchLocXR == TouchLocX0 && TouchLocYR == TouchLocY0 && TouchLocZR == TouchLocZ0;
        if (str == SeledName0 || sameCell) {
            ShowMaskCube0(picked, TouchLocXR, TouchLocYR, TouchLocZR, p);
            return;
        }
        TouchLocX1 = TouchLocXR;
        TouchLocY1 = TouchLocYR;
        TouchLocZ1 = TouchLocZR;
        CCells& first = Cells(TouchLocX0, TouchLocY0, TouchLocZ0);
        CCells& second = Cells(TouchLocX1, TouchLocY1, TouchLocZ1);
        if (first.Idx >= 1 && first.Type == second.Type) {
            // ---- a match ----
            if (RepeatTime < kQuickMatchSeconds) {
                RepeatCount += 1;
                if (RepeatCount >= kQuickMatchesForCheer)
                    PlayScript::PlaySoundIdx = PlayScript::SD_Good;
            }
            RepeatTime = 0;
            CreateExp(p);
            SeledName1 = str;
            SeledCount += 1;
            CardAmount -= 2;
            StartupRemovedCube(first.Idx);
            StartupRemovedCube(second.Idx);
            first.Idx = second.Idx = -1;
            first.Type = second.Type = -1;
            SeledName0.clear();
            SeledName1.clear();
            HideMaskCube0(0);
            SeledCount = 0;
            if (CardAmount > 0) {
                MaskCanbeSelectTime = kPairCheckDelaySeconds;
            } else {
                // Cleared: no pair check and no reshuffle follow; the play scene sees
                // FinalFlag once the last pair has shrunk for a moment.
                enPairAmounmt = 0;
                BusyTime = kFinalBusySeconds;
                FinalDelayTime = kFinalDelaySeconds;
            }
            return;
        }
        RepeatCount = 0;
        RepeatTime = 0;
    } else if (SeledCount != 0) {
        return;
    }

    TouchLocX0 = TouchLocXR;
    TouchLocY0 = TouchLocYR;
    TouchLocZ0 = TouchLocZR;
    SeledName0 = str;
    SeledCount = 1;
    ShowMaskCube0(picked, TouchLocX0, TouchLocY0, TouchLocZ0, p);
}

// ---------------------------------------------------------------------------------------------
// Removal and its effects.
// ---------------------------------------------------------------------------------------------

void MakeCube::StartupRemovedCube(int rei) {
    GameObject* cube = CubeInSlot(*this, rei);
    if (!cube) {
        Log::Line("StartupRemovedCube: no cube in slot ", rei, "; nothing removed");
        return;
    }
    Engine& engine = gameObject().engine();
    for (int slot = 0; slot < kRemovalSlots; ++slot) {
        auto s = static_cast<size_t>(slot);
        if (childPreRemovedCubeIdx[s] > 0) continue;
        childPreRemovedCubeIdx[s] = rei;
        Vec3 q = cube->Position();
        cube->name = kRemovedPrefix + std::to_string(rei);
        childPreRemovedCubeTime[s] = kShrinkSeconds;
        childPreRemovedCubeStep[s] = 1;
        childPreRemovedCubeObjDistance[s] = 0;
        childPreRemovedCubeObjNewPos[s] = q;
        MoveSpeedStep = 0;
        PairParticle(q);
        return;
    }
    // Ten removals at once: the cube goes without animation or particles.
    engine.Destroy(cube);
}

void MakeCube::PreRemovedCubeProc(float dtime) {
    Engine& engine = gameObject().engine();
    for (int slot = 0; slot < kRemovalSlots; ++slot) {
        auto s = static_cast<size_t>(slot);
        if (childPreRemovedCubeIdx[s] < 1 || childPreRemovedCubeTime[s] <= 0) continue;
        childPreRemovedCubeTime[s] -= dtime;
        GameObject* cube = CubeInSlot(*this, childPreRemovedCubeIdx[s]);
        if (cube) {
            Vec3 scale = cube->localScale * kShrinkPerFrame;
            cube->localScale = scale.x < 0 ? Vec3{} : scale;
        }
        if (childPreRemovedCubeTime[s] <= 0) {
            if (cube) engine.Destroy(cube);
            childPreRemovedCubeIdx[s] = -1;
        }
    }
}

void MakeCube::PairParticle(Vec3 pos) {
    Engine& engine = gameObject().engine();
    GameObject* fx = PlaceEffect(engine, kEliminateParticle, pos, Quat::Euler(270, 0, 0));
    if (!fx) return;
    fx->localScale = Vec3::One();
    engine.Destroy(fx, 1.0f);
}

void MakeCube::CreateExp(Vec3 pos) {
    Engine& engine = gameObject().engine();
    if (SeledExp) engine.Destroy(SeledExp.Get());
    SeledExp = PlaceEffect(engine, kShockwave, {pos.x, pos.y, pos.z - MasterStepZ}, Quat{});
}

}  // namespace tessera
