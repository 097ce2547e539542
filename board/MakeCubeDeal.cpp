// The tile deal (once per level start, before the cubes are built) and the one shuffle of the
// kinds on the board that the shuffle run repeats (board loop step 8).
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "board/CubeLook.h"
#include "board/MakeCube.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace tessera {

namespace {
constexpr int kKinds = 34;          // tile kinds: the first 34 entries of TabDefInit
constexpr int kKindSwaps = 200;     // swaps that pick which kinds a level gets, and in which role
constexpr int kDealSwaps = 500;     // swaps that place the dealt kinds among the tiles
constexpr int kShuffleSwaps = 300;  // swaps of one shuffle of the kinds on the board
constexpr int kSmallBand = 136;     // 34 × 4: every kind at most 4 times
constexpr int kMediumBand = 204;    // 34 × 6
constexpr int kLargeBand = 272;     // 34 × 8: the most tiles a level may have
}  // namespace

void MakeCube::SetLevel0(int amount) {
    const int n = amount;
    // A negative count cannot come from decoding; there is nothing to deal for it.
    if (n < 0 || n > kLargeBand) return;
    Random& random = gameObject().engine().random;

    std::array<int, kKinds> kinds{};
    std::copy_n(TabDefInit.begin(), kKinds, kinds.begin());
    for (int s = 0; s < kKindSwaps; ++s) {
        // Two draws in this order: a replayed seed must give the same deal.
        int a = random.Range(0, kKinds);
        int b = random.Range(0, kKinds);
        std::swap(kinds[static_cast<size_t>(a)], kinds[static_cast<size_t>(b)]);
    }

    auto put = [this, &kinds](int copies, int kindIndex, int at) {
        for (int c = 0; c < copies; ++c)
            TabDefBuf[static_cast<size_t>(at + c)] = kinds[static_cast<size_t>(kindIndex)];
    };
    if (n <= kSmallBand) {
        const int q = n / 4;
        for (int i = 0; i < q; ++i) put(4, i, 4 * i);
        if (n % 4 != 0) put(2, q, 4 * q);
    } else if (n <= kMediumBand) {
        Log::Line("Amount204 ", n);
        for (int i = 0; i < kKinds; ++i) put(4, i, 4 * i);
        const int p = (n - 135) / 2;
        for (int i = 0; i < p; ++i) put(2, i, kSmallBand + 2 * i);
    } else {
        Log::Line("Amount272 ", n);
        for (int i = 0; i < kKinds; ++i) put(6, i, 6 * i);
        const int p = (n - 203) / 2;
        for (int i = 0; i < p; ++i) put(2, i, kMediumBand + 2 * i);
    }

    // For n = 0 every draw is 0 (an empty range gives its low end): entry 0 swaps with itself,
    // and the generator still advances as it does for any other level.
    for (int s = 0; s < kDealSwaps; ++s) {
        int a = random.Range(0, n);
        int b = random.Range(0, n);
        std::swap(TabDefBuf[static_cast<size_t>(a)], TabDefBuf[static_cast<size_t>(b)]);
    }
}

std::vector<MakeCube::BoardCube> MakeCube::CubesInOrder() {
    std::vector<BoardCube> cubes;
    cubes.reserve(kLargeBand);
    // A refused level start leaves the extents it decoded, which may lie beyond the grid.
    const int maxX = std::min(DefMaxX, CellGrid::kSize);
    const int maxY = std::min(DefMaxY, CellGrid::kSize);
    const int maxZ = std::min(DefMaxZ, CellGrid::kSize);
    for (int z = 0; z < maxZ; ++z)
        for (int y = 0; y < maxY; ++y)
            for (int x = 0; x < maxX; ++x) {
                CCells& c = Cells(x, y, z);
                if (c.Idx >= 1) cubes.push_back({&c, x, y, z});
            }
    return cubes;
}

void MakeCube::ShuffleKinds(std::vector<int>& kinds) {
    const int n = static_cast<int>(kinds.size());
    Random& random = gameObject().engine().random;
    for (int s = 0; s < kShuffleSwaps; ++s) {
        int a = random.Range(0, n);
        int b = random.Range(0, n);
        std::swap(kinds[static_cast<size_t>(a)], kinds[static_cast<size_t>(b)]);
    }
}

void MakeCube::DealKinds(const std::vector<BoardCube>& cubes, const std::vector<int>& kinds) {
    for (size_t i = 0; i < cubes.size(); ++i) {
        cubes[i].cell->Type = kinds[i];
        ChangeCubeMaterial(cubes[i].x, cubes[i].y, cubes[i].z, static_cast<int>(CubeLook::Normal));
    }
    MoveSpeed = 5;
    MoveTime = 0.1f;
}

void MakeCube::RandomStartup() {
    // One visit collects the cubes; the second visit of the same cells in the same order is
    // the collected list itself, since nothing changes the grid in between.
    std::vector<BoardCube> cubes = CubesInOrder();
    if (cubes.empty()) return;  // nothing on the board to deal
    std::vector<int> kinds;
    kinds.reserve(cubes.size());
    for (const BoardCube& c : cubes) kinds.push_back(c.cell->Type);
    ShuffleKinds(kinds);
    DealKinds(cubes, kinds);
}

}  // namespace tessera
