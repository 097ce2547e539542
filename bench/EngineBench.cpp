// The engine's own cost per frame: 1,000 objects, 400 behaviours that do almost nothing.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/backends/headless/HeadlessDriver.h"

namespace tessera {
namespace {

class Ticker : public Behaviour {
public:
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
    long ticks = 0;
};

void BM_FrameLoop1000Objects400Behaviours(benchmark::State& state) {
    HeadlessDriver driver;
    Engine& engine = driver.engine();
    std::vector<GameObject*> roots;
    for (int i = 0; i < 100; ++i) roots.push_back(engine.CreateObject("Root" + std::to_string(i)));
    // Children are dealt round robin, so child 250 goes under root 50 and each root ends up with
    // nine, in a tree two levels deep.
    for (int i = 0; i < 900; ++i)
        engine.CreateObject("Obj" + std::to_string(i), roots[static_cast<size_t>(i % 100)]);
    auto objects = engine.Objects();
    // Takes every second entry, indices 0, 2 … 798, so no entry gets two tickers and the index
    // stays below the 1,000 objects created above.
    for (int i = 0; i < 400; ++i) objects[static_cast<size_t>(i * 2)]->AddComponent<Ticker>();
    // Run before the timed loop, so one-time start work stays out of the per-frame figure.
    engine.RunFrame();  // every behaviour has started
    for (auto _ : state) engine.RunFrame();
    state.SetLabel(std::to_string(engine.ObjectCount()) + " objects");
}
BENCHMARK(BM_FrameLoop1000Objects400Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessera
