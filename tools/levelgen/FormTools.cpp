/*
 * Supplies the building blocks for forms: angles and interpolation, cross-sections filled layer by
 * layer, and pictures turned into solids. Sections are placed by height and by offsets dz and dx
 * from the middle cell, with dz passed before dx. Pictures first become a silhouette indexed by
 * height and column, which an extruder then gives depth. The fills only add cells, so several
 * calls on one volume build a union; cells are taken out by the hollowing and window steps.
 */
#include "FormTools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

namespace levelgen {

double SinDeg(double degrees) {
    // Our own series: the library's sin may differ in the last bit between versions, and one
    // bit is enough to move a cell across a boundary.
    constexpr double kPi = 3.14159265358979323846;
    // Brings the angle into -180 to below 180, where the series converges fast: 270 gives
    // floor(1.25) = 1 and so -90.
    const double reduced = degrees - 360.0 * std::floor((degrees + 180.0) / 360.0);
    const double x = reduced * (kPi / 180.0);
    const double x2 = x * x;
    double term = x;
    double sum = x;
    // Each term comes from the one before by a factor of -x2 / (2n(2n + 1)). After 14 rounds the
    // first term left out is x^31/31!, below 1e-18 even at 180 degrees.
    for (int n = 1; n <= 14; ++n) {
        term = term * (-x2) / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

// Goes through SinDeg so that it shares the same reproducible series.
double CosDeg(double degrees) {
    return SinDeg(degrees + 90.0);
}

double Between(Rng& rng, double lo, double hi) {
    return lo + (hi - lo) * rng.Unit();
}

// Needs at least one knot, in rising order of t, and holds the end values outside their range.
// Knots (0, 1) and (0.5, 3) give 2 at t = 0.25.
double Interp(const std::vector<Knot>& knots, double t) {
    if (t <= knots.front().t) return knots.front().r;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        if (t <= knots[i].t) {
            // Here t is greater than the previous knot's t, so the divisor is not zero even where
            // two knots share a t; such a pair makes a sudden step.
            const double f = (t - knots[i - 1].t) / (knots[i].t - knots[i - 1].t);
            return knots[i - 1].r + f * (knots[i].r - knots[i - 1].r);
        }
    }
    return knots.back().r;
}

// Runs from 0 at height 0 to 1 at the top, so height 3 of 7 layers gives 0.5. A single layer gives
// 0 instead of dividing by zero.
double HeightT(int height, int layers) {
    return layers > 1 ? static_cast<double>(height) / (layers - 1) : 0.0;
}

bool InSection(Section section, int dx, int dz, double r) {
    // FillRing relies on this: when the wall is thicker than the radius, nothing is cut out and
    // the section stays solid.
    if (r < 0.0) return false;
    const int ax = std::abs(dx);
    const int az = std::abs(dz);
    // Interpolated radii can land a hair under a whole number; the margin keeps the outermost
    // cells in that case.
    constexpr double kEps = 1e-9;
    switch (section) {
        case Section::Round:
            // With r = 2 the limit is 4.3, which takes (2, 0) and (1, 1) but leaves out (2, 1).
            return ax * ax + az * az <= r * r + 0.3;
        case Section::Square:
            return std::max(ax, az) <= r + kEps;
        case Section::Diamond:
            return ax + az <= r + kEps;
        case Section::Octagon:
            // The second test cuts the corners: with r = 4 the sum may reach 6, so (4, 2) and (3,
            // 3) are in and (4, 3) is out.
            return std::max(ax, az) <= r + kEps && ax + az <= 1.5 * r + kEps;
    }
    return false;
}

void FillSection(Volume& volume, int height, Section section, double r) {
    for (int dz = -kMid; dz <= kMid; ++dz)
        for (int dx = -kMid; dx <= kMid; ++dx)
            if (InSection(section, dx, dz, r)) volume.PutAt(height, dz, dx);
}

// Takes the cells inside r but not inside r - wall. A square with r = 3 and wall 1 keeps those
// whose larger offset is exactly 3.
void FillRing(Volume& volume, int height, Section section, double r, double wall) {
    for (int dz = -kMid; dz <= kMid; ++dz)
        for (int dx = -kMid; dx <= kMid; ++dx)
            if (InSection(section, dx, dz, r) && !InSection(section, dx, dz, r - wall))
                volume.PutAt(height, dz, dx);
}

void FillProfile(Volume& volume, const std::vector<Knot>& profile, Section section, double scale) {
    for (int h = 0; h < volume.Layers(); ++h)
        FillSection(volume, h, section, Interp(profile, HeightT(h, volume.Layers())) * scale);
}

void MaybeHollow(Volume& volume, const FormContext& context, Rng& rng, double bias) {
    // With no bias the chance is 0.7 at progress 0 and 0.2 at progress 1. The clamp leaves both
    // outcomes possible whatever the bias.
    const double shellChance = std::clamp(0.7 - 0.5 * context.progress + bias, 0.05, 0.95);
    if (rng.Chance(shellChance)) {
        volume.KeepShell(1);
    } else if (rng.Chance(0.35)) {
        // At progress 1 without bias this is 0.8 * 0.35 = 0.28, and the remaining 0.52 leaves the
        // volume as built.
        volume.KeepShell(2);
    }
}

void CutAxisWindows(Volume& volume, int height) {
    for (auto [sz, sx] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
        // Walks inwards from the edge and takes the first filled cell, so a wall two cells thick
        // loses just its outer one. The walk includes the centre: a layer holding nothing else
        // ends up empty.
        for (int step = kMid; step >= 0; --step) {
            if (volume.HasAt(height, sz * step, sx * step)) {
                volume.PutAt(height, sz * step, sx * step, false);
                break;
            }
        }
    }
}

namespace {

// The source cells behind target cell i of n when a picture of `source` cells is scaled: the
// cell under its centre when enlarging, every cell it covers when shrinking, so that thin
// strokes (feet, fins) survive a smaller picture. Both keep a symmetric picture symmetric.
std::pair<int, int> SourceSpan(int i, int n, int source) {
    // Enlarging 5 cells to 9, target 4 reads source 45 / 18 = 2, the middle. Shrinking 5 to 3
    // gives the spans 0-1, 1-3 and 3-4, which overlap so that no source cell is lost.
    if (n >= source) {
        const int at = ((2 * i + 1) * source) / (2 * n);
        return {at, at + 1};
    }
    return {(i * source) / n, ((i + 1) * source + n - 1) / n};
}

}  // namespace

// The picture needs at least one row, and its rows must be as long as the first. Whatever falls
// outside the layers or columns is clipped.
Silhouette PictureSilhouette(const Picture& picture, int layers, int width, int height, int base) {
    Silhouette s(static_cast<std::size_t>(layers));
    const int pictureRows = static_cast<int>(picture.rows.size());
    const int pictureCols = static_cast<int>(picture.rows.front().size());
    // An even width cannot be centred and reaches one cell further right: width 4 covers kMid - 1
    // to kMid + 2.
    const int left = kMid - (width - 1) / 2;
    for (int j = 0; j < height; ++j) {
        // Picture rows run from the top down and heights from the bottom up, so the last row lands
        // on base.
        const int h = base + height - 1 - j;  // row j from the top
        if (h < 0 || h >= layers) continue;
        const auto [rowFrom, rowTo] = SourceSpan(j, height, pictureRows);
        for (int i = 0; i < width; ++i) {
            const int col = left + i;
            if (col < 0 || col >= kSide) continue;
            const auto [colFrom, colTo] = SourceSpan(i, width, pictureCols);
            for (int r = rowFrom; r < rowTo; ++r)
                for (int c = colFrom; c < colTo; ++c)
                    if (picture.rows[r][c] == 'X') s[h][col] = true;
        }
    }
    return s;
}

namespace {

// Gives 0 outside the silhouette, 1 on its edge and one more for each step inwards; the middle of
// a 5 by 5 square gets 3. Positions beyond the grid count as empty, so a shape touching the border
// has its edge there.
std::vector<std::array<int, kSide>> InsideDistance(const Silhouette& s) {
    const int layers = static_cast<int>(s.size());
    std::vector<std::array<int, kSide>> d(s.size());
    std::deque<std::pair<int, int>> open;
    auto filled = [&](int h, int c) {
        return h >= 0 && h < layers && c >= 0 && c < kSide && s[h][c];
    };
    for (int h = 0; h < layers; ++h)
        for (int c = 0; c < kSide; ++c) {
            d[h][c] = 0;
            if (!s[h][c]) continue;
            if (!filled(h - 1, c) || !filled(h + 1, c) || !filled(h, c - 1) || !filled(h, c + 1)) {
                d[h][c] = 1;
                open.emplace_back(h, c);
            }
        }
    while (!open.empty()) {
        auto [h, c] = open.front();
        open.pop_front();
        for (auto [nh, nc] : {std::pair{h - 1, c}, {h + 1, c}, {h, c - 1}, {h, c + 1}}) {
            // Zero inside the shape means not reached yet, so the first and shortest distance
            // stays.
            if (!filled(nh, nc) || d[nh][nc] != 0) continue;
            d[nh][nc] = d[h][c] + 1;
            open.emplace_back(nh, nc);
        }
    }
    return d;
}

// Takes first as a row index from 0 and converts it to the offset PutAt expects.
void FillDepth(Volume& volume, int h, int col, int first, int count) {
    for (int r = first; r < first + count; ++r) volume.PutAt(h, r - kMid, col - kMid);
}

}  // namespace

// Like the other extruders, reads one silhouette row per layer, so the silhouette must have at
// least as many. An odd depth is centred; depth 4 runs from kMid - 2 to kMid + 1.
void ExtrudeFlat(Volume& volume, const Silhouette& silhouette, int depth) {
    for (int h = 0; h < volume.Layers(); ++h)
        for (int c = 0; c < kSide; ++c)
            if (silhouette[h][c]) FillDepth(volume, h, c, kMid - depth / 2, depth);
}

void ExtrudePuffy(Volume& volume, const Silhouette& silhouette, int minHalf, int maxHalf) {
    const auto d = InsideDistance(silhouette);
    for (int h = 0; h < volume.Layers(); ++h)
        for (int c = 0; c < kSide; ++c) {
            if (!silhouette[h][c]) continue;
            // With minHalf 0 and maxHalf 2 the edge is 1 cell deep, the next ring 3 and everything
            // further in 5.
            const int e = std::min(maxHalf, minHalf + d[h][c] - 1);
            FillDepth(volume, h, c, kMid - e, 2 * e + 1);
        }
}

void ExtrudeFrame(Volume& volume, const Silhouette& silhouette, int depth) {
    const auto d = InsideDistance(silhouette);
    const int first = kMid - depth / 2;
    for (int h = 0; h < volume.Layers(); ++h)
        for (int c = 0; c < kSide; ++c) {
            if (!silhouette[h][c]) continue;
            // The rim runs through the full depth and closes the sides; inside it only the front
            // and back faces are filled. A hollow needs a depth of at least 3.
            if (d[h][c] == 1) {
                FillDepth(volume, h, c, first, depth);
            } else {
                FillDepth(volume, h, c, first, 1);
                FillDepth(volume, h, c, first + depth - 1, 1);
            }
        }
}

const char* ExtrudeAny(Volume& volume, const Silhouette& silhouette, const FormContext& context,
                       Rng& rng) {
    // Needs context.half of at least 1, or the ranges 1 to half and 3 to full below would be
    // reversed.
    const int full = 2 * context.half + 1;
    const double pick = rng.Unit();
    if (pick < 0.45) {
        ExtrudePuffy(volume, silhouette, rng.Range(0, 1), rng.Range(1, context.half));
        return "rounded";
    }
    if (pick < 0.85) {
        ExtrudeFlat(volume, silhouette, rng.Range(1, full));
        return "slab";
    }
    ExtrudeFrame(volume, silhouette, rng.Range(3, full));
    return "hollow plate";
}

}  // namespace levelgen
