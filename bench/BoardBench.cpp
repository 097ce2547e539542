// The board's heaviest frame and its level decoding.
//
// BM_ShuffleRunPerKind / BM_ShuffleRunPerCell: the shuffle run's worst case, 130 shuffle-and-
// check attempts in one frame on a board of 204 cubes (the most a built-in level has), once
// with the count per kind the board uses and once with the per-cell search kept as reference.
// Every attempt runs in full: the run stops only when a check finds a pair, and on a real board
// the first one does, so 130 attempts are the bound, not the usual case. The look change of
// the last deal is part of the figure, as it is of the board's frame.
//
// BM_DecodeLongestLayout: decoding the longest built-in layout (or, without the level files, a
// layout of 991 characters, the longest the sets hold).
#include <benchmark/benchmark.h>

#include <string>

#include "assets/Assets.h"
#include "board/LayoutDecoder.h"
#include "board/MakeCube.h"
#include "levels/LevelSets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "scenes/MainGameScene.h"

namespace tessera {
namespace {

constexpr int kShuffleAttempts = 130;

// Every built-in layout, easy, hard and challenge.
template <class F>
void ForEachShippedLayout(F&& f) {
    for (const LevelSet* set : kLevelSets)
        for (size_t i = 0; i < set->table.size(); ++i) f(set->table[i]);
}

// Nine layers of 9 × 9 with 204 tiles in all, spread as the large built-in levels spread them.
std::string Synthetic204() {
    std::string text;
    int left = 204;
    for (int layer = 0; layer < 9; ++layer) {
        int here = layer < 6 ? 23 : (left / (9 - layer));
        for (int row = 1; row <= 9; ++row) {
            for (int col = 1; col <= 9; ++col) {
                bool tile = here > 0 && (row * 9 + col + layer) % 3 != 0;
                if (tile) --here, --left;
                text += tile ? (col == 1 ? 't' : col == 9 ? 'e' : 'a') : '.';
            }
            text += row < 9 ? '-' : '/';
        }
    }
    return text + "z";
}

// The built-in layout with the most tiles (204 in the shipped sets), or a synthetic one.
std::string LargestLayout() {
    std::string best;
    int bestTiles = 0;
    ForEachShippedLayout([&](const std::string& text) {
        DecodedLayout d = LayoutDecoder::Decode(text);
        if (LayoutDecoder::Reject(d).empty() && d.tiles > bestTiles)
            best = text, bestTiles = d.tiles;
    });
    return bestTiles == 204 ? best : Synthetic204();
}

std::string LongestLayout() {
    std::string best;
    ForEachShippedLayout([&](const std::string& text) {
        if (text.size() > best.size()) best = text;
    });
    if (!best.empty()) return best;
    // 11 layers of 9 rows of 9 cells: 11 × 90 characters and the final "z", 991 in all.
    std::string text;
    for (int layer = 0; layer < 11; ++layer)
        for (int row = 1; row <= 9; ++row) {
            text += layer % 2 ? "..sad.ta." : ".x.a.wer.";
            text += row < 9 ? '-' : '/';
        }
    return text + "z";
}

// A play scene with the largest level built and its first shuffle run.
struct BuiltBoard {
    HeadlessDriver driver{1};
    MakeCube* board = nullptr;
    BuiltBoard() {
        RegisterAssets();
        Engine::RegisterScene("BoardBench", [this](Engine& e) { board = &BuildBoardObjects(e); });
        if (!driver.Load("BoardBench")) return;
        driver.Step(1);
        MakeCube::FileTabDef0 = LargestLayout();
        if (!board->CopyLevelBuffer0(-1, 0)) return;
        board->SetLevel0(MakeCube::CardDefAmount);
        board->CreateCube(0);
        board->RandomStartup();
    }
};

void ShuffleRun(benchmark::State& state, MakeCube::PairCheck check) {
    LogCapture quiet;  // a missing asset would log on every look change
    BuiltBoard built;
    MakeCube* board = built.board;
    if (!board || MakeCube::CardDefAmount != 204) {
        state.SkipWithError("the 204-tile board could not be built");
        return;
    }
    int pairs = 0;
    for (auto _ : state) {
        pairs = board->RunShuffle(kShuffleAttempts, check, /*stopAtPair=*/false);
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["cubes"] = MakeCube::CardDefAmount;
    state.counters["attempts"] = kShuffleAttempts;
    state.SetLabel("pairs " + std::to_string(pairs) + ", extents " +
                   std::to_string(MakeCube::DefMaxX) + "x" + std::to_string(MakeCube::DefMaxY) +
                   "x" + std::to_string(MakeCube::DefMaxZ));
}

void BM_ShuffleRunPerKind(benchmark::State& state) {
    ShuffleRun(state, MakeCube::PairCheck::PerKind);
}
void BM_ShuffleRunPerCell(benchmark::State& state) {
    ShuffleRun(state, MakeCube::PairCheck::PerCell);
}
BENCHMARK(BM_ShuffleRunPerKind)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShuffleRunPerCell)->Unit(benchmark::kMicrosecond);

void BM_DecodeLongestLayout(benchmark::State& state) {
    const std::string text = LongestLayout();
    for (auto _ : state) {
        DecodedLayout d = LayoutDecoder::Decode(text);
        benchmark::DoNotOptimize(d.tiles);
    }
    state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DecodeLongestLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessera
