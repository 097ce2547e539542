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

struct KindTally {
    int count = 0;
    int firstX = 0, firstY = 0, firstZ = 0;  // first cube of the kind in visiting order
    int lastX = 0, lastY = 0, lastZ = 0;     // last one
    int lastOrder = -1;                      // visiting order of the last one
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

// One pass counts the cubes of every kind. A cube has a partner exactly when its kind has two
// cubes or more, so the sum is the number of cubes of such kinds. The per-cell check leaves as
// hint pair the last cube S in visiting order that has a partner, with the first cube of its
// kind other than S. S is the last cube of its kind (a later one would have a partner too), so
// that first cube is simply the first of the kind.
int MakeCube::CheckAllEnPair() {
    std::array<KindTally, kDirectKinds> direct{};
    std::vector<std::pair<int, KindTally>> others;  // stays empty for dealt kinds
    const int maxX = std::min(DefMaxX, CellGrid::kSize);
    const int maxY = std::min(DefMaxY, CellGrid::kSize);
    const int maxZ = std::min(DefMaxZ, CellGrid::kSize);
    int order = 0;
    for (int z = 0; z < maxZ; ++z)
        for (int y = 1; y < maxY; ++y)
            for (int x = 1; x < maxX; ++x) {
                const CCells& c = Cells(x, y, z);
                if (c.Idx < 1) continue;
                KindTally* t = nullptr;
                if (c.Type >= 0 && c.Type < kDirectKinds) {
                    t = &direct[static_cast<size_t>(c.Type)];
                } else {
                    auto it = std::find_if(others.begin(), others.end(),
                                           [&](const auto& o) { return o.first == c.Type; });
                    if (it == others.end()) it = others.emplace(others.end(), c.Type, KindTally{});
                    t = &it->second;
                }
                if (t->count++ == 0) t->firstX = x, t->firstY = y, t->firstZ = z;
                t->lastX = x, t->lastY = y, t->lastZ = z;
                t->lastOrder = order++;
            }

    int sum = 0;
    const KindTally* hint = nullptr;
    auto consider = [&](const KindTally& t) {
        if (t.count < 2) return;
        sum += t.count;
        if (!hint || t.lastOrder > hint->lastOrder) hint = &t;
    };
    for (const KindTally& t : direct) consider(t);
    for (const auto& o : others) consider(o.second);

    if (hint) {
        enPairHitX1 = hint->firstX, enPairHitY1 = hint->firstY, enPairHitZ1 = hint->firstZ;
        enPairHitX2 = hint->lastX, enPairHitY2 = hint->lastY, enPairHitZ2 = hint->lastZ;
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
