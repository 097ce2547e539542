// Building blocks shared by the form builders: angles without the library's transcendental
// functions, radius profiles, layer sections, and upright pictures given depth.
//
// Only the four basic operations and the square root are used on doubles (all exactly
// rounded), and the build turns floating-point contraction off, so a form comes out the same
// on every machine.
#pragma once

#include <array>
#include <vector>

#include "Glyphs.h"
#include "Rng.h"
#include "Volume.h"

namespace levelgen {

// What a builder may use: the number of layers to fill, the half width of the square it must
// stay in (3: the 7 x 7 centre, 4: the whole layer) and how far into its set the level lies
// (0 first, 1 last), which makes later forms more solid.
struct FormContext {
    int layers = 9;
    int half = 4;
    double progress = 0.0;
};

double SinDeg(double degrees);
double CosDeg(double degrees);
double Between(Rng& rng, double lo, double hi);

// A radius over normalised height t (0 bottom layer, 1 top layer), linear between knots.
struct Knot {
    double t;
    double r;
};
double Interp(const std::vector<Knot>& knots, double t);
// t of a height in a stack of `layers`: 0 at the bottom, 1 at the top.
double HeightT(int height, int layers);

enum class Section { Round, Square, Diamond, Octagon };
// Whether the offset (dx, dz) from the layer centre lies in a section of radius r. Any r >= 0
// holds at least the centre cell.
bool InSection(Section section, int dx, int dz, double r);
void FillSection(Volume& volume, int height, Section section, double r);
// The section of radius r minus the one of radius r - wall.
void FillRing(Volume& volume, int height, Section section, double r, double wall);
// Solid of revolution: each layer a section whose radius follows the profile times `scale`.
void FillProfile(Volume& volume, const std::vector<Knot>& profile, Section section, double scale);

// Hollows a solid the more often the earlier its level lies in its set: early levels show
// their insides, later ones hide deeper cells. `bias` shifts the chance.
void MaybeHollow(Volume& volume, const FormContext& context, Rng& rng, double bias = 0.0);
// Opens the outermost cell on each of the four axis rays at a height: windows and doors.
void CutAxisWindows(Volume& volume, int height);

// An upright outline in the plane of columns and heights, [height][col].
using Silhouette = std::vector<std::array<bool, kSide>>;

// A picture scaled (nearest cell, symmetric) to `width` columns (odd) and `height` rows,
// standing on height `base`, centred on the middle column.
Silhouette PictureSilhouette(const Picture& picture, int layers, int width, int height, int base);
// The silhouette of the 0 <= f(dx, height) region.
template <class F>
Silhouette SilhouetteOf(int layers, F inside) {
    Silhouette s(static_cast<std::size_t>(layers));
    for (int h = 0; h < layers; ++h)
        for (int dx = -kMid; dx <= kMid; ++dx) s[h][dx + kMid] = inside(dx, h);
    return s;
}

// Gives the silhouette depth along the rows, centred on the middle row.
void ExtrudeFlat(Volume& volume, const Silhouette& silhouette, int depth);
// Depth grows with the distance from the outline, from 2 * minHalf + 1 to 2 * maxHalf + 1.
void ExtrudePuffy(Volume& volume, const Silhouette& silhouette, int minHalf, int maxHalf);
// A hollow plate: front and back faces and the outline walls between them.
void ExtrudeFrame(Volume& volume, const Silhouette& silhouette, int depth);
// One of the three above with random depths that fit the context; returns its name.
const char* ExtrudeAny(Volume& volume, const Silhouette& silhouette, const FormContext& context,
                       Rng& rng);

}  // namespace levelgen
