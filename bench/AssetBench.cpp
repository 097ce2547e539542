// BM_RegisterAssets: the asset registry as every start builds it, before the first frame: the
// code-made models, effects and paths, and the scan of the generated asset folder (each
// picture's size from its header, nothing decoded).
// BM_BuildCubeModels: the meshes of the six cube models, as a board's first frame builds them.
#include <benchmark/benchmark.h>

#include <string>

#include "assets/Assets.h"
#include "assets/CubeModels.h"
#include "platform/Resources.h"

namespace tessera {
namespace {

void BM_RegisterAssets(benchmark::State& state) {
    Resources::SetAssetDirectory(TESSERA_BENCH_ASSET_DIR);
    for (auto _ : state) {
        Resources::Clear();
        RegisterAssets();
    }
    state.SetLabel(std::to_string(Resources::Paths().size()) + " paths");
}
BENCHMARK(BM_RegisterAssets)->Unit(benchmark::kMillisecond);

void BM_BuildCubeModels(benchmark::State& state) {
    size_t vertices = 0;
    for (auto _ : state) {
        vertices = 0;
        for (const cubemodels::ModelInfo& info : cubemodels::kModels)
            vertices += cubemodels::BuildCubeModel(info.name)->vertices.size();
    }
    state.SetLabel(std::to_string(vertices) + " vertices");
}
BENCHMARK(BM_BuildCubeModels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
