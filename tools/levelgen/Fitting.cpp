/*
 * Moves a volume to a target tile count by greedy steps, each changing one cell or one mirrored
 * pair. A step finds which empty cells are open to the outside, scores every cell that may change
 * and applies the best candidate. The scores put unseen cells first, then well-enclosed ones, and
 * a random part decides between equals. Because the volume changes after each step, the open cells
 * and layer counts are worked out afresh.
 */
#include "Fitting.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <optional>
#include <vector>

namespace levelgen {

namespace {

// Zero-based indices. The layer is in text order, and layer + 1 is treated as the one underneath.
struct Cell {
    int layer, row, col;
};

// Counts filled cells over the six faces, giving 0 to 6. It asks Has about positions one step
// outside the volume, such as layer -1, so Has must answer for those too.
int Neighbours(const Volume& v, const Cell& at) {
    return v.Has(at.layer - 1, at.row, at.col) + v.Has(at.layer + 1, at.row, at.col) +
           v.Has(at.layer, at.row - 1, at.col) + v.Has(at.layer, at.row + 1, at.col) +
           v.Has(at.layer, at.row, at.col - 1) + v.Has(at.layer, at.row, at.col + 1);
}

// Empty cells that open to the space around the board; the others are sealed hollows.
std::vector<bool> OpenAir(const Volume& v) {
    // Flood fill that starts from the empty cells on the outer faces and spreads through empty
    // neighbours.
    const int layers = v.Layers();
    auto index = [](int k, int r, int c) { return (k * kSide + r) * kSide + c; };
    std::vector<bool> open(static_cast<std::size_t>(layers) * kSide * kSide, false);
    std::deque<Cell> queue;
    for (int k = 0; k < layers; ++k)
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                const bool border = k == 0 || k == layers - 1 || r == 0 || r == kSide - 1 ||
                                    c == 0 || c == kSide - 1;
                if (border && !v.Has(k, r, c)) {
                    // Cells are marked when queued, not when taken out, so none enters the queue
                    // twice.
                    open[index(k, r, c)] = true;
                    queue.push_back({k, r, c});
                }
            }
    while (!queue.empty()) {
        const Cell at = queue.front();
        queue.pop_front();
        const std::array<Cell, 6> next{{{at.layer - 1, at.row, at.col},
                                        {at.layer + 1, at.row, at.col},
                                        {at.layer, at.row - 1, at.col},
                                        {at.layer, at.row + 1, at.col},
                                        {at.layer, at.row, at.col - 1},
                                        {at.layer, at.row, at.col + 1}}};
        for (const Cell& n : next) {
            if (n.layer < 0 || n.layer >= layers || n.row < 0 || n.row >= kSide || n.col < 0 ||
                n.col >= kSide)
                continue;
            if (v.Has(n.layer, n.row, n.col) || open[index(n.layer, n.row, n.col)]) continue;
            open[index(n.layer, n.row, n.col)] = true;
            queue.push_back(n);
        }
    }
    return open;
}

}  // namespace

bool FitTileCount(Volume& v, int target, const FitRules& rules, Rng& rng) {
    enum class Pairing { None, Columns, Rows };
    Pairing pairing = Pairing::None;
    // Decided once from the form as built. A form with both symmetries is paired by columns, so
    // its row symmetry may be lost.
    if (v.IsSymmetric(Mirror::Columns)) {
        pairing = Pairing::Columns;
    } else if (v.IsSymmetric(Mirror::Rows)) {
        pairing = Pairing::Rows;
    }
    const int layers = v.Layers();
    for (int step = 0; step < 600; ++step) {
        const int diff = target - v.Count();
        if (diff == 0) return true;
        const bool adding = diff > 0;
        const int need = std::abs(diff);
        const std::vector<bool> open = OpenAir(v);
        std::vector<int> layerCount(static_cast<std::size_t>(layers));
        for (int k = 0; k < layers; ++k) layerCount[k] = v.LayerCount(k);

        std::optional<std::array<Cell, 2>> best;
        int bestSize = 0;
        int bestScore = -1;
        for (int k = 0; k < layers; ++k) {
            // Skipping layers without tiles is what keeps an empty layer empty while adding.
            if (k == rules.frozenLayer || layerCount[k] == 0) continue;
            for (int r = rules.lo; r <= rules.hi; ++r)
                for (int c = rules.lo; c <= rules.hi; ++c) {
                    Cell twin{k, r, c};
                    if (pairing == Pairing::Columns) twin.col = kSide - 1 - c;
                    if (pairing == Pairing::Rows) twin.row = kSide - 1 - r;
                    // With nine columns, column 2 is handled together with 6 and column 6 is
                    // skipped; column 4 is its own twin and counts as one cell. The twin stays
                    // within the rules when lo + hi equals kSide - 1.
                    if (twin.row < r || twin.col < c) continue;  // visit each pair once
                    const int size = (twin.row == r && twin.col == c) ? 1 : 2;
                    // Stops a pair from overshooting when one tile is missing or surplus.
                    if (size > need) continue;
                    // An odd difference is settled on the mirror axis, so the rest go in pairs.
                    if (pairing != Pairing::None && need % 2 == 1 && size == 2) continue;
                    if (!adding && layerCount[k] - size < 1) continue;
                    // Starts above any cell score, so the minimum below gives a pair the score of
                    // its worse half. For a single cell the twin is the same cell, scored twice to
                    // no effect.
                    int score = 1 << 20;
                    for (const Cell& at : {Cell{k, r, c}, twin}) {
                        if (v.Has(at.layer, at.row, at.col) == adding) {
                            score = -1;
                            break;
                        }
                        const int around = Neighbours(v, at);
                        int cellScore;
                        if (adding) {
                            // A cell without neighbours would float free of the form.
                            if (around == 0) {
                                score = -1;
                                break;
                            }
                            const bool sealed = !open[(k * kSide + at.row) * kSide + at.col];
                            const bool supported = k == layers - 1 || v.Has(k + 1, at.row, at.col);
                            // A sealed cell gets at least 1001, an open one at most 54. Support
                            // decides only between equal neighbour counts: three neighbours with
                            // support give 34, four without give 40.
                            cellScore = sealed ? 1000 + around : around * 10 + (supported ? 4 : 0);
                        } else {
                            // A fully hidden cell goes first. Otherwise a cell in a flat face,
                            // with five neighbours, gives 150 and a corner with three gives 130,
                            // so corners and edges last longer.
                            cellScore = around == 6 ? 1000 : 100 + around * 10;
                        }
                        score = std::min(score, cellScore);
                    }
                    if (score < 0) continue;
                    // The additions stay below 8 as long as Below(4) stays below 4, so they cannot
                    // overturn a better score: 34 gives at least 272, 33 at most 271. Each
                    // candidate takes one draw, so changing the filters above also changes later
                    // random choices.
                    score = score * 8 + (size == 2 ? 4 : 0) + rng.Below(4);
                    if (score > bestScore) {
                        bestScore = score;
                        best = std::array<Cell, 2>{Cell{k, r, c}, twin};
                        bestSize = size;
                    }
                }
        }
        if (!best) {
            // Pairing is given up for all remaining steps; if single cells offer no candidate
            // either, the fit fails with the changes made so far left in the volume.
            if (pairing == Pairing::None) return false;
            pairing = Pairing::None;  // rather an asymmetric cell than no fit
            continue;
        }
        for (int i = 0; i < bestSize; ++i)
            v.Put((*best)[i].layer, (*best)[i].row, (*best)[i].col, adding);
    }
    return false;
}

}  // namespace levelgen
