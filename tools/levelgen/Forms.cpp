// Form builders. Index:
//   Rotational and stacked solids: Dome, Pyramid, Tower, Ring, Vessel, Figure
//   Upright pictures given depth:  Heart, Star, Cross, Animal, Letter, Numeral, GapGlyph, Crown
//   Composites:                     Bridge, Flower, Canopy, Building, Lifted
//
// Conventions: dx runs along the columns (left to right), dz along the rows (top row of the
// text first), height h from the bottom layer up. Details that would break the left-right
// mirror (a jug's handle, a nose) go along the rows instead.
#include "Forms.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace levelgen {

namespace {

// Number of columns, and of rows, in the square the form must stay in: 7 when half is 3, 9 when
// half is 4. The result is odd for any half, so the square has a middle column.
int Full(const FormContext& c) {
    return 2 * c.half + 1;
}

// A plain product, which keeps to the exactly rounded operations the builders are limited to; a
// library power function would not be bound by that.
double Sq(double x) {
    return x * x;
}

// Points on the boundary count as inside. A semi-axis of zero or less describes an empty ellipse,
// which keeps the divisions from meeting a zero and lets OnEllipse shrink small ellipses without a
// check of its own.
bool InEllipse(double u, double w, double a, double b) {
    if (a <= 0.0 || b <= 0.0) return false;
    return Sq(u / a) + Sq(w / b) <= 1.0;
}

// A band about one cell wide along an ellipse of semi-axes a and b.
bool OnEllipse(double u, double w, double a, double b) {
    // The inner ellipse is one cell smaller along both axes. If that brings either semi-axis to
    // zero or below, the inner test fails everywhere and the whole outer ellipse counts as band,
    // so a tiny ring becomes a filled spot instead of vanishing.
    return InEllipse(u, w, a, b) && !InEllipse(u, w, a - 1.0, b - 1.0);
}

// The widest odd picture width that fits, or a narrower one now and then.
int PictureWidth(const FormContext& c, Rng& rng, int natural) {
    // With half 3 and natural 9 this gives min(7, 9) = 7, and three times in ten 5; with half 4 it
    // gives 9 or 7. A natural width of 5 stays 5 and draws no random number, because the
    // comparison comes first. Callers must pass an odd natural width, as PictureSilhouette needs
    // an odd one; subtracting 2 keeps it odd.
    const int widest = std::min(Full(c), std::max(natural, 5));
    if (widest > 5 && rng.Chance(0.3)) return widest - 2;
    return widest;
}

// Thickens strokes sideways by one cell in both directions: a lone cell in column 4 becomes
// columns 3 to 5. Heights are untouched, so horizontal strokes grow longer but not thicker.
void Embolden(Silhouette& s) {
    // Neighbours are read from this copy. Reading from the silhouette being written would let a
    // cell set a moment ago count as a neighbour, and one cell would smear along the rest of its
    // row.
    const Silhouette before = s;
    for (std::size_t h = 0; h < s.size(); ++h)
        for (int col = 0; col < kSide; ++col) {
            // The column checks stop the lookup from leaving the array in the first and last
            // columns.
            const bool left = col > 0 && before[h][col - 1];
            const bool right = col + 1 < kSide && before[h][col + 1];
            s[h][col] = before[h][col] || left || right;
        }
}

// ---- Rotational and stacked solids ------------------------------------------------------

Form Dome(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    Volume v(L);
    // The full radius that the profile knots below are fractions of. It runs up to 4.5 for half 4
    // and 3.5 for half 3.
    const double R = Between(rng, 2.2, c.half + 0.5);
    const Section sec = rng.Chance(0.8) ? Section::Round : Section::Octagon;
    // 0 is the plain dome, 1 the onion, 2 the drum and 3 the igloo. The igloo shares the quarter
    // ellipse with the plain dome and is then reworked further down.
    const int style = rng.Below(4);
    if (style == 1) {
        // The radius swells from 0.72 at the bottom to the full one at about a third of the
        // height, then draws in to a near point, which gives the bulge over a narrower foot.
        FillProfile(v, {{0, 0.72}, {0.35, 1.0}, {0.62, 0.78}, {0.82, 0.42}, {1.0, 0.08}}, sec, R);
    } else if (style == 2) {
        // Straight walls at 0.8 of the radius up to t = 0.42, then a jump to the full radius by
        // 0.46, so the dome overhangs the drum like eaves.
        FillProfile(v, {{0, 0.8}, {0.42, 0.8}, {0.46, 1.0}, {0.7, 0.88}, {0.86, 0.62}, {1, 0.22}},
                    sec, R);
    } else {
        // A quarter ellipse from the full radius at the bottom to `top` of it in the top layer.
        const double top = Between(rng, 0.12, 0.4);
        // At t = 0 the root is 1 and the radius R; at t = 1 it is sqrt(top * top) = top. With top
        // 0.3, halfway up gives sqrt(1 - 0.25 * 0.91), about 0.88 of R. Since t stays within 0 and
        // 1, the value under the root never falls below top squared.
        for (int h = 0; h < L; ++h) {
            const double t = HeightT(h, L);
            FillSection(v, h, sec, R * std::sqrt(1.0 - t * t * (1.0 - top * top)));
        }
    }
    if (style == 3) {
        // The shell is taken while the dome is still whole. Adding the entrance first would change
        // which cells count as outside and which as inside.
        v.KeepShell(1);
        // The entrance is a block three columns wide and three layers high, running along the rows
        // to the edge of the square. It starts inside the dome so the two merge: R = 4.5 gives
        // 2.7, cut to row offset 2; R = 2.2 gives 1.
        const int tunnelFrom = std::max(1, static_cast<int>(R * 0.6));
        for (int dz = tunnelFrom; dz <= c.half; ++dz)
            for (int dx = -1; dx <= 1; ++dx)
                for (int h = 0; h <= 2; ++h) v.PutAt(h, dz, dx);
        // Carves the passage through the block just added, so it has to follow it. One column and
        // two layers go, leaving the side walls at dx = -1 and 1 and the roof at height 2.
        // Starting at dz = 1 opens the way into the hollow inside.
        for (int dz = 1; dz <= c.half; ++dz)
            for (int h = 0; h <= 1; ++h) v.PutAt(h, dz, 0, false);
        return {v, "igloo"};
    }
    MaybeHollow(v, c, rng);
    if (rng.Chance(0.35)) CutAxisWindows(v, L / 2);
    // Three names are enough for four styles, because the igloo has already returned.
    static constexpr const char* kNames[] = {"dome", "onion dome", "domed drum"};
    return {v, kNames[style]};
}

Form Pyramid(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    Volume v(L);
    // Square is listed twice and so comes up two times in five; the other sections come up once in
    // five.
    static constexpr Section kSections[] = {Section::Square, Section::Square, Section::Diamond,
                                            Section::Round, Section::Octagon};
    const Section sec = rng.Pick(kSections);
    // Only the round section gets a fractional extra. The others start from the whole half width,
    // which the stepped style relies on for clean steps.
    double R0 = c.half + (sec == Section::Round ? Between(rng, 0.0, 0.5) : 0.0);
    if (rng.Chance(0.25)) R0 -= 1.0;
    const int style = rng.Below(4);
    // Radius of the top layer, used by the plain pyramid alone. A radius of 0 still leaves the
    // centre cell, so the tip is one cell or a small section of radius 1.
    const double top = rng.Chance(0.5) ? 0.0 : 1.0;
    // Number of layers in the one-cell foot of the inverted pyramid: 2 for 9 layers.
    const int stem = 1 + L / 6;
    for (int h = 0; h < L; ++h) {
        const double t = HeightT(h, L);
        double r = 0.0;
        switch (style) {
            case 0:
                r = R0 - (R0 - top) * t;
                break;
            case 1: {
                // Rounding the step height up makes the steps last to the top without the radius
                // going negative. For R0 = 4 and 9 layers there are 5 steps of height (9 + 4) / 5
                // = 2, so the radii run 4, 4, 3, 3, 2, 2, 1, 1, 0. The integer division of h is
                // what makes the treads flat.
                const int steps = static_cast<int>(R0) + 1;
                const int stepHeight = std::max(1, (L + steps - 1) / steps);
                r = std::floor(R0) - h / stepHeight;
                break;
            }
            case 2:
                // Above the stem the radius grows evenly from 1 to R0 in the top layer. With 9
                // layers and a stem of 2 the divisor is 6, so height 2 gives 1 and height 8 gives
                // R0. The max keeps the divisor from reaching zero in very low stacks.
                r = h < stem ? 0.0 : 1.0 + (R0 - 1.0) * (h - stem) / std::max(1, L - 1 - stem);
                break;
            default:
                // Zero at both ends and R0 halfway up. At t = 0.25 the inner term is 0.5, so the
                // radius is half of R0.
                r = R0 * (1.0 - std::abs(2.0 * t - 1.0));
                break;
        }
        FillSection(v, h, sec, std::max(r, 0.0));
    }
    MaybeHollow(v, c, rng, style == 2 ? -0.2 : 0.0);
    static constexpr const char* kNames[] = {"pyramid", "stepped pyramid", "inverted pyramid",
                                             "double pyramid"};
    return {v, kNames[style]};
}

Form Tower(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    Volume v(L);
    static constexpr Section kSections[] = {Section::Round, Section::Round, Section::Square,
                                            Section::Octagon};
    const Section sec = rng.Pick(kSections);
    const double rt = Between(rng, 1.4, c.half + 0.4);
    // The chance of an open shaft falls from 0.65 at the start of a set to 0.25 at its end, so
    // later towers are more often solid.
    const bool hollow = rng.Chance(0.65 - 0.4 * c.progress);
    const bool plinth = rng.Chance(0.4);
    const int roof = rng.Below(4);
    // Last height of the shaft; the roof fills the heights above it. Battlements (roof 0) take no
    // layers of their own but rework the top layer of the shaft.
    int bodyTop = L - 1;
    // The cone takes two to four layers. The lower bound must not exceed the upper one, which
    // needs at least 5 layers.
    if (roof == 1) bodyTop = L - 1 - rng.Range(2, std::min(4, L - 3));
    if (roof == 2) bodyTop = L - 3;
    if (roof == 3) bodyTop = L - 1 - rng.Range(1, 2);
    for (int h = 0; h <= bodyTop; ++h) {
        // The plinth is one cell wider than the shaft but held to half + 0.4, so a shaft that is
        // already wide gets little or no plinth.
        const double r = (plinth && h == 0) ? std::min(rt + 1.0, c.half + 0.4) : rt;
        // The bottom layer stays solid as a floor. Under a spire the top layer of the shaft is
        // solid too, because the spire's single centre cells would otherwise stand over the open
        // shaft.
        if (hollow && h > 0 && !(roof == 2 && h == bodyTop)) {
            FillRing(v, h, sec, r, 1.0);
        } else {
            FillSection(v, h, sec, r);
        }
    }
    const char* top = "";
    switch (roof) {
        case 0:
            // Crenellations: every other cell of the top ring.
            for (int dz = -kMid; dz <= kMid; ++dz)
                for (int dx = -kMid; dx <= kMid; ++dx) {
                    // The same ring that FillRing with a wall of 1 describes: inside radius rt but
                    // not inside rt - 1.
                    const bool wall = InSection(sec, dx, dz, rt) && !InSection(sec, dx, dz, rt - 1);
                    // The result is written even when it is false. That is what removes the gaps
                    // between the teeth and the inside of the top layer, which the shaft loop has
                    // already filled. Taking absolute values keeps the teeth mirrored.
                    v.PutAt(L - 1, dz, dx, wall && (std::abs(dx) + std::abs(dz)) % 2 == 0);
                }
            top = "battlements";
            break;
        case 1: {
            const int layers = L - 1 - bodyTop;
            // The lowest roof layer juts out up to one cell past the shaft, and the layers then
            // shrink in equal steps. Eaves of 3 over three layers give radii 3, 2 and 1; the last
            // layer does not reach 0.
            const double eaves = std::min(rt + 1.0, c.half + 0.4);
            for (int i = 0; i < layers; ++i)
                FillSection(v, bodyTop + 1 + i, sec,
                            eaves * (1.0 - static_cast<double>(i) / layers));
            top = "pointed roof";
            break;
        }
        case 2: {
            v.PutAt(L - 2, 0, 0);
            v.PutAt(L - 1, 0, 0);
            // Four small pinnacles on the diagonals. The factor 0.7 is just under one over the
            // square root of two, so the offset (k, k) stays within the radius: rt = 3 gives k =
            // 2, at a distance of about 2.83. When k is 0 they would fall on the spire itself and
            // are left out.
            const int k = static_cast<int>(rt * 0.7);
            if (k >= 1)
                for (int sz : {-k, k})
                    for (int sx : {-k, k}) v.PutAt(L - 2, sz, sx);
            top = "spire";
            break;
        }
        default: {
            // A rounded cap that follows a circle. The 0.6 in the divisor keeps the fraction below
            // 1, so the top layer has some width left. Two layers give about 0.92 and 0.64 of rt.
            const int layers = L - 1 - bodyTop;
            for (int i = 0; i < layers; ++i)
                FillSection(v, bodyTop + 1 + i, sec,
                            rt * std::sqrt(1.0 - Sq((i + 1.0) / (layers + 0.6))));
            top = "cap";
            break;
        }
    }
    // Openings on every third height from 2 up, stopping below the top layer of the shaft so that
    // the roof keeps an unbroken layer under it.
    if (rng.Chance(0.5))
        for (int h = 2; h < bodyTop; h += 3) CutAxisWindows(v, h);
    if (!hollow) MaybeHollow(v, c, rng, -0.2);
    return {v, std::string(hollow ? "hollow tower with " : "tower with ") + top};
}

Form Ring(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    const int H = c.half;
    Volume v(L);
    const int style = rng.Below(5);
    switch (style) {
        case 0: {
            // The foot disc; the rings above start from their own radius r0, drawn separately.
            FillSection(v, 0, Section::Round, H - Between(rng, 0.0, 0.6));
            const double r0 = H - Between(rng, 0.2, 0.9);
            const bool spacers = rng.Chance(0.6);
            const double wall = Between(rng, 1.0, 2.0);
            const double ball = rng.Chance(0.5) ? 1.0 : 1.5;
            // The centre cell is set in each of these layers, which makes the pole that holds the
            // rings. With spacers, even heights hold nothing but the pole, so the rings stand
            // apart.
            for (int h = 1; h < L; ++h) {
                v.PutAt(h, 0, 0);
                if (h == L - 1) {
                    FillSection(v, h, Section::Round, ball);
                } else if (!(spacers && h % 2 == 0)) {
                    // Rings shrink towards the top: with r0 = 3.5 and 9 layers, height 1 gives
                    // about 3.24 and height 7 about 1.66. The floor of 1.4 keeps the upper rings
                    // wider than the pole they sit on.
                    const double r = std::max(1.4, r0 * (1.0 - 0.6 * HeightT(h, L)));
                    FillRing(v, h, Section::Round, r, wall);
                }
            }
            return {v, "stacking rings"};
        }
        case 1: {
            // Three rings standing in the three planes, on a small stand.
            const double hc = L / 2.0;
            const double ay = (L - 2) / 2.0 + 0.45;
            const double ax = H + 0.45;
            // 0 draws the upright rings one cell thick, 1 draws them three cells thick.
            const int thick = rng.Chance(0.5) ? 1 : 0;
            for (int h = 1; h < L; ++h)
                for (int u = -kMid; u <= kMid; ++u) {
                    // One ellipse serves both upright rings. Swapping the row and column arguments
                    // turns the ring along the columns into the one along the rows.
                    if (!OnEllipse(u, h - hc, ax, ay)) continue;
                    for (int k = -thick; k <= thick; ++k) {
                        v.PutAt(h, k, u);
                        v.PutAt(h, u, k);
                    }
                }
            // The level ring needs a whole height, so with an odd number of layers the half is
            // dropped: 4.5 becomes 4.
            FillRing(v, static_cast<int>(hc), Section::Round, H + 0.3, 1.0);
            FillSection(v, 0, Section::Round, rng.Chance(0.5) ? 1.0 : 1.5);
            if (rng.Chance(0.5)) FillSection(v, static_cast<int>(hc), Section::Round, 1.0);
            return {v, "armillary sphere"};
        }
        case 2: {
            const double r1 = H + 0.4;
            // The narrower radius for odd heights. Alternating it with r1 on even heights gives
            // the ribs.
            const double r2 = r1 - Between(rng, 1.0, 1.6);
            const double wall = rng.Chance(0.6) ? 1.0 : 2.0;
            FillSection(v, 0, Section::Round, r1 - 0.5);
            for (int h = 1; h < L; ++h) FillRing(v, h, Section::Round, h % 2 ? r2 : r1, wall);
            return {v, "ribbed barrel"};
        }
        case 3: {
            const double hc = (L - 1) / 2.0;
            const double ay = (L - 1) / 2.0 + 0.45;
            const double ax = H + 0.45;
            // With an even number of layers the centre falls between two heights, and this picks
            // the upper one, so there is still exactly one level spoke: 8 layers give hc = 3.5 and
            // row 4.
            const int hubRow = static_cast<int>(std::floor(hc + 0.5));
            const bool diagonals = rng.Chance(0.4);
            Silhouette s = SilhouetteOf(L, [&](int dx, int h) {
                if (!InEllipse(dx, h - hc, ax, ay)) return false;
                if (OnEllipse(dx, h - hc, ax, ay)) return true;
                if (dx == 0 || h == hubRow) return true;
                // The spokes follow the diagonals of the box around the wheel, where |dx| * ay
                // equals |h - hc| * ax. Dividing by ax shows the tolerance to be half a layer up
                // or down, so the spokes suit wheels that are not circular.
                if (diagonals && std::abs(std::abs(dx) * ay - std::abs(h - hc) * ax) < 0.5 * ax)
                    return true;
                // The hub. With a centre on a whole height, 1.3 takes in the centre and its four
                // neighbours. With the centre between two heights, offsets of 1 and 0.5 give 1.25,
                // which takes in three columns on both of them.
                return Sq(dx) + Sq(h - hc) <= 1.3;
            });
            if (rng.Chance(0.5)) {
                ExtrudeFlat(v, s, rng.Range(1, 3));
            } else {
                ExtrudePuffy(v, s, 0, 1);
            }
            return {v, "wheel"};
        }
        default: {
            const double rt = H + 0.4 - Between(rng, 0.0, 1.0);
            // The bottom layer has a wall twice as thick as the rest and serves as the band of the
            // crown. The loop stops short of the top layer, which is left empty for the teeth.
            for (int h = 0; h < L - 1; ++h) FillRing(v, h, Section::Round, rt, h == 0 ? 2.0 : 1.0);
            for (int dz = -kMid; dz <= kMid; ++dz)
                for (int dx = -kMid; dx <= kMid; ++dx) {
                    const bool wall = InSection(Section::Round, dx, dz, rt) &&
                                      !InSection(Section::Round, dx, dz, rt - 1.0);
                    // Here the teeth are simply added, as the top layer holds nothing yet; Tower
                    // has to clear its top layer at the same step.
                    if (wall && (std::abs(dx) + std::abs(dz)) % 2 == 0) v.PutAt(L - 1, dz, dx);
                }
            CutAxisWindows(v, L / 2);
            return {v, "crown ring"};
        }
    }
}

// The outline of one kind of vessel. Heights in the knots run from 0 at the bottom to 1 at the
// top, and the radii are fractions of the scale that Vessel picks, with nothing above 1.
struct VesselProfile {
    const char* name;
    std::vector<Knot> knots;
    int handles;  // 0 none, 1 one handle at the back (along the rows), 2 a pair at the sides
};

// Built once, on the first call, and kept for the life of the program, so the reference Vessel
// holds into it stays valid. Entries are picked by index: adding, removing or reordering them
// changes which vessel a given random sequence yields.
const std::vector<VesselProfile>& VesselProfiles() {
    static const std::vector<VesselProfile> profiles{
        {"vase", {{0, 0.55}, {0.3, 0.95}, {0.62, 0.72}, {0.82, 0.38}, {1, 0.62}}, 0},
        {"urn",
         {{0, 0.6}, {0.12, 0.38}, {0.25, 0.75}, {0.55, 1.0}, {0.8, 0.78}, {0.92, 0.55}, {1, 0.7}},
         2},
        {"bowl on a foot", {{0, 0.55}, {0.2, 0.25}, {0.35, 0.55}, {0.65, 0.9}, {1, 1.0}}, 0},
        {"goblet", {{0, 0.7}, {0.12, 0.2}, {0.5, 0.2}, {0.58, 0.62}, {0.8, 0.9}, {1, 1.0}}, 0},
        {"bottle", {{0, 0.8}, {0.55, 0.85}, {0.7, 0.5}, {0.82, 0.3}, {1, 0.32}}, 0},
        {"jug", {{0, 0.7}, {0.5, 0.9}, {0.85, 0.7}, {1, 0.75}}, 1},
        {"amphora", {{0, 0.3}, {0.15, 0.55}, {0.5, 0.95}, {0.8, 0.55}, {0.9, 0.35}, {1, 0.5}}, 2},
        {"flower pot", {{0, 0.72}, {1, 1.0}}, 0},
    };
    return profiles;
}

Form Vessel(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    const auto& profiles = VesselProfiles();
    const VesselProfile& p = profiles[rng.Below(static_cast<int>(profiles.size()))];
    // A vessel with a pair of handles is made one cell slimmer on both sides to leave room for
    // them: for half 4 the largest scale is 3.45 instead of 4.45.
    const double scale = (p.handles == 2 ? c.half - 0.55 : c.half + 0.45) * Between(rng, 0.65, 1.0);
    const Section sec = rng.Chance(0.85) ? Section::Round : Section::Octagon;
    Volume v(L);
    FillProfile(v, p.knots, sec, scale);
    // The chance of an open top falls from 0.75 at the start of a set to 0.45 at its end.
    const bool open = rng.Chance(0.75 - 0.3 * c.progress);
    if (open) {
        const double wall = rng.Chance(0.75) ? 1.0 : 1.6;
        // Starts at height 1 so the bottom layer remains as a floor, and runs to the top so the
        // mouth is open.
        for (int h = 1; h < L; ++h) {
            // Must use the same profile and scale as the fill above, or the wall would not be
            // even. Where the result is below 0.5 nothing is removed, so thin parts stay solid:
            // the goblet's stem at scale 4.45 has radius 0.89, which less a wall of 1 is negative.
            const double r = Interp(p.knots, HeightT(h, L)) * scale - wall;
            for (int dz = -kMid; dz <= kMid; ++dz)
                for (int dx = -kMid; dx <= kMid; ++dx)
                    if (r >= 0.5 && InSection(sec, dx, dz, r)) v.PutAt(h, dz, dx, false);
        }
    } else {
        MaybeHollow(v, c, rng);
    }
    if (p.handles > 0) {
        // A handle is a C: a column one cell out from the widest part, joined at both ends.
        const int h1 = std::max(1, L / 3);
        const int h2 = std::max(h1 + 1, L - 2);
        // Distance from the centre to the farthest filled cell along one direction at height h. It
        // looks at all distances rather than stopping at the first gap, because an opened vessel
        // is empty in the middle. An empty ray and one with just the centre cell both give 0.
        auto edge = [&](int h, int sz, int sx) {
            int e = 0;
            for (int k = 0; k <= kMid; ++k)
                if (v.HasAt(h, sz * k, sx * k)) e = k;
            return e;
        };
        const bool sides = p.handles == 2;
        const int sz = sides ? 0 : 1;
        const int sx = sides ? 1 : 0;
        int out = 0;
        // The widest part is looked for only between h1 and h2, the heights the handle spans.
        // Capping the distance at half keeps the handle within the square.
        for (int h = h1; h <= h2; ++h) out = std::max(out, edge(h, sz, sx) + 1);
        out = std::min(out, c.half);
        for (int mirror : {1, -1}) {
            // The mirror factor applies to the columns alone. A handle along the rows has sx = 0,
            // so a second pass would write the same cells again.
            if (!sides && mirror < 0) break;
            for (int h = h1; h <= h2; ++h) v.PutAt(h, sz * out, sx * out * mirror);
            for (int h : {h1, h2})
                for (int k = edge(h, sz, sx) + 1; k < out; ++k) v.PutAt(h, sz * k, sx * k * mirror);
        }
    }
    return {v, std::string(open ? "open " : "closed ") + p.name};
}

Form Figure(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    const int H = c.half;
    const double scale = H + 0.45;
    Volume v(L);
    const int style = rng.Below(9);
    switch (style) {
        case 0: {
            // Three balls, each about 0.7 of the one below, stacked to fill the height.
            const double r1 = H + 0.3;
            // The three balls are sized in cells and then squeezed to fit the layers. For half 4
            // the radii are 4.3, 3.1 and 2.15, about 19.1 cells in total, so with 9 layers sy is
            // about 0.47 layers per cell.
            const double radii[] = {r1, r1 * 0.72, r1 * 0.5};
            const double total = 2.0 * (radii[0] + radii[1] + radii[2]);
            const double sy = L / total;  // layers per horizontal cell
            double base = 0.0;
            for (double r : radii) {
                // The running base is measured in layers from the underside of the bottom layer,
                // while h names the middle of a layer. The 0.5 converts between the two.
                const double centre = base + r * sy - 0.5;
                for (int h = 0; h < L; ++h) {
                    const double w = (h - centre) / sy;
                    // Skips layers this ball does not reach, which also keeps the value under the
                    // root from going negative.
                    if (std::abs(w) > r) continue;
                    FillSection(v, h, Section::Round, std::sqrt(r * r - w * w));
                }
                base += 2.0 * r * sy;
            }
            // Height of the middle of the head, counted down from the top: for half 4 and 9 layers
            // the head radius is about 1.01 layers, so this is 7. The nose is one cell on the row
            // side, just past the head: 2.15 + 1 is cut to 3.
            const int head = L - 1 - static_cast<int>(radii[2] * sy);
            if (rng.Chance(0.6)) v.PutAt(head, -static_cast<int>(radii[2] + 1.0), 0);
            MaybeHollow(v, c, rng);
            return {v, "snowman"};
        }
        case 1: {
            const double plate = rng.Chance(0.5) ? H + 0.4 : H;
            const Section sec = rng.Chance(0.5) ? Section::Round : Section::Square;
            FillSection(v, 0, sec, plate);
            FillSection(v, L - 1, sec, plate);
            for (int h = 1; h < L - 1; ++h) {
                // Runs from 0 to 1 over the layers between the plates. The radius is greatest next
                // to both plates, 2.6 for half 4, and falls to 0.2 at the waist, where only the
                // centre cell is left.
                const double t = static_cast<double>(h - 1) / std::max(1, L - 3);
                FillSection(v, h, Section::Round, 0.2 + (H - 1.6) * std::abs(2.0 * t - 1.0));
            }
            // Four corner posts between the plates, one cell in from the edge of the square.
            if (rng.Chance(0.7))
                for (int h = 1; h < L - 1; ++h)
                    for (int sz : {-(H - 1), H - 1})
                        for (int sx : {-(H - 1), H - 1}) v.PutAt(h, sz, sx);
            MaybeHollow(v, c, rng, -0.2);
            return {v, "hourglass"};
        }
        case 2:
            // A thin peg at the bottom, the widest part just above the middle, and a narrow handle
            // from t = 0.78 up.
            FillProfile(v,
                        {{0, 0.0}, {0.15, 0.35}, {0.55, 1.0}, {0.7, 0.65}, {0.78, 0.2}, {1, 0.2}},
                        Section::Round, scale);
            MaybeHollow(v, c, rng);
            return {v, "spinning top"};
        case 3:
            FillProfile(v,
                        {{0, 1.0},
                         {0.1, 0.95},
                         {0.18, 0.6},
                         {0.5, 0.35},
                         {0.58, 0.62},
                         {0.64, 0.3},
                         {0.72, 0.55},
                         {0.86, 0.62},
                         {1, 0.3}},
                        Section::Round, scale);
            MaybeHollow(v, c, rng);
            return {v, "pawn"};
        case 4: {
            // The last two knots have the same radius, which gives the head straight sides. The
            // battlements below are cut to match it.
            const std::vector<Knot> rook{{0, 1},      {0.12, 0.85}, {0.2, 0.6},
                                         {0.78, 0.6}, {0.85, 0.9},  {1, 0.9}};
            FillProfile(v, rook, Section::Round, scale);
            MaybeHollow(v, c, rng);
            // Must equal the last knot's radius times the scale, so that the rim test picks out
            // the edge of the top layer as filled. As in Tower, writing false clears the gaps and
            // the middle. This follows the hollowing so that the teeth do not affect it.
            const double rt = 0.9 * scale;
            for (int dz = -kMid; dz <= kMid; ++dz)
                for (int dx = -kMid; dx <= kMid; ++dx) {
                    const bool rim = InSection(Section::Round, dx, dz, rt) &&
                                     !InSection(Section::Round, dx, dz, rt - 1.0);
                    v.PutAt(L - 1, dz, dx, rim && (std::abs(dx) + std::abs(dz)) % 2 == 0);
                }
            return {v, "rook"};
        }
        case 5: {
            FillProfile(v,
                        {{0, 1.0}, {0.12, 0.95}, {0.4, 0.7}, {0.75, 0.6}, {0.88, 0.45}, {1, 0.15}},
                        Section::Round, scale);
            // Leaves a wall one cell thick. The bottom layer is still closed afterwards and is
            // opened separately.
            v.KeepShell(1);
            // Open mouth: only the rim of the bottom layer, and a clapper inside.
            FillSection(v, 0, Section::Round, 0.0);
            for (int dz = -kMid; dz <= kMid; ++dz)
                for (int dx = -kMid; dx <= kMid; ++dx)
                    if (InSection(Section::Round, dx, dz, scale - 1.0)) v.PutAt(0, dz, dx, false);
            // The clapper goes in last, because opening the bottom layer clears its centre cell.
            v.PutAt(1, 0, 0);
            v.PutAt(0, 0, 0);
            return {v, "bell"};
        }
        case 6: {
            FillProfile(v, {{0, 0.3}, {0.08, 0.45}, {0.7, 0.45}, {0.85, 0.3}, {1, 0.0}},
                        Section::Round, scale);
            // Fins cover about the lower third: 9 layers give 315 / 100 = 3, so heights 0 to 3.
            // They reach the edge of the square on all four axes except in their top layer, which
            // is one cell shorter and gives them a slanted look.
            const int finTop = std::max(1, L * 35 / 100);
            for (int h = 0; h <= finTop; ++h)
                for (int k = 1; k <= H - (h == finTop ? 1 : 0); ++k)
                    for (auto [sz, sx] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}})
                        v.PutAt(h, sz * k, sx * k);
            MaybeHollow(v, c, rng);
            return {v, "rocket"};
        }
        case 7: {
            const double rb = Between(rng, 0.7, 0.85) * scale;
            // The shaft takes all but three layers. Passing L - 3 to HeightT treats it as a stack
            // of its own, so its top layer comes out at exactly half the scale whatever the number
            // of layers.
            for (int h = 0; h < L - 3; ++h) {
                const double r = rb - (rb - 0.5 * scale) * HeightT(h, L - 3);
                FillSection(v, h, Section::Round, r);
            }
            // From here up: a gallery wider than the top of the shaft, a ring for the lamp room,
            // and a small roof.
            FillSection(v, L - 3, Section::Round, 0.75 * scale);
            FillRing(v, L - 2, Section::Round, 0.45 * scale, 1.0);
            FillSection(v, L - 1, Section::Round, 0.3 * scale);
            MaybeHollow(v, c, rng);
            return {v, "lighthouse"};
        }
        default: {
            FillSection(v, 0, Section::Round, Between(rng, 1.0, 2.0));
            for (int h = 1; h < L - 3; ++h) v.PutAt(h, 0, 0);
            // The shade is three rings that narrow upwards. The drop is drawn afresh for each: the
            // second ring is 0.5 to 0.9 smaller than the first and the third 1.0 to 1.8, so the
            // order of sizes holds for any draw. The first draw is multiplied by 0 but still
            // advances the generator.
            for (int i = 0; i < 3; ++i) {
                const double r = H + 0.4 - i * Between(rng, 0.5, 0.9);
                FillRing(v, L - 3 + i, Section::Round, r, 1.0);
            }
            // Carries the pole one layer up into the lowest ring of the shade.
            v.PutAt(L - 3, 0, 0);
            return {v, "lamp"};
        }
    }
}

// ---- Upright pictures given depth -----------------------------------------------------------

bool InHeart(double x, double y) {
    // The curve (x² + y² - 1)³ = x²y³, with the lobes towards positive y. The notch shows at y =
    // 1.1: at x = 0 the left side is 0.009 and the right 0, so the point is outside, while at x =
    // 0.5 they are 0.097 and 0.333, so it is inside. The point of the heart is at y = -1.
    const double a = x * x + y * y - 1.0;
    return a * a * a - x * x * y * y * y <= 0.0;
}

bool InStar(double x, double y, int points, double inner) {
    // Crossing-number test on the star polygon, first point straight up.
    const int n = 2 * points;
    // Flips once for each edge crossed by a ray from the point towards larger x. An odd number of
    // crossings leaves it true.
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        // Even corners are the tips at radius 1 and odd ones the notches at the inner radius.
        // Neighbouring corners are 180 / points degrees apart: for five points 90, 126, 162 and so
        // on.
        const double ri = i % 2 ? inner : 1.0;
        const double rj = j % 2 ? inner : 1.0;
        const double ai = 90.0 + 180.0 * i / points;
        const double aj = 90.0 + 180.0 * j / points;
        const double xi = ri * CosDeg(ai), yi = ri * SinDeg(ai);
        const double xj = rj * CosDeg(aj), yj = rj * SinDeg(aj);
        // Comparing both ends with the same strict sign counts a corner shared by two edges
        // correctly and rules out level edges, so the division by yj - yi never meets a zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

Form Heart(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    Volume v(L);
    const int style = rng.Below(4);
    // Cells per unit of the heart curve, whose half width is a little under 1.15 units. At a
    // factor of 1 the lobes reach half + 0.5 cells, about 3.9 cells per unit for half 4.
    const double s = (c.half + 0.5) / 1.15 * Between(rng, 0.7, 1.04);
    if (style <= 1) {
        // The middles of the layers are spread over y from -1.02 to 1.28, a little more than the
        // heart's own height. With 9 layers the bottom one samples about -0.89 and the top one
        // 1.15, so both the point and the lobes leave cells in the end layers.
        Silhouette sil = SilhouetteOf(
            L, [&](int dx, int h) { return InHeart(dx / s, -1.02 + (h + 0.5) / L * 2.3); });
        if (style == 0) {
            ExtrudePuffy(v, sil, rng.Range(0, 1), rng.Range(1, c.half));
            return {v, "rounded heart"};
        }
        const std::string how = ExtrudeAny(v, sil, c, rng);
        return {v, how + " heart"};
    }
    // Draws a heart lying flat in one layer at k times the full size. The sign of dz is turned
    // because rows count downwards while the curve's y counts up, and 0.12 shifts the heart to the
    // middle of the layer, as it reaches from -1 to about 1.24. The scale k must be above zero.
    auto layerHeart = [&](int h, double k) {
        for (int dz = -kMid; dz <= kMid; ++dz)
            for (int dx = -kMid; dx <= kMid; ++dx)
                if (InHeart(dx / (s * k), -dz / (s * k) + 0.12)) v.PutAt(h, dz, dx);
    };
    if (style == 2) {
        const int tiers = rng.Chance(0.5) ? 2 : 3;
        for (int h = 0; h < L; ++h) {
            // Integer division splits the height into tiers. With 9 layers and 3 tiers, heights 0
            // to 2, 3 to 5 and 6 to 8 get scales 1, 0.72 and 0.44.
            const int tier = h * tiers / L;
            layerHeart(h, 1.0 - 0.28 * tier);
        }
        MaybeHollow(v, c, rng);
        return {v, "heart cake"};
    }
    // Scale 0.45 in the bottom and top layers and 1 halfway up, rounded in between: at t = 0.25 it
    // is 0.45 + 0.55 * 0.75, about 0.86.
    for (int h = 0; h < L; ++h) layerHeart(h, 0.45 + 0.55 * (1.0 - Sq(2.0 * HeightT(h, L) - 1.0)));
    MaybeHollow(v, c, rng, 0.2);
    return {v, "heart cushion"};
}

Form Star(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    Volume v(L);
    const int style = rng.Below(4);
    if (style <= 1) {
        const double inner = Between(rng, 0.38, 0.5);
        // A five-pointed star with a tip straight up is about 0.95 wide to each side, so this
        // scale puts its side tips at half + 0.5 cells.
        const double sx = (c.half + 0.5) / 0.95;
        Silhouette sil = SilhouetteOf(L, [&](int dx, int h) {
            // Rows from just inside the feet to just below the top point, so both ends
            // hold cells.
            return InStar(dx / sx, -0.5 + 1.25 * HeightT(h, L), 5, inner);
        });
        if (style == 0) {
            ExtrudePuffy(v, sil, rng.Range(0, 1), rng.Range(1, c.half));
            return {v, "rounded star"};
        }
        const std::string how = ExtrudeAny(v, sil, c, rng);
        return {v, how + " star"};
    }
    static constexpr int kPoints[] = {4, 5, 6, 8};
    const int points = rng.Pick(kPoints);
    const double inner = Between(rng, 0.35, 0.55);
    const double R = c.half + 0.5;
    for (int h = 0; h < L; ++h) {
        const double t = HeightT(h, L);
        // Drawn once per layer, so the tower's outline varies a little from layer to layer. The
        // gem does not use the value, but the draw still advances the generator.
        const double shrink = Between(rng, 0.0, 0.3);
        // The gem is 0.3 of full size at both ends and full size halfway up. The tower starts at
        // full size and narrows, faster for five points than for even counts. With four points and
        // a shrink of 0.2, halfway up gives 1 - 0.55 * 0.5 = 0.725.
        const double k = style == 2 ? 0.3 + 0.7 * (1.0 - std::abs(2.0 * t - 1.0))
                                    : 1.0 - (0.35 + shrink + 0.4 * (points % 2)) * t;
        // The centre cell is set without the star test, so no layer is left empty and the layers
        // stay joined through the middle.
        for (int dz = -kMid; dz <= kMid; ++dz)
            for (int dx = -kMid; dx <= kMid; ++dx)
                if ((dx == 0 && dz == 0) || InStar(dx / (R * k), -dz / (R * k), points, inner))
                    v.PutAt(h, dz, dx);
    }
    MaybeHollow(v, c, rng);
    return {v, std::string(style == 2 ? "star gem, " : "star tower, ") + std::to_string(points) +
                   " points"};
}

Form Cross(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    const int H = c.half;
    Volume v(L);
    const int style = rng.Below(5);
    const int w = rng.Below(2);  // arm half width: 1 or 3 cells wide
    switch (style) {
        case 0: {
            // 0 keeps the arms at full length, 1 shortens them from H at the bottom to 1 at the
            // top, and 2 makes them longest halfway up and 1 long at both ends.
            const int taper = rng.Below(3);
            for (int h = 0; h < L; ++h) {
                const double t = HeightT(h, L);
                const double len = taper == 0   ? H
                                   : taper == 1 ? H - (H - 1) * t
                                                : 1.0 + (H - 1) * (1.0 - std::abs(2.0 * t - 1.0));
                for (int dz = -kMid; dz <= kMid; ++dz)
                    for (int dx = -kMid; dx <= kMid; ++dx) {
                        // The small margin covers rounding: a length meant to be a whole number
                        // may come out just below it, and the end cell of the arm would then be
                        // lost.
                        const bool armX = std::abs(dz) <= w && std::abs(dx) <= len + 1e-9;
                        const bool armZ = std::abs(dx) <= w && std::abs(dz) <= len + 1e-9;
                        if (armX || armZ) v.PutAt(h, dz, dx);
                    }
            }
            MaybeHollow(v, c, rng);
            return {v, "cross pillar"};
        }
        case 1: {
            // Middle height for the level arms, which are 2 * w + 1 layers thick, as wide as they
            // are high. The upright arm runs the full height.
            const int mid = L / 2;
            for (int h = 0; h < L; ++h)
                for (int dz = -w; dz <= w; ++dz)
                    for (int dx = -w; dx <= w; ++dx) v.PutAt(h, dz, dx);
            for (int h = mid - w; h <= mid + w; ++h)
                for (int k = -H; k <= H; ++k)
                    for (int j = -w; j <= w; ++j) {
                        v.PutAt(h, j, k);
                        v.PutAt(h, k, j);
                    }
            // Knobs are three cells across and go on one-cell arms alone, since arms three cells
            // wide would hide them. The chance is not drawn for wide arms.
            if (w == 0 && rng.Chance(0.7)) {
                // Knobs on the six ends.
                for (int h = mid - 1; h <= mid + 1; ++h)
                    for (int j = -1; j <= 1; ++j)
                        for (int e : {-H, H}) {
                            v.PutAt(h, j, e);
                            v.PutAt(h, e, j);
                        }
                // The ends of the upright arm get their knobs here; the loop above covers the four
                // level ends.
                FillSection(v, 0, Section::Square, 1.0);
                FillSection(v, L - 1, Section::Square, 1.0);
            }
            return {v, "three-way cross"};
        }
        case 2: {
            const int steps = rng.Range(0, 2);
            // The crossbar starts a little above the middle: 9 layers give 5.58, cut to 5. The cap
            // of L - 2 keeps its lower edge below the top layer.
            const int bar = std::min(L - 2, static_cast<int>(L * 0.62));
            const int barThick = rng.Range(1, 2);
            const int reach = H - rng.Below(2);
            Silhouette sil = SilhouetteOf(L, [&](int dx, int h) {
                // The picture is left empty where the steps go. They are wider than the cross is
                // deep and are filled after the extrusion as full squares: two steps with H = 4
                // have half widths 3 and 2.
                if (h < steps) return false;
                if (std::abs(dx) <= w) return true;
                return h >= bar && h < bar + barThick && std::abs(dx) <= reach;
            });
            ExtrudeFlat(v, sil, rng.Range(1, 3));
            for (int h = 0; h < steps; ++h) FillSection(v, h, Section::Square, H - 1 - h);
            return {v, steps > 0 ? "cross on steps" : "standing cross"};
        }
        case 3: {
            const int taper = rng.Below(2);
            for (int h = 0; h < L; ++h) {
                // The length limits the larger of the two offsets, so the arms end on a square.
                // Cells whose offsets differ in size by at most w belong to the diagonals; w = 1
                // also takes in the cells beside them, which joins steps that would otherwise meet
                // at corners.
                const double len = taper ? H - (H - 1) * HeightT(h, L) : H;
                for (int dz = -kMid; dz <= kMid; ++dz)
                    for (int dx = -kMid; dx <= kMid; ++dx)
                        if (std::abs(std::abs(dx) - std::abs(dz)) <= w &&
                            std::max(std::abs(dx), std::abs(dz)) <= len + 1e-9)
                            v.PutAt(h, dz, dx);
            }
            MaybeHollow(v, c, rng);
            return {v, "diagonal cross"};
        }
        default: {
            // For an even number of layers this is the lower of the two middle heights. The bars
            // are 2 * (w + wide) + 1 thick: 1, 3 or 5 cells.
            const int mid = (L - 1) / 2;
            const int wide = rng.Range(0, 1);
            Silhouette sil = SilhouetteOf(L, [&](int dx, int h) {
                return std::abs(dx) <= w + wide || std::abs(h - mid) <= w + wide;
            });
            const std::string how = ExtrudeAny(v, sil, c, rng);
            return {v, how + " plus sign"};
        }
    }
}

Form Animal(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    const int H = c.half;
    Volume v(L);
    const auto& faces = AnimalFaces();
    // The two indices past the end of the list stand for the tortoise and the spider, which are
    // built directly. All outcomes are equally likely, so adding faces makes these two rarer.
    const int pick = rng.Below(static_cast<int>(faces.size()) + 2);
    if (pick < static_cast<int>(faces.size())) {
        const Picture& p = faces[pick];
        const bool base = rng.Chance(0.25);
        const int width = PictureWidth(c, rng, 9);
        // With a base the picture is squeezed into one layer fewer and starts at height 1. The
        // slab is filled after the extrusion, in the bottom layer left free.
        Silhouette sil = PictureSilhouette(p, L, width, base ? L - 1 : L, base ? 1 : 0);
        const char* how = ExtrudeAny(v, sil, c, rng);
        if (base) FillSection(v, 0, Section::Square, H - rng.Below(2));
        return {v, std::string(how) + " " + p.name};
    }
    if (pick == static_cast<int>(faces.size())) {
        // Tortoise: a tall shell on four legs, head out towards the top row.
        const double ax = H - 0.3, az = H - 1.0, ay = L - 1.5;
        for (int h = 1; h < L; ++h)
            for (int dz = -kMid; dz <= kMid; ++dz)
                for (int dx = -kMid; dx <= kMid; ++dx)
                    if (Sq(dx / ax) + Sq(dz / az) + Sq((h - 1) / ay) <= 1.0) v.PutAt(h, dz, dx);
        // Hollowing acts on the shell alone, before the legs, neck and head are added.
        MaybeHollow(v, c, rng, 0.2);
        // Legs stand under the four corners and reach up through height 1, the lowest layer of the
        // shell.
        for (int sz : {-(H - 2), H - 2})
            for (int sx : {-(H - 1), H - 1}) {
                v.PutAt(0, sz, sx);
                v.PutAt(1, sz, sx);
            }
        // Comes to H - 1. The neck takes the last two rows before the edge at height 1, the head
        // is three cells wide one layer up, and a single tail cell sits on the opposite edge.
        const int neck = static_cast<int>(az);
        for (int dz = -H; dz <= -neck; ++dz) v.PutAt(1, dz, 0);
        for (int dx = -1; dx <= 1; ++dx) v.PutAt(2, -H, dx);
        v.PutAt(1, std::min(H, neck + 1), 0);
        return {v, "tortoise"};
    }
    // Spider: a round body high up, legs bending out and down to the floor.
    const double rb = Between(rng, 1.4, 2.1);
    const int hb = L - 2;
    for (int h = 0; h < L; ++h) {
        // The factor 1.25 flattens the body. With a radius of 2, the layers just above and below
        // the middle are counted as 1.25 away and get a radius of about 1.56.
        const double w = (h - hb) * 1.25;
        if (std::abs(w) <= rb) FillSection(v, h, Section::Round, std::sqrt(rb * rb - w * w));
    }
    const bool eight = rng.Chance(0.6);
    // Each row carries a leg on both sides: four rows make eight legs and three rows make six. The
    // rows mirror each other about the middle.
    const std::vector<int> rows =
        eight ? std::vector<int>{-3, -1, 1, 3} : std::vector<int>{-2, 0, 2};
    const int knee = hb;
    for (int dz : rows)
        for (int side : {-1, 1}) {
            // A leg runs outwards at knee height to the edge of the square and then straight down
            // to height 0. Where it passes through the body it sets cells that are already filled.
            for (int k = 1; k <= H; ++k) v.PutAt(knee, dz, side * k);
            for (int h = 0; h < knee; ++h) v.PutAt(h, dz, side * H);
        }
    return {v, eight ? "spider" : "beetle"};
}

Form Glyph(const std::vector<Picture>& pictures, const char* kind, const FormContext& c, Rng& rng) {
    const int L = c.layers;
    Volume v(L);
    const Picture& p = pictures[rng.Below(static_cast<int>(pictures.size()))];
    // About a third of the glyphs are drawn small at 5 columns; the rest take the widest picture
    // that fits, or the next narrower one.
    const int natural = rng.Chance(0.35) ? 5 : 9;
    const int width = PictureWidth(c, rng, natural);
    const bool plinth = rng.Chance(0.25);
    Silhouette sil = PictureSilhouette(p, L, width, plinth ? L - 1 : L, plinth ? 1 : 0);
    // At most 7 columns become at most 9, so there is still room in the layer. If half is 3,
    // BuildForm clips whatever sticks out of the smaller square.
    if (width <= 7 && rng.Chance(0.25)) Embolden(sil);
    const char* how = ExtrudeAny(v, sil, c, rng);
    // The plinth reaches one cell past the glyph where there is room: a width of 5 covers offsets
    // up to 2 and gives 3. A width of 9 gives 5, which is cut to the half width.
    if (plinth) FillSection(v, 0, Section::Square, std::min(c.half, (width + 1) / 2));
    return {v, std::string(kind) + " " + p.name + ", " + how};
}

Form GapGlyph(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    Volume v(L);
    const auto& glyphs = GapGlyphs();
    const Picture& p = glyphs[rng.Below(static_cast<int>(glyphs.size()))];
    // Unlike Glyph, this starts from the full width, so 5 columns come up only when half is 3 and
    // the narrower choice is taken.
    const int width = PictureWidth(c, rng, 9);
    Silhouette sil = PictureSilhouette(p, L, width, L, 0);
    if (width <= 7 && rng.Chance(0.5)) Embolden(sil);
    const char* how = ExtrudeAny(v, sil, c, rng);
    return {v, p.name + ", " + how};
}

Form CrownForm(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    Volume v(L);
    // Seven columns fit both possible squares, so the width is fixed and the variety comes from
    // the depth.
    Silhouette sil = PictureSilhouette(Crown(), L, 7, L, 0);
    ExtrudeFlat(v, sil, rng.Range(2, Full(c)));
    return {v, "crown"};
}

// ---- Composites ---------------------------------------------------------------------------

Form Bridge(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    const int H = c.half;
    Volume v(L);
    const int style = rng.Below(4);
    // Number of rows the bridge covers, from a narrow strip to the whole square. The max keeps it
    // at 1 or more.
    const int depth = rng.Range(std::max(1, H - 2), Full(c));
    if (style == 2) {
        // Suspension bridge: two towers, a deck low down, cables sagging between the tops.
        const int e = depth / 2;
        const int deck = std::max(1, L / 4 + rng.Below(2));
        const int tower = H - 1;
        for (int dz = -e; dz <= e; ++dz)
            for (int dx = -H; dx <= H; ++dx) v.PutAt(deck, dz, dx);
        for (int dz : {-e, e})
            for (int sx : {-tower, tower}) {
                for (int h = 0; h < L; ++h) v.PutAt(h, dz, sx);
                for (int dx = -tower + 1; dx < tower; ++dx) {
                    // A parabola, 0 in the middle of the span and growing towards the towers. The
                    // 0.5 rounds to the nearest height. With 9 layers, a deck at 2 and towers at
                    // 3, dx = 0 and 1 give height 3 and dx = 2 gives 5.
                    const double f = Sq(static_cast<double>(dx) / tower);
                    const int h = deck + 1 + static_cast<int>((L - 2 - deck - 1) * f + 0.5);
                    v.PutAt(h, dz, dx);
                }
                // One cell outside the tower, about halfway between deck and top, hints at the
                // cable running down to the bank.
                v.PutAt(deck + 1 + (L - 2 - deck) / 2, dz, sx > 0 ? H : -H);
            }
        // Beams across the top join the towers of the two sides.
        for (int dz = -e; dz <= e; ++dz)
            for (int sx : {-tower, tower}) v.PutAt(L - 1, dz, sx);
        return {v, "suspension bridge"};
    }
    Silhouette sil;
    if (style == 1) {
        // Aqueduct: two wide arches below, a row of narrow ones above.
        const int lowerDeck = (L - 1) / 2;
        // Centre and half width of an arch, mirrored through |dx|. For H = 4 they are 2 and 1.01,
        // so columns 1 to 3 are open and the piers stand at 0 and 4. The 0.01 keeps cells exactly
        // on the limit open. In the layer under the deck the opening narrows by one on both sides,
        // which rounds the arch.
        const double cx = H / 2.0;
        const double hw = H / 2.0 - 1.0 + 0.01;
        // Small arches need at least four layers from the lower deck up. In lower stacks this part
        // is left solid.
        const bool upper = L - lowerDeck >= 4;
        sil = SilhouetteOf(L, [&](int dx, int h) {
            const int ax = std::abs(dx);
            if (h < lowerDeck) {
                const double width = h == lowerDeck - 1 ? hw - 1.0 : hw;
                return std::abs(ax - cx) > width;
            }
            // Both decks are full rows. The top layer is a parapet with every other cell, and
            // between the decks the odd columns are open except at the ends.
            if (h == lowerDeck || h == L - 2) return true;
            if (h == L - 1) return ax % 2 == 0;
            return !(upper && ax % 2 == 1 && ax < H);
        });
    } else {
        const int deckThick = rng.Range(1, 2);
        // The gatehouse bridge leaves two or three layers above the deck for its end towers, which
        // are two columns wide; the arch bridge leaves one for a parapet.
        const int deckTop = style == 3 ? L - 1 - rng.Range(2, 3) : L - 2;
        const int deckBottom = deckTop - deckThick + 1;
        const double ax = H - Between(rng, 0.3, 1.2);
        // The arch is the upper half of an ellipse centred at ground level, measured at the middle
        // of each layer. Its height is at most deckBottom, so it does not cut into the deck.
        const double ay = deckBottom - Between(rng, 0.0, 0.8);
        sil = SilhouetteOf(L, [&](int dx, int h) {
            if (h > deckTop) return style == 3 ? std::abs(dx) >= H - 1 : dx % 2 == 0;
            if (h >= deckBottom) return true;
            return !InEllipse(dx, h + 0.5, ax, ay);
        });
    }
    ExtrudeFlat(v, sil, depth);
    // The empty entry holds the place of the suspension bridge, which has already returned, so
    // that the style can index the table.
    static constexpr const char* kNames[] = {"arch bridge", "aqueduct", "", "gatehouse bridge"};
    return {v, kNames[style]};
}

Form Flower(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    const int H = c.half;
    Volume v(L);
    const int style = rng.Below(3);
    // Two mirrored leaves in the middle row that climb one layer for every two cells: offsets 1
    // and 2 are at h, 3 and 4 at h + 1. Both calls below pass a reach of at most 2, so those
    // leaves stay level.
    auto leafPair = [&](int h, int reach) {
        for (int k = 1; k <= reach; ++k)
            for (int side : {-1, 1}) v.PutAt(h + (k + 1) / 2 - 1, 0, side * k);
    };
    if (style == 0) {
        // The pot is two to four layers high. The range needs at least 7 layers, and keeps a
        // stretch of stem between pot and flower.
        const int pot = rng.Range(2, std::min(4, L - 5));
        const double rp = Between(rng, 1.4, H - 0.6);
        FillSection(v, 0, Section::Round, rp);
        // The pot widens by 0.4 of a cell per layer. Its top layer is then filled across at the
        // same radius, as the soil in which the stem stands.
        for (int h = 1; h < pot; ++h) FillRing(v, h, Section::Round, rp + 0.4 * h, 1.0);
        FillSection(v, pot - 1, Section::Round, rp + 0.4 * (pot - 1));
        const int head = L - 2;
        for (int h = pot; h < head; ++h) v.PutAt(h, 0, 0);
        // Leaves sit one layer above the pot, or right on it if the stem is too short to keep them
        // clear of the flower.
        leafPair(pot + 1 < head - 1 ? pot + 1 : pot, std::min(H - 1, 2));
        const bool eight = rng.Chance(0.5);
        const double reach = Between(rng, 1.6, H - 0.6);
        const double petal = Between(rng, 0.9, 1.5);
        for (int i = 0; i < (eight ? 8 : 4); ++i) {
            // Petals are 90 degrees apart, or 45 when there are eight. Each is a small disc whose
            // centre lies at distance reach from the stem.
            const double a = 90.0 * i / (eight ? 2 : 1);
            const double px = reach * CosDeg(a), pz = reach * SinDeg(a);
            for (int dz = -kMid; dz <= kMid; ++dz)
                for (int dx = -kMid; dx <= kMid; ++dx)
                    if (Sq(dx - px) + Sq(dz - pz) <= petal * petal + 0.3) v.PutAt(head, dz, dx);
        }
        FillSection(v, head, Section::Round, 1.0);
        FillSection(v, L - 1, Section::Round, rng.Chance(0.5) ? 1.0 : 1.5);
        // Copies cells of the flower layer downwards, so it must follow the petals and the centre.
        // The limit on |dx| + |dz| keeps the copy smaller, and no lower petal lies outside the one
        // above it.
        if (rng.Chance(0.4)) {
            // A second, smaller ring of petals under the first.
            for (int dz = -kMid; dz <= kMid; ++dz)
                for (int dx = -kMid; dx <= kMid; ++dx)
                    if (v.HasAt(head, dz, dx) && (std::abs(dx) + std::abs(dz)) <= reach)
                        v.PutAt(head - 1, dz, dx);
        }
        if (rng.Chance(0.4)) FillSection(v, pot, Section::Round, rp - 0.5);  // a wider rim
        return {v, std::string("potted flower, ") + (eight ? "8" : "4") + " petals"};
    }
    if (style == 1) {
        // The cup takes three or four layers; the range needs at least 6 layers.
        const int cup = rng.Range(3, std::min(4, L - 3));
        const int bottom = L - cup;
        for (int h = 0; h < bottom; ++h) v.PutAt(h, 0, 0);
        // Two long leaves rise from the ground, one layer for each cell outwards: offset 1 is at
        // height 0 and offset H at H - 1.
        for (int k = 1; k <= H; ++k)
            for (int side : {-1, 1}) v.PutAt(k - 1, 0, side * k);
        const double rc = Between(rng, 1.5, H - 0.5);
        // The cup's floor is one cell smaller than its wall, so the flower rounds off at the
        // bottom. The wall is an open ring, and the top layer keeps every other rim cell as petal
        // tips.
        FillSection(v, bottom, Section::Round, rc - 1.0);
        for (int h = bottom + 1; h < L - 1; ++h) FillRing(v, h, Section::Round, rc, 1.0);
        for (int dz = -kMid; dz <= kMid; ++dz)
            for (int dx = -kMid; dx <= kMid; ++dx) {
                const bool rim = InSection(Section::Round, dx, dz, rc) &&
                                 !InSection(Section::Round, dx, dz, rc - 1.0);
                if (rim && (std::abs(dx) + std::abs(dz)) % 2 == 0) v.PutAt(L - 1, dz, dx);
            }
        return {v, "tulip"};
    }
    // Sunflower: an upright disc with a ring of petals, on a stem with leaves.
    const double rd = Between(rng, 1.5, H - 0.7);
    // Places the disc so its petals end at about the top layer: with 9 layers and rd = 2.2, 3.2 is
    // cut to 3 and the centre is at height 5.
    const int hc = L - 1 - static_cast<int>(rd + 1.0);
    const int depthHalf = rng.Below(2);
    Silhouette head = SilhouetteOf(L, [&](int dx, int h) {
        const double d2 = Sq(dx) + Sq(h - hc);
        // The 0.3 takes in cells just past the radius and makes the small disc rounder. Outside
        // it, a band 1.2 wide keeps alternate cells as petals.
        if (d2 <= rd * rd + 0.3) return true;
        return d2 <= Sq(rd + 1.2) && (std::abs(dx) + std::abs(h - hc)) % 2 == 0;
    });
    ExtrudePuffy(v, head, 0, depthHalf);
    for (int h = 0; h < hc; ++h) v.PutAt(h, 0, 0);
    // The leaves are left out when the centre is so low that there would be hardly any stem.
    if (hc >= 3) leafPair(1, std::min(H - 1, 2));
    return {v, "sunflower"};
}

Form Canopy(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    const int H = c.half;
    Volume v(L);
    const int style = rng.Below(5);
    switch (style) {
        case 0: {
            const int trunk = rng.Range(1, 2);
            const bool thick = rng.Chance(0.4);
            for (int h = 0; h < trunk; ++h) FillSection(v, h, Section::Round, thick ? 1.0 : 0.0);
            const int tiers = L >= 9 ? 3 : 2;
            const int span = L - 1 - trunk;
            for (int h = trunk; h < L - 1; ++h) {
                // Integer division assigns heights to tiers, and the next two lines invert it by
                // rounding up to find the tier's first and last height. With 9 layers and a trunk
                // of 1 the span is 7, and the tiers get heights 1 to 3, 4 to 5 and 6 to 7.
                const int tier = (h - trunk) * tiers / span;
                const int first = trunk + (tier * span + tiers - 1) / tiers;
                const int last = trunk + ((tier + 1) * span + tiers - 1) / tiers - 1;
                const double rmax = H + 0.4 - tier * 0.9;
                // Runs from 0 to 1 within a tier, so the radius falls to 0.35 of the tier's widest
                // before it jumps out again. A tier of a single layer gets 0 instead of a division
                // by zero.
                const double f = last > first ? static_cast<double>(h - first) / (last - first) : 0;
                FillSection(v, h, Section::Round, rmax * (1.0 - 0.65 * f));
            }
            v.PutAt(L - 1, 0, 0);
            MaybeHollow(v, c, rng);
            return {v, "fir tree"};
        }
        case 1: {
            const int trunk = rng.Range(2, std::min(4, L - 4));
            const bool thick = rng.Chance(0.4);
            for (int h = 0; h < trunk; ++h) FillSection(v, h, Section::Round, thick ? 1.0 : 0.0);
            // The crown is an ellipsoid centred between the top of the trunk and the top layer.
            // The extra 0.3 in ry keeps the end layers from shrinking to a point: with a trunk of
            // 3 and 9 layers they have about 0.65 of the full radius.
            const double hc = (trunk + L - 1) / 2.0;
            const double ry = (L - trunk) / 2.0 + 0.3;
            const double rc = H + 0.3 - Between(rng, 0.0, 0.8);
            for (int h = trunk; h < L; ++h) {
                const double w = (h - hc) / ry;
                FillSection(v, h, Section::Round, rc * std::sqrt(std::max(0.0, 1.0 - w * w)));
            }
            MaybeHollow(v, c, rng, 0.2);
            return {v, "round tree"};
        }
        case 2:
        case 3: {
            const bool umbrella = style == 3;
            const int capLayers = umbrella ? 3 : rng.Range(3, std::max(3, L / 2));
            const int capBottom = L - capLayers;
            const double rc = H + 0.4;
            for (int h = capBottom; h < L; ++h) {
                // Stays below 1, so the top layer keeps some width: three cap layers get 1, about
                // 0.94 and about 0.75 of the radius.
                const double t = static_cast<double>(h - capBottom) / capLayers;
                FillSection(v, h, Section::Round, rc * std::sqrt(std::max(0.0, 1.0 - t * t)));
            }
            // Hollowing and opening the cap both come before the stem is added; clearing the
            // underside would otherwise cut through it.
            v.KeepShell(1);
            // Open underneath: the lowest layer of the cap keeps only its rim.
            for (int dz = -kMid; dz <= kMid; ++dz)
                for (int dx = -kMid; dx <= kMid; ++dx)
                    if (InSection(Section::Round, dx, dz, rc - 1.0))
                        v.PutAt(capBottom, dz, dx, false);
            if (umbrella) {
                for (int h = 1; h < L; ++h) v.PutAt(h, 0, 0);
                // The hook of the handle: three cells along the rows at the bottom and one turned
                // up at the end.
                for (int dz = 0; dz <= 2; ++dz) v.PutAt(0, dz, 0);
                v.PutAt(1, 2, 0);
                return {v, "umbrella"};
            }
            // 0 gives a stem of one cell. The stem runs through the whole height and so meets the
            // cap from inside.
            const double rs = rng.Pick({0.0, 1.0, 1.5});
            for (int h = 0; h < L; ++h) FillSection(v, h, Section::Round, rs);
            return {v, "mushroom"};
        }
        default: {
            for (int h = 0; h < L - 1; ++h) v.PutAt(h, 0, 0);
            v.PutAt(L - 1, 0, 0);
            const bool eight = rng.Chance(0.6);
            for (int sz = -1; sz <= 1; ++sz)
                for (int sx = -1; sx <= 1; ++sx) {
                    // Skips the centre and, for a palm with four fronds, the diagonals.
                    if ((sz == 0 && sx == 0) || (!eight && sz != 0 && sx != 0)) continue;
                    // A frond is level for two cells and then hangs one layer lower out to the
                    // edge of the square.
                    for (int k = 1; k <= H; ++k) v.PutAt(k <= 2 ? L - 1 : L - 2, sz * k, sx * k);
                }
            if (rng.Chance(0.6))
                for (int sz : {-1, 1})
                    for (int sx : {-1, 1}) v.PutAt(L - 2, sz, sx);
            return {v, "palm tree"};
        }
    }
}

Form Building(const FormContext& c, Rng& rng) {
    const int L = c.layers;
    const int H = c.half;
    Volume v(L);
    const int style = rng.Below(5);
    switch (style) {
        case 0: {
            int a = H - 1;
            // The roof narrows by one cell on both sides per layer, from half width a + 1 down to
            // 0, which takes a + 2 layers. For H = 4 that is 5, leaving 4 for walls out of 9. If
            // fewer than two would remain, the house is made one cell narrower on both sides,
            // which also lowers the roof by one.
            int roof = a + 2;
            if (L - roof < 2) {
                a -= 1;
                roof = a + 2;
            }
            const int walls = L - roof;
            const int b = H - 1 - rng.Below(2);
            for (int h = 0; h < walls; ++h)
                for (int dz = -b; dz <= b; ++dz)
                    for (int dx = -a; dx <= a; ++dx)
                        if (h == 0 || std::abs(dx) == a || std::abs(dz) == b) v.PutAt(h, dz, dx);
            // The door is two layers high at most and leaves the top wall layer whole: with two
            // wall layers only height 0 is opened.
            for (int h = 0; h <= std::min(1, walls - 2); ++h) v.PutAt(h, b, 0, false);
            // Windows next to the corners, in both walls across the rows, one layer below the top
            // of the walls.
            if (walls >= 3)
                for (int sx : {-(a - 1), a - 1}) {
                    v.PutAt(walls - 2, b, sx, false);
                    v.PutAt(walls - 2, -b, sx, false);
                }
            for (int j = 0; j < roof; ++j) {
                // With a = 3 the half widths are 4, 3, 2, 1 and 0. Two cells are kept on both
                // slopes so that neighbouring layers overlap, and the rows at |dz| = b are filled
                // as gables above the walls. The roof reaches one row past them.
                const int w = a + 1 - j;
                for (int dz = -(b + 1); dz <= b + 1; ++dz)
                    for (int dx = -w; dx <= w; ++dx)
                        if (std::abs(dx) >= w - 1 || std::abs(dz) == b) v.PutAt(walls + j, dz, dx);
            }
            return {v, "house"};
        }
        case 1: {
            const int steps = L >= 8 ? 2 : 1;
            const int size = H - rng.Below(2);  // half width of the lowest step
            for (int h = 0; h < steps; ++h) FillSection(v, h, Section::Square, size - h);
            // Columns stand one cell in from the edge of the lowest step, which is still on the
            // second step if there is one.
            const int colonnade = size - 1;
            // Matching the parity of the corner offset puts a column on all four corners: 3 gives
            // columns at -3, -1, 1 and 3, and 2 gives -2, 0 and 2.
            const int parity = colonnade % 2;
            const bool cella = rng.Chance(0.5);
            for (int h = steps; h < L - 2; ++h)
                for (int dz = -colonnade; dz <= colonnade; ++dz)
                    for (int dx = -colonnade; dx <= colonnade; ++dx) {
                        const bool edge = std::abs(dx) == colonnade || std::abs(dz) == colonnade;
                        const bool column =
                            edge && std::abs(dx) % 2 == parity && std::abs(dz) % 2 == parity;
                        const bool inner = cella && std::abs(dx) <= 1 && std::abs(dz) <= 1;
                        if (column || inner) v.PutAt(h, dz, dx);
                    }
            FillSection(v, L - 2, Section::Square, size);
            // The roof slab is topped either by a smaller slab or by a ridge three columns wide
            // along the rows.
            if (rng.Chance(0.5)) {
                FillSection(v, L - 1, Section::Square, size - 2);
            } else {
                for (int dz = -colonnade; dz <= colonnade; ++dz)
                    for (int dx = -1; dx <= 1; ++dx) v.PutAt(L - 1, dz, dx);
            }
            MaybeHollow(v, c, rng, 0.3);
            return {v, "temple"};
        }
        case 2: {
            // A storey is two layers, a core and the eaves above it, with at least one layer kept
            // for the spike.
            const int storeys = (L - 1) / 2;
            const Section sec = rng.Pick({Section::Square, Section::Octagon, Section::Round});
            const bool hollow = rng.Chance(0.5);
            const double narrow = Between(rng, 0.0, 1.0);
            for (int s = 0; s < storeys; ++s) {
                // The core shrinks evenly to 0.5 in the top storey. With H = 4, narrow 0 and four
                // storeys the radii are 3, 2.17, 1.33 and 0.5, and the eaves are one wider. The
                // inner max avoids a division by zero for a single storey.
                const double core = std::max(
                    0.5, (H - 1.0 - narrow) - s * (H - 1.5 - narrow) / std::max(1, storeys - 1));
                // Small cores stay solid, since a ring of that size would have next to nothing
                // inside to open.
                if (hollow && core >= 1.5) {
                    FillRing(v, 2 * s, sec, core, 1.0);
                } else {
                    FillSection(v, 2 * s, sec, core);
                }
                FillSection(v, 2 * s + 1, sec, core + 1.0);
            }
            // The spike is one layer high for an odd number of layers and two for an even one.
            for (int h = 2 * storeys; h < L; ++h) v.PutAt(h, 0, 0);
            return {v, "pagoda"};
        }
        case 3: {
            // Offset of the corner towers' centres. The towers reach one cell further, so it is at
            // most H - 1. For half 3 it is 2 and no random number is drawn.
            const int tc = H - 1 - (H > 3 ? rng.Below(2) : 0);
            const double rt = rng.Chance(0.5) ? 1.0 : 1.5;
            const int wallTop = L - 3;
            for (int h = 0; h <= wallTop; ++h)
                for (int k = -tc; k <= tc; ++k)
                    for (int e : {-tc, tc}) {
                        v.PutAt(h, e, k);
                        v.PutAt(h, k, e);
                    }
            // Merlons on the layer above the walls, on even offsets, which keeps them mirrored.
            for (int k = -tc; k <= tc; ++k)
                if (k % 2 == 0)
                    for (int e : {-tc, tc}) {
                        v.PutAt(wallTop + 1, e, k);
                        v.PutAt(wallTop + 1, k, e);
                    }
            for (int sz : {-tc, tc})
                for (int sx : {-tc, tc})
                    for (int h = 0; h < L; ++h)
                        for (int dz = -1; dz <= 1; ++dz)
                            for (int dx = -1; dx <= 1; ++dx) {
                                if (!InSection(Section::Round, dx, dz, rt)) continue;
                                // In the top layer only cells with an odd sum of offsets remain,
                                // so the four neighbours of the tower's centre form its
                                // battlements.
                                const bool crenel = h < L - 1 || (std::abs(dx) + std::abs(dz)) % 2;
                                if (crenel) v.PutAt(h, sz + dz, sx + dx);
                            }
            // The gateway is cut after the walls and towers are filled, or they would close it
            // again.
            v.PutAt(0, tc, 0, false);
            v.PutAt(1, tc, 0, false);
            if (rng.Chance(0.5))
                for (int h = 0; h < L - 1; ++h) FillSection(v, h, Section::Square, 1.0);
            return {v, "castle"};
        }
        default: {
            // Gates standing one behind the other along the rows.
            const int post = H - 1;
            Silhouette sil = SilhouetteOf(L, [&](int dx, int h) {
                if (h == L - 1) return true;
                // Below the full-width top beam come two layers of lintel between the posts. From
                // L - 4 down only the posts are left.
                if (h == L - 2 || h == L - 3) return std::abs(dx) <= post;
                return std::abs(dx) == post;
            });
            const int gates = rng.Range(1, 3);
            // One gate is built in a volume of its own, one row deep and so in the middle row, and
            // then copied to the row of each gate.
            Volume gate(L);
            ExtrudeFlat(gate, sil, 1);
            // Spreads the gates from edge to edge. For H = 4 two gates stand at -4 and 4, and
            // three at -4, 0 and 4. The division leaves no remainder, as 2 * H is even and the
            // divisor is 1 or 2.
            const int spacing = gates == 1 ? 0 : (2 * H) / (gates - 1);
            for (int g = 0; g < gates; ++g) {
                const int dz = gates == 1 ? 0 : -H + g * spacing;
                for (int h = 0; h < L; ++h)
                    for (int dx = -kMid; dx <= kMid; ++dx)
                        if (gate.HasAt(h, 0, dx)) v.PutAt(h, dz, dx);
            }
            return {v, gates == 1 ? "gate" : "row of gates"};
        }
    }
}

}  // namespace

// Runs the builder for the kind and clips the result. The builders keep no state between calls and
// take their choices from rng, so the order and number of draws inside them decide the outcome:
// adding a draw changes the forms that the same sequence produced before, including later ones
// that share the generator.
Form BuildForm(FormKind kind, const FormContext& context, Rng& rng) {
    Form form;
    switch (kind) {
        case FormKind::Dome:
            form = Dome(context, rng);
            break;
        case FormKind::Pyramid:
            form = Pyramid(context, rng);
            break;
        case FormKind::Tower:
            form = Tower(context, rng);
            break;
        case FormKind::Ring:
            form = Ring(context, rng);
            break;
        case FormKind::Bridge:
            form = Bridge(context, rng);
            break;
        case FormKind::Heart:
            form = Heart(context, rng);
            break;
        case FormKind::Star:
            form = Star(context, rng);
            break;
        case FormKind::Cross:
            form = Cross(context, rng);
            break;
        case FormKind::Flower:
            form = Flower(context, rng);
            break;
        case FormKind::Animal:
            form = Animal(context, rng);
            break;
        case FormKind::Vessel:
            form = Vessel(context, rng);
            break;
        case FormKind::Letter:
            form = Glyph(Letters(), "letter", context, rng);
            break;
        case FormKind::Numeral:
            form = Glyph(Numerals(), "numeral", context, rng);
            break;
        case FormKind::Canopy:
            form = Canopy(context, rng);
            break;
        case FormKind::Building:
            form = Building(context, rng);
            break;
        case FormKind::Figure:
            form = Figure(context, rng);
            break;
        case FormKind::GapGlyph:
            form = GapGlyph(context, rng);
            break;
        case FormKind::Crown:
            form = CrownForm(context, rng);
            break;
        case FormKind::Lifted: {
            // The top part floats one empty layer above the rest: a lid off its jar, a roof
            // off its tower.
            static constexpr FormKind kBases[] = {
                FormKind::Vessel, FormKind::Tower,  FormKind::Pyramid, FormKind::Figure,
                FormKind::Dome,   FormKind::Canopy, FormKind::Building};
            // The list does not contain Lifted, so the call below goes one level deep at most.
            const FormKind base = rng.Pick(kBases);
            form = BuildForm(base, context, rng);
            const int L = context.layers;
            // Height of the layer to empty. With 9 layers the draw gives 4 to 7 and the clamp
            // makes that 4 to 6, so at least two layers remain above and below. The clamp needs
            // its lower bound not to exceed the upper one, which takes at least 5 layers.
            const int gap = std::clamp(static_cast<int>(L * Between(rng, 0.5, 0.8)), 2, L - 3);
            for (int dz = -kMid; dz <= kMid; ++dz)
                for (int dx = -kMid; dx <= kMid; ++dx) form.volume.PutAt(gap, dz, dx, false);
            form.name = "lifted " + form.name;
            break;
        }
    }
    // Limits every kind to its square, whatever the builder did: columns and rows 1 to 7 for half
    // 3 with a middle index of 4. A lifted form has been clipped once in the inner call, and doing
    // it again changes nothing.
    form.volume.ClipTo(kMid - context.half, kMid + context.half);
    return form;
}

// The views refer to string literals, so they stay valid for the whole run. The switch has no
// default, which lets compiler warnings point out a kind that was added without a name; a value
// outside the list gives the question mark.
std::string_view KindName(FormKind kind) {
    switch (kind) {
        case FormKind::Dome:
            return "dome";
        case FormKind::Pyramid:
            return "pyramid";
        case FormKind::Tower:
            return "tower";
        case FormKind::Ring:
            return "ring";
        case FormKind::Bridge:
            return "bridge";
        case FormKind::Heart:
            return "heart";
        case FormKind::Star:
            return "star";
        case FormKind::Cross:
            return "cross";
        case FormKind::Flower:
            return "flower";
        case FormKind::Animal:
            return "animal";
        case FormKind::Vessel:
            return "vessel";
        case FormKind::Letter:
            return "letter";
        case FormKind::Numeral:
            return "numeral";
        case FormKind::Canopy:
            return "canopy";
        case FormKind::Building:
            return "building";
        case FormKind::Figure:
            return "figure";
        case FormKind::GapGlyph:
            return "gap glyph";
        case FormKind::Lifted:
            return "lifted";
        case FormKind::Crown:
            return "crown";
    }
    return "?";
}

}  // namespace levelgen
