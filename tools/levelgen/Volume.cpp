/*
 * Keeps a board as one byte per cell and turns it into layout text. Neighbour tests go through
 * Has, which answers false outside the grid, so the board's edge behaves like empty space.
 * EncodeLayout walks the layers from the top, finds a layer's enclosed holes once and asks
 * LetterFor for a letter per occupied cell; ShapeLetter takes the same path for a single cell.
 * Letters depend on neighbours, so clipping and hollowing have to be done before encoding.
 */
#include "Volume.h"

#include <array>
#include <deque>

namespace levelgen {

namespace {

using LayerMask = std::array<std::array<bool, kSide>, kSide>;  // [row][col]

// Cells of a layer that are empty but cannot be reached from the layer's border through empty
// cells: the hole of a ring, the inside of a hollow wall.
LayerMask EnclosedHoles(const Volume& volume, int layer) {
    LayerMask outside{};
    std::deque<std::pair<int, int>> open;
    for (int i = 0; i < kSide; ++i) {
        for (auto [r, c] : {std::pair{0, i}, {kSide - 1, i}, {i, 0}, {i, kSide - 1}}) {
            if (!volume.Has(layer, r, c) && !outside[r][c]) {
                outside[r][c] = true;
                open.emplace_back(r, c);
            }
        }
    }
    while (!open.empty()) {
        auto [r, c] = open.front();
        open.pop_front();
        // Cells connect by their sides, not their corners, so a diagonal wall is tight: (3,4),
        // (4,3), (4,5) and (5,4) alone enclose (4,4).
        for (auto [nr, nc] : {std::pair{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}}) {
            if (nr < 0 || nr >= kSide || nc < 0 || nc >= kSide) continue;
            if (outside[nr][nc] || volume.Has(layer, nr, nc)) continue;
            outside[nr][nc] = true;
            open.emplace_back(nr, nc);
        }
    }
    LayerMask holes{};
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) holes[r][c] = !volume.Has(layer, r, c) && !outside[r][c];
    return holes;
}

// Chooses by the number of filled sides first, then by what lies above and below. Four sides,
// none, or two opposite ones end in 'a'. The holes must come from the same layer.
char LetterFor(const Volume& volume, const LayerMask& holes, int layer, int row, int col) {
    auto solid = [&](int r, int c) {
        if (r < 0 || r >= kSide || c < 0 || c >= kSide) return false;
        return volume.Has(layer, r, c) || holes[r][c];
    };
    const bool n = solid(row - 1, col);
    const bool s = solid(row + 1, col);
    const bool w = solid(row, col - 1);
    const bool e = solid(row, col + 1);
    // Layer numbers grow downward, so the cell above has the smaller one. Enclosed holes do not
    // count as filled in this direction.
    const bool above = volume.Has(layer - 1, row, col);
    const bool below = volume.Has(layer + 1, row, col);
    const int sides = n + s + w + e;

    // An end faces the one open side (three neighbours) or the side opposite its only
    // neighbour. Its model rounds the top when nothing sits on it, the bottom when it rests on
    // nothing; a cube held from both sides stays plain.
    auto end = [&](char openNorth, char openEast, char openSouth, char openWest) {
        if (!n) return openNorth;
        if (!e) return openEast;
        if (!s) return openSouth;
        return openWest;
    };
    auto endLetter = [&]() {
        if (!above) return end('w', 'e', 'r', 't');
        if (!below) return end('x', 'c', 'v', 'b');
        return 'a';
    };

    if (sides == 3) return endLetter();
    if (sides == 1) {
        // The open end lies opposite the only neighbour.
        const bool openNorth = s, openEast = w, openSouth = n;
        if (!above) return openNorth ? 'w' : openEast ? 'e' : openSouth ? 'r' : 't';
        if (!below) return openNorth ? 'x' : openEast ? 'c' : openSouth ? 'v' : 'b';
        return 'a';
    }
    // With two sides filled, n != s means one is north or south and the other west or east; n == s
    // means a straight run.
    if (sides == 2 && n != s) {
        // An outline corner: the two open sides meet at one of the cell's corners.
        const int corner = (!n && !w) ? 0 : (!n && !e) ? 1 : (!s && !e) ? 2 : 3;
        if (!above && below) return "yuio"[corner];
        if (above && !below) return "hjkl"[corner];
        return "sdfg"[corner];
    }
    // Inside a layer, the middle of a straight run, or a cube standing alone.
    return 'a';
}

}  // namespace

Volume::Volume(int layers) : layers_(layers), cells_(static_cast<std::size_t>(layers) * 81, 0) {}

bool Volume::Has(int layer, int row, int col) const {
    if (layer < 0 || layer >= layers_ || row < 0 || row >= kSide || col < 0 || col >= kSide)
        return false;
    return cells_[Index(layer, row, col)] != 0;
}

void Volume::Put(int layer, int row, int col, bool on) {
    if (layer < 0 || layer >= layers_ || row < 0 || row >= kSide || col < 0 || col >= kSide) return;
    // The stored value must be exactly 0 or 1, because Count adds the bytes up and the defaulted
    // equality compares them.
    cells_[Index(layer, row, col)] = on ? 1 : 0;
}

int Volume::Count() const {
    int count = 0;
    for (auto cell : cells_) count += cell;
    return count;
}

int Volume::LayerCount(int layer) const {
    int count = 0;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) count += Has(layer, r, c);
    return count;
}

bool Volume::HasEmptyLayer() const {
    for (int k = 0; k < layers_; ++k)
        if (LayerCount(k) == 0) return true;
    return false;
}

bool Volume::IsSymmetric(Mirror mirror) const {
    for (int k = 0; k < layers_; ++k)
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                // For Columns, column 1 is compared with 7 and column 4 with itself. A volume
                // without layers counts as symmetric.
                const bool other =
                    mirror == Mirror::Columns ? Has(k, r, kSide - 1 - c) : Has(k, kSide - 1 - r, c);
                if (Has(k, r, c) != other) return false;
            }
    return true;
}

// The same limits serve rows and columns: 1 and 7 leave a centred 7 x 7 square in every layer.
void Volume::ClipTo(int lo, int hi) {
    for (int k = 0; k < layers_; ++k)
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                if (r < lo || r > hi || c < lo || c > hi) Put(k, r, c, false);
}

// Distances are measured on the untouched form, and cells are removed only at the end. With
// thickness 1 a solid 3 x 3 x 3 block loses just its centre, which has distance 2; with 0 every
// cell goes.
void Volume::KeepShell(int thickness) {
    // Breadth-first distance from the empty cells (and the space around the grid).
    std::vector<int> distance(cells_.size(), 0);
    std::deque<int> open;
    for (int k = 0; k < layers_; ++k)
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                if (!Has(k, r, c)) continue;
                const bool border = !Has(k - 1, r, c) || !Has(k + 1, r, c) || !Has(k, r - 1, c) ||
                                    !Has(k, r + 1, c) || !Has(k, r, c - 1) || !Has(k, r, c + 1);
                if (border) {
                    distance[Index(k, r, c)] = 1;
                    open.push_back(Index(k, r, c));
                }
            }
    while (!open.empty()) {
        const int at = open.front();
        open.pop_front();
        // Undoes Index: 200 gives layer 2, row 4, column 2, since (2 * 9 + 4) * 9 + 2 = 200.
        const int k = at / 81, r = (at / kSide) % kSide, c = at % kSide;
        const std::array<std::array<int, 3>, 6> steps{{{k - 1, r, c},
                                                       {k + 1, r, c},
                                                       {k, r - 1, c},
                                                       {k, r + 1, c},
                                                       {k, r, c - 1},
                                                       {k, r, c + 1}}};
        for (auto [nk, nr, nc] : steps) {
            // This test has to precede Index, which would map a position outside the grid to
            // another cell or beyond the array.
            if (!Has(nk, nr, nc)) continue;
            const int next = Index(nk, nr, nc);
            if (distance[next] != 0) continue;
            distance[next] = distance[at] + 1;
            open.push_back(next);
        }
    }
    for (std::size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i] && distance[i] > thickness) cells_[i] = 0;
}

char ShapeLetter(const Volume& volume, int layer, int row, int col) {
    return LetterFor(volume, EnclosedHoles(volume, layer), layer, row, col);
}

std::string EncodeLayout(const Volume& volume) {
    std::string text;
    // A layer takes 81 cell characters and 9 separators, 90 in all, and the closing 'z' adds one.
    text.reserve(static_cast<std::size_t>(volume.Layers()) * 90 + 1);
    for (int k = 0; k < volume.Layers(); ++k) {
        const LayerMask holes = EnclosedHoles(volume, k);
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c)
                text += volume.Has(k, r, c) ? LetterFor(volume, holes, k, r, c) : '.';
            text += r + 1 < kSide ? '-' : '/';
        }
    }
    text += 'z';
    return text;
}

}  // namespace levelgen
