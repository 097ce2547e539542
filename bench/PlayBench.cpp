// One headless frame of the play scene in play on the largest built-in board (204 cubes): the
// board loop, the play controller with its input steps, the rig and its guard, the layout, and
// one pick ray through the camera, as a tap would cast it, every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "assets/Assets.h"
#include "board/LayoutDecoder.h"
#include "levels/LevelSets.h"
#include "menus/MenuScript.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "play/OrbitCameraRig.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "scenes/Scenes.h"

namespace tessera {
namespace {

// Sets the selections to the built-in level with the most tiles.
int SelectLargestLevel() {
    int best = 0;
    for (const LevelSet* set : kLevelSets)
        for (size_t i = 0; i < set->table.size(); ++i) {
            const int tiles = LayoutDecoder::Decode(set->table[i]).tiles;
            if (tiles <= best) continue;
            best = tiles;
            MenuScript::SelDiff = set->diff;
            MenuScript::SelChallengeMode = set->challengeMode;
            MenuScript::SelLevel = static_cast<int>(i);
        }
    return best;
}

void BM_PlayFrame(benchmark::State& state) {
    LogCapture quiet;
    Resources::SetAssetDirectory(TESSERA_BENCH_ASSET_DIR);
    RegisterAssets();
    RegisterScenes();
    const int tiles = SelectLargestLevel();
    HeadlessDriver driver(1);
    Engine& engine = driver.engine();
    if (!driver.Load(PlayPaths::kMainGame)) {
        state.SkipWithError("no play scene");
        return;
    }
    auto* play = engine.Find(PlayPaths::kPlayScript)->GetComponent<PlayScript>();
    driver.Step(1);
    driver.Tap({270, 480});
    if (!driver.StepUntil([&] { return play->StartRunFlag; }, 60 * 10)) {
        state.SkipWithError("the level did not come into play");
        return;
    }
    Camera* cam = engine.Find(PlayPaths::kMainCamera)->GetComponent<Camera>();
    const Vec2 screen = engine.ScreenSize();
    float angle = 0;
    long hits = 0;
    for (auto _ : state) {
        // A slow turn keeps the rig and the guard at work.
        OrbitCameraRig::RotXVal = 0.2f;
        engine.RunFrame();
        angle += 0.37f;
        const Vec2 p{screen.x * (0.5f + 0.3f * std::cos(angle)),
                     screen.y * (0.5f + 0.2f * std::sin(angle))};
        auto hit = Physics::Raycast(engine, cam->ScreenPointToRay(p, screen), 200);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["cubes"] = tiles;
    state.counters["hit_share"] =
        static_cast<double>(hits) / static_cast<double>(std::max<long>(state.iterations(), 1));
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tessera
