// The opening fly-in: its timing at the level start, and one path copy, follower and trail of
// particles per cube, set up by the first placement step of the level (MakeCubeAids.cpp).
// RunPathTime is counted down by step 4 of the board loop (MakeCube.cpp).
#include <string>

#include "board/BoardNames.h"
#include "board/MakeCube.h"
#include "board/PathFollower.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Resources.h"

namespace tessera {

namespace {
using BoardNames::kPathAsset;
using BoardNames::kPathParticle;
constexpr const char* kPathCopyPrefix = "Path0";
constexpr const char* kParticlePrefix = "Particle0";
constexpr float kSpreadSeconds = 2;          // slot 1 to slot N leave within this
constexpr float kAfterSpreadSeconds = 0.5f;  // then RunPathFlag
constexpr float kFirstDelaySeconds = 0.1f;
constexpr float kFlySpeed = 5;
constexpr float kParticleSeconds = 2.5f;
}  // namespace

void MakeCube::InitPathVal() {
    int n = CardDefAmount;
    PathRunFlag.assign(PathRunFlag.size(), false);
    if (n <= 0) {
        // The level start refuses a layout without tiles; should one get here anyway, the
        // opening still ends on time instead of never.
        Log::Line("InitPathVal: no tiles (", n, "); the opening has nothing to fly in");
        PathDivStepTime = 0;
        RunPathTime = kSpreadSeconds + kAfterSpreadSeconds;
        return;
    }
    PathDivStepTime = kSpreadSeconds / static_cast<float>(n);
    RunPathTime = PathDivStepTime * static_cast<float>(n) + kAfterSpreadSeconds;
}

void MakeCube::InitPathObject(GameObject* gobj, int rei) {
    if (!gobj) return;
    if (rei < 0 || static_cast<size_t>(rei) >= PathRunFlag.size() ||
        static_cast<size_t>(rei) >= PathScripts.size()) {
        Log::Line("InitPathObject: cube slot ", rei, " has no opening slot; no fly-in");
        return;
    }
    auto slot = static_cast<size_t>(rei);
    if (PathRunFlag[slot]) return;
    PathRunFlag[slot] = true;
    if (auto* renderer = gobj->GetComponent<MeshRenderer>()) renderer->enabled = true;
    auto& follower = gobj->AddComponent<PathFollower>();
    PathScripts[slot] = &follower;

    Engine& engine = gameObject().engine();
    auto curveAsset = Resources::Load<CurveResource>(kPathAsset);
    if (!curveAsset) {
        Log::Line("InitPathObject: path \"", kPathAsset, "\" cannot be loaded; cube ", rei,
                  " stays on its grid point");
        return;
    }
    GameObject* copy = engine.Instantiate(curveAsset, Vec3{}, Quat{});
    if (!copy) return;
    copy->name = kPathCopyPrefix + std::to_string(rei);
    if (PathMastObj) copy->SetParent(PathMastObj.Get(), false);
    copy->localPosition = gobj->localPosition;
    follower.path = copy->GetComponent<PathCurve>();
    follower.OrgPos = gobj->localPosition;
    follower.Speed = kFlySpeed;
    follower.DelayTime = PathDivStepTime * static_cast<float>(rei) + kFirstDelaySeconds;
    follower.FixedRotate = gobj->LocalEulerAngles();
    follower.RotFreeFlag = false;
    follower.PathObj = copy;
    follower.StartFlag = 1;
}

void MakeCube::InitPathParticle(GameObject* gobj, int rei) {
    if (!gobj) return;
    auto res = Resources::Load(kPathParticle);
    if (!res) {
        Log::Line("InitPathParticle: effect \"", kPathParticle, "\" is not registered");
        return;
    }
    Engine& engine = gameObject().engine();
    GameObject* fx = engine.Instantiate(res, Vec3{}, Quat{});
    if (!fx) return;
    fx->name = kParticlePrefix + std::to_string(rei);
    fx->SetParent(gobj, false);
    fx->localPosition = Vec3{};
    engine.Destroy(fx, kParticleSeconds);
}

}  // namespace tessera
