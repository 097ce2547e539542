// BM_RegisterAssets: the asset registry as every start builds it, before the first frame: the
// code-made models, effects and paths, and the scan of the generated asset folder (each
// picture's size from its header, nothing decoded).
#include <benchmark/benchmark.h>

#include "assets/Assets.h"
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

}  // namespace
}  // namespace tessera
