// The pair rule and the pair check: two different cubes of one kind are a pair, wherever they
// are. The whole-board check runs after every shuffle (up to 130 times in one frame) and on the
// frame after every match (board loop step 9).
//
// Both checks visit z from 0 (outermost), y from 1, x from 1 (innermost): the layer y = 0 and
// the column x = 0 never hold a cube, and a cube there would not be counted by either.
#include <algorithm>
#include <array>
#include <vector>

#include "board/MakeCube.h"

namespace tessera {

namespace {

// Kind codes that get a counter of their own; every dealt kind (1 … 55) is among them. Other
// values (only tests make them) go to a short list that is searched.
constexpr int kDirectKinds = 64;

// One kind's cubes: how many, and the first and the last of them as positions in the cube list.
struct KindTally {
    int count = 0;
    int first = 0, last = 0;
};

}  // namespace

int MakeCube::CheckGropEnPair(int selx, int sely, int selz) {
    if (!CellGrid::InRange(selx, sely, selz)) return 0;
    const int kind = Cells(selx, sely, selz).Type;
    const int maxX = std::min(DefMaxX, CellGrid::kSize);
    const int maxY = std::min(DefMaxY, CellGrid::kSize);
    const int maxZ = std::min(DefMaxZ, CellGrid::kSize);
    for (int z = 0; z < maxZ; ++z)
        for (int y = 1; y < maxY; ++y)
            for (int x = 1; x < maxX; ++x) {
                if (x == selx && y == sely && z == selz) continue;
                const CCells& c = Cells(x, y, z);
                if (c.Idx < 1 || c.Type != kind) continue;
                enPairHitX1 = x, enPairHitY1 = y, enPairHitZ1 = z;
                enPairHitX2 = selx, enPairHitY2 = sely, enPairHitZ2 = selz;
                return 1;
            }
    return 0;
}

int MakeCube::CheckAllEnPairPerCell() {
    enPairHitX1 = enPairHitY1 = enPairHitZ1 = -1;
    enPairHitX2 = enPairHitY2 = enPairHitZ2 = -1;
    int sum = 0;
    const int maxX = std::min(DefMaxX, CellGrid::kSize);
    const int maxY = std::min(DefMaxY, CellGrid::kSize);
    const int maxZ = std::min(DefMaxZ, CellGrid::kSize);
    for (int z = 0; z < maxZ; ++z)
        for (int y = 1; y < maxY; ++y)
            for (int x = 1; x < maxX; ++x)
                if (Cells(x, y, z).Idx >= 1) sum += CheckGropEnPair(x, y, z);
    enPairAmounmt = sum;
    return sum;
}

int MakeCube::CheckAllEnPair() {
    std::vector<BoardCube> cubes = CubesInOrder();
    std::vector<int> kinds;
    kinds.reserve(cubes.size());
    for (const BoardCube& c : cubes) kinds.push_back(c.cell->Type);
    return CheckPairsOf(cubes, kinds);
}

// One pass counts the cubes of every kind. A cube has a partner exactly when its kind has two
// cubes or more, so the sum is the number of cubes of such kinds. The per-cell check leaves as
// hint pair the last cube S in visiting order that has a partner, with the first cube of its
// kind other than S. S is the last cube of its kind (a later one would have a partner too), so
// that first cube is simply the first of the kind.
int MakeCube::CheckPairsOf(const std::vector<BoardCube>& cubes, const std::vector<int>& kinds) {
    // Runs up to 130 times in the frame of a shuffle run: one pass, no allocation for dealt
    // kinds. first and last are positions in `cubes`, valid where count is above 0.
    std::array<int, kDirectKinds> count{};
    std::array<int, kDirectKinds> first, last;
    std::vector<std::pair<int, KindTally>> others;  // stays empty for dealt kinds
    const int n = static_cast<int>(cubes.size());
    for (int i = 0; i < n; ++i) {
        const BoardCube& c = cubes[static_cast<size_t>(i)];
        if (c.x < 1 || c.y < 1) continue;  // outside the check's visit, as for the per-cell one
        const int kind = kinds[static_cast<size_t>(i)];
        if (kind >= 0 && kind < kDirectKinds) {
            const auto k = static_cast<size_t>(kind);
            if (count[k]++ == 0) first[k] = i;
            last[k] = i;
            continue;
        }
        auto it = std::find_if(others.begin(), others.end(),
                               [&](const auto& o) { return o.first == kind; });
        if (it == others.end()) it = others.emplace(others.end(), kind, KindTally{});
        if (it->second.count++ == 0) it->second.first = i;
        it->second.last = i;
    }

    int sum = 0;
    int hintFirst = -1, hintLast = -1;
    auto consider = [&](int cnt, int f, int l) {
        if (cnt < 2) return;
        sum += cnt;
        if (l > hintLast) hintFirst = f, hintLast = l;
    };
    for (size_t k = 0; k < count.size(); ++k)
        if (count[k] > 0) consider(count[k], first[k], last[k]);
    for (const auto& o : others) consider(o.second.count, o.second.first, o.second.last);

    if (hintLast >= 0) {
        const BoardCube& partner = cubes[static_cast<size_t>(hintFirst)];
        const BoardCube& searched = cubes[static_cast<size_t>(hintLast)];
        enPairHitX1 = partner.x, enPairHitY1 = partner.y, enPairHitZ1 = partner.z;
        enPairHitX2 = searched.x, enPairHitY2 = searched.y, enPairHitZ2 = searched.z;
    } else {
        enPairHitX1 = enPairHitY1 = enPairHitZ1 = -1;
        enPairHitX2 = enPairHitY2 = enPairHitZ2 = -1;
    }
    enPairAmounmt = sum;
    return sum;
}

// Board loop step 9: the check after a match. A board left without a pair is reshuffled
// 1.5 s later at no cost to the player, and refuses every pick until the faces have changed.
void MakeCube::DeadBoardStep(float dtime) {
    if (MaskCanbeSelectTime <= 0) return;
    MaskCanbeSelectTime -= dtime;
    if (MaskCanbeSelectTime > 0) return;
    if (CheckAllEnPair() != 0) return;
    if (ShowHintTime > 0.1f) ShowHintTime = 0.1f;  // a hint on show ends within 0.1 s
    RepTime = 1.5f;
    BusyTime = 2;
}

}  // namespace tessera
