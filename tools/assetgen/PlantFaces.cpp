// Plant faces: 34 plants (flowers, leaves, fruit, trees, cacti, a mushroom ...) on ivory.
// Each has its own silhouette first (round, tall, fan, star, cluster, crescent, wedge ...)
// and its own colour second, outlined darker so the shape survives at phone size.
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

#include "Faces.h"
#include "Paint.h"

namespace assetgen {

namespace {

// The figure in the trailing note fits a 256-unit design square: 3.2 * 60 / 256 = 0.75. The
// painters share that square, with its centre at (128, 128). Finer details use smaller literal
// widths or a fraction of kLine.
constexpr double kLine = 3.2;  // outline width in design units (about 0.75 px on a 60 px face)

// Derives the outline from the body colour, so recolouring a plant brings its outline along.
// Painters that need another contrast pass their own outline colour instead.
Rgb Ink(Rgb c) {
    return Shade(c, 0.45);
}

// The callback receives the context as an argument, and PaintPlant draws on that argument rather
// than on its own cr, which leaves WithShadow free to hand over a different one. The offsets,
// colour and strength are set here once, so the plants share one shadow style.
void Motif(cairo_t* cr, const std::function<void(cairo_t*)>& draw) {
    WithShadow(cr, draw, 1.8, 2.8, 4.5, Hex(0x4A3A1E), 0.33);
}

// A stem or twig: a dark stroke under a lighter one, so it keeps an outline like the shapes.
void Stem(cairo_t* cr, Rgb colour, double width) {
    // Expects the caller to have built an open path, which may hold several branches. Cap and join
    // belong to the context and are not reset here, so plain strokes made later in the same
    // painter start out with round caps.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetSource(cr, Ink(colour));
    // The surplus of 3.2 * 1.6 = 5.12 leaves 2.56 units of dark edge on each side: a stem of width
    // 7 gets an under-stroke of 12.12. The path is preserved because the lighter stroke follows
    // the same line.
    cairo_set_line_width(cr, width + kLine * 1.6);
    cairo_stroke_preserve(cr);
    SetSource(cr, colour);
    cairo_set_line_width(cr, width);
    // This stroke consumes the path, so the next shape starts empty. With several branches in one
    // path, both passes cover them together and no dark seam crosses the point where they meet.
    cairo_stroke(cr);
}

// A leaf with a gradient from base to tip and a midrib.
void Leaf(cairo_t* cr, double x0, double y0, double x1, double y1, double bulge, Rgb colour,
          bool rib = true, double skew = 0.0) {
    LeafPath(cr, x0, y0, x1, y1, bulge, skew);
    // The gradient uses the same two points as the outline, so the shade runs from darker base to
    // lighter tip whichever way the leaf points. Swapping the end points would reverse it.
    PatternPtr g = LinearGradient(x0, y0, x1, y1, Shade(colour, 0.85), Shade(colour, 1.25));
    FillOutline(cr, g.get(), Ink(colour), kLine * 0.8);
    if (rib) {
        cairo_move_to(cr, x0, y0);
        // The rib stops at 85 % of the way so that it stays clear of the pointed tip. It is a
        // straight line even when a skew is given, since skew goes to LeafPath alone.
        cairo_line_to(cr, x0 + (x1 - x0) * 0.85, y0 + (y1 - y0) * 0.85);
        SetSource(cr, Ink(colour), 0.7);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

// Fills overlapping sub-paths as one body: the outline is stroked first at double width and the
// fill laid over it, so no seams show where the parts meet.
void FillUnion(cairo_t* cr, cairo_pattern_t* fill, Rgb outline, double lineWidth) {
    // With the winding rule, overlaps of sub-paths that turn the same way stay filled; the
    // even-odd rule would punch holes there. Parts added to a union must therefore keep one
    // direction.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetSource(cr, outline);
    // A stroke is centred on its path, so half of it falls inside and is hidden by the fill.
    // Doubling makes the visible outer half equal to lineWidth: 3.2 gives a stroke of 6.4 with 3.2
    // showing.
    cairo_set_line_width(cr, lineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
}

// Finishes fill and outline for one ball before returning, so in a cluster each later ball
// overlaps its earlier neighbours. A gloss must be added after its ball, or the fill would hide
// it.
void Ball(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
    Circle(cr, cx, cy, r);
    PatternPtr g = BallGradient(cx, cy, r, colour);
    FillOutline(cr, g.get(), Ink(colour), kLine);
}

// A soft white gloss on the upper left of a round body.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = -0.6) {
    // The ellipse is built around the origin in a moved and turned frame, then the frame is
    // dropped before painting. Cairo stores path points already transformed and does not undo them
    // on restore, so the tilted shape survives. Angles are in radians, and positive ones turn
    // clockwise because y points down.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    Ellipse(cr, 0, 0, rx, ry);
    cairo_restore(cr);
    SetSource(cr, Hex(0xFFFFFF), 0.55);
    cairo_fill(cr);
}

const Rgb kLeafGreen = Hex(0x4E9A2F);
// Besides colouring the pineapple crown, this is the dark end of gradients that start from
// kLeafGreen, so changing it alters several plants at once.
const Rgb kDarkGreen = Hex(0x2E7031);
const Rgb kBark = Hex(0x7A4E2D);

// ---- The plants (one painter each, in face order) --------------------------------------------

void Sunflower(cairo_t* cr) {
    const double cx = 128, cy = 128;
    // Two rings of 16 petals, back ring first. Petals are 22.5 degrees apart and the second ring
    // is turned by half a step, 11.25 degrees, so its petals cover the gaps. The back ring reaches
    // 100 and the front one 92, which leaves the back tips showing.
    for (int layer = 0; layer < 2; ++layer) {
        const int n = 16;
        for (int i = 0; i < n; ++i) {
            const double a = (i + layer * 0.5) * 2 * M_PI / n;
            const double r1 = layer == 0 ? 100 : 92;
            // Petals start 36 units from the centre, inside the disc of radius 44 that is painted
            // afterwards, so their inner ends are hidden.
            LeafPath(cr, cx + std::cos(a) * 36, cy + std::sin(a) * 36, cx + std::cos(a) * r1,
                     cy + std::sin(a) * r1, 0.24);
            const Rgb petal = layer == 0 ? Hex(0xF0A81C) : Hex(0xFFCE2E);
            PatternPtr g = LinearGradient(cx, cy, cx + std::cos(a) * r1, cy + std::sin(a) * r1,
                                          Shade(petal, 0.85), Shade(petal, 1.2));
            FillOutline(cr, g.get(), Hex(0xA8620A), 2.2);
        }
    }
    Circle(cr, cx, cy, 44);
    PatternPtr disc = BallGradient(cx, cy, 44, Hex(0x6A3B1A));
    FillOutline(cr, disc.get(), Hex(0x2E170A), kLine);
    // The golden angle, about 2.4 radians or 137.5 degrees. Turning by it for each seed keeps
    // seeds from lining up in spokes and gives the interlocking spirals of a real sunflower head.
    const double golden = M_PI * (3 - std::sqrt(5.0));
    for (int i = 1; i < 90; ++i) {
        // The square root keeps the seed density even, because area grows with the square of the
        // radius. Seed 1 sits at 3.9 and seed 89 at about 36.8, so with its dot radius of 1.6 the
        // last one still lies inside the disc of 44.
        const double r = 3.9 * std::sqrt(double(i));
        if (r > 40) break;
        Circle(cr, cx + std::cos(i * golden) * r, cy + std::sin(i * golden) * r, 1.6);
    }
    // The seeds form one path and are filled in one go, so the partly transparent colour is laid
    // down once even where dots touch.
    SetSource(cr, Hex(0xC8894A), 0.85);
    cairo_fill(cr);
}

void Tulip(cairo_t* cr) {
    // The stem is drawn first and ends at y 112, above the lowest point of the cup at y 132, so
    // the petals hide its upper end.
    cairo_move_to(cr, 128, 220);
    cairo_curve_to(cr, 126, 180, 132, 150, 128, 112);
    Stem(cr, kLeafGreen, 7);
    Leaf(cr, 124, 214, 66, 106, 0.2, kLeafGreen, true, 0.3);
    Leaf(cr, 132, 214, 192, 120, 0.2, kLeafGreen, true, 0.3);
    const Rgb red = Hex(0xE23A52);
    // back petals, then the front one that closes the cup
    cairo_move_to(cr, 84, 62);
    cairo_curve_to(cr, 78, 110, 96, 132, 128, 132);
    cairo_curve_to(cr, 160, 132, 178, 110, 172, 62);
    cairo_curve_to(cr, 156, 74, 146, 78, 128, 44);
    cairo_curve_to(cr, 110, 78, 100, 74, 84, 62);
    cairo_close_path(cr);
    // Both x values are 0, which makes the gradient purely vertical; 44 and 132 are the top and
    // bottom of the cup. Other painters use the same form, or equal y values for a horizontal
    // shade.
    PatternPtr g = LinearGradient(0, 44, 0, 132, Shade(red, 1.25), Shade(red, 0.75));
    FillOutline(cr, g.get(), Ink(red), kLine);
    cairo_move_to(cr, 100, 76);
    cairo_curve_to(cr, 100, 112, 112, 130, 128, 131);
    cairo_curve_to(cr, 144, 130, 156, 112, 156, 76);
    cairo_curve_to(cr, 146, 88, 138, 96, 128, 98);
    cairo_curve_to(cr, 118, 96, 110, 88, 100, 76);
    cairo_close_path(cr);
    // Runs darker than the back petals, from 1.05 to 0.7 instead of 1.25 to 0.75, so the front
    // petal stands out although both use the same red.
    PatternPtr f = LinearGradient(0, 76, 0, 132, Shade(red, 1.05), Shade(red, 0.7));
    FillOutline(cr, f.get(), Ink(red), 2.2);
}

void Apple(cairo_t* cr) {
    const Rgb red = Hex(0xD8302C);
    // The outline is mirrored about x 128: paired points add up to 256, such as 46 with 210 and
    // 114 with 142. Change both halves together or the apple becomes lopsided.
    cairo_move_to(cr, 128, 84);
    cairo_curve_to(cr, 100, 62, 44, 72, 46, 132);
    cairo_curve_to(cr, 48, 186, 88, 220, 114, 212);
    cairo_curve_to(cr, 122, 209, 134, 209, 142, 212);
    cairo_curve_to(cr, 168, 220, 208, 186, 210, 132);
    cairo_curve_to(cr, 212, 72, 156, 62, 128, 84);
    cairo_close_path(cr);
    PatternPtr g = BallGradient(124, 140, 86, red);
    FillOutline(cr, g.get(), Ink(red), kLine);
    Gloss(cr, 84, 112, 12, 24, 0.35);
    // The stalk starts at y 88, just below the dip at y 84, and is drawn after the body so that it
    // seems to grow out of the hollow.
    cairo_move_to(cr, 128, 88);
    cairo_curve_to(cr, 126, 70, 130, 56, 140, 42);
    Stem(cr, kBark, 6);
    Leaf(cr, 136, 62, 196, 40, 0.3, kLeafGreen, true, 0.1);
}

void Cherries(cairo_t* cr) {
    const Rgb red = Hex(0xB5163A);
    // Both stalks meet at (150, 50) and are stroked as one path, which keeps the joint free of a
    // dark seam. Their lower ends lie inside the fruit discs painted later, so the balls cover
    // them.
    cairo_move_to(cr, 96, 166);
    cairo_curve_to(cr, 104, 120, 120, 80, 150, 50);
    cairo_move_to(cr, 168, 176);
    cairo_curve_to(cr, 168, 126, 160, 84, 150, 50);
    Stem(cr, Hex(0x5E8A2A), 5);
    Leaf(cr, 150, 52, 206, 66, 0.3, kLeafGreen, true, 0.1);
    Ball(cr, 90, 176, 36, red);
    Gloss(cr, 76, 162, 8, 14);
    Ball(cr, 170, 184, 36, red);
    Gloss(cr, 156, 170, 8, 14);
}

void Strawberry(cairo_t* cr) {
    const Rgb red = Hex(0xE0304A);
    cairo_move_to(cr, 128, 222);
    cairo_curve_to(cr, 86, 206, 44, 150, 50, 108);
    cairo_curve_to(cr, 54, 78, 96, 70, 128, 80);
    cairo_curve_to(cr, 160, 70, 202, 78, 206, 108);
    cairo_curve_to(cr, 212, 150, 170, 206, 128, 222);
    cairo_close_path(cr);
    PatternPtr g = BallGradient(124, 130, 90, red);
    FillOutline(cr, g.get(), Ink(red), kLine);
    for (int row = 0; row < 6; ++row) {
        const double y = 104 + row * 19;
        // Half the width available to this row, shrinking faster towards the tip. Row 0 has 66;
        // row 4 has 66 - 35.2 - 12 = 18.8, which leaves room for the middle seed alone.
        const double half = 66 - row * row * 2.2 - row * 3;
        // Deliberately counts more columns than fit at a spacing of 24, and the width test below
        // trims the excess. Row 0 tries offsets up to 120 either way and keeps -48, -24, 0, 24 and
        // 48.
        const int n = static_cast<int>(half / 13);
        for (int i = -n; i <= n; ++i) {
            // Odd rows shift by 12, half a column, so seeds sit between those of the row above.
            const double x = 128 + i * 24 + (row % 2) * 12;
            if (std::abs(x - 128) > half) continue;
            Ellipse(cr, x, y, 2.6, 4.2);
        }
    }
    SetSource(cr, Hex(0xFFE27A));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = M_PI + i * M_PI / 5;
        // The six sepals fan over the upper half circle, 36 degrees apart. Adding 18 lowers the
        // tips so the collar drapes: the outer ones end at y 102, below their base at 84, while
        // those near the middle still rise to about 73.
        LeafPath(cr, 128, 84, 128 + std::cos(a) * 52, 84 + std::sin(a) * 30 + 18, 0.22);
    }
    PatternPtr leaves = LinearGradient(0, 60, 0, 110, Shade(kLeafGreen, 1.2), kDarkGreen);
    FillOutline(cr, leaves.get(), Ink(kDarkGreen), 2.2);
    cairo_move_to(cr, 128, 80);
    cairo_curve_to(cr, 126, 64, 132, 50, 142, 40);
    Stem(cr, kLeafGreen, 6);
}

void Grapes(cairo_t* cr) {
    const Rgb purple = Hex(0x6B3FA0);
    cairo_move_to(cr, 128, 80);
    cairo_curve_to(cr, 128, 60, 120, 46, 104, 36);
    Stem(cr, kBark, 6);
    // vine leaf with three lobes
    cairo_move_to(cr, 134, 74);
    cairo_curve_to(cr, 150, 40, 176, 34, 196, 40);
    cairo_curve_to(cr, 190, 52, 206, 60, 210, 74);
    cairo_curve_to(cr, 194, 76, 190, 90, 176, 96);
    cairo_curve_to(cr, 160, 98, 146, 88, 134, 74);
    cairo_close_path(cr);
    PatternPtr lg =
        LinearGradient(134, 74, 206, 44, Shade(kLeafGreen, 0.9), Shade(kLeafGreen, 1.25));
    FillOutline(cr, lg.get(), Ink(kLeafGreen), 2.4);
    const int rows[] = {4, 4, 3, 2, 1};
    for (int r = 0; r < 5; ++r) {
        const int n = rows[r];
        for (int i = 0; i < n; ++i) {
            // Centres each row on x 128 whatever its count: four grapes fall at 77, 111, 145 and
            // 179, three at 94, 128 and 162. The spacing of 34 is less than the diameter of 38, so
            // neighbours overlap and the bunch has no gaps along a row.
            const double x = 128 + (i - (n - 1) / 2.0) * 34;
            const double y = 98 + r * 28;
            Ball(cr, x, y, 19, purple);
            Gloss(cr, x - 7, y - 7, 4, 7);
        }
    }
}

void Mushroom(cairo_t* cr) {
    const Rgb red = Hex(0xD62E2E);
    const Rgb cream = Hex(0xF3E9D2);
    // The grass goes first so the foot of the stem covers part of it. Bases are 20 apart and tips
    // 25 apart, which fans the blades outwards, and alternate tips are 10 units higher.
    for (int i = 0; i < 6; ++i)
        Leaf(cr, 78 + i * 20, 218, 66 + i * 25, 192 - (i % 2) * 10, 0.14, kLeafGreen, false);
    // stem: slim under the cap, swelling to a bulb at the foot
    cairo_move_to(cr, 112, 126);
    // The top of the stem at y 126 is left flat because the cap, painted later, comes down to
    // about y 143 in the middle. Raising the cap's lower edge past the stem top would expose that
    // flat end.
    cairo_curve_to(cr, 110, 160, 104, 186, 98, 200);
    cairo_curve_to(cr, 96, 214, 112, 218, 128, 218);
    cairo_curve_to(cr, 144, 218, 160, 214, 158, 200);
    cairo_curve_to(cr, 152, 186, 146, 160, 144, 126);
    cairo_close_path(cr);
    PatternPtr sg = LinearGradient(98, 0, 158, 0, Shade(cream, 0.9), Hex(0xFFFFFF));
    FillOutline(cr, sg.get(), Hex(0x8A7550), kLine);
    // the skirt ring
    cairo_move_to(cr, 108, 146);
    cairo_curve_to(cr, 100, 160, 98, 166, 96, 170);
    cairo_curve_to(cr, 116, 178, 140, 178, 160, 170);
    cairo_curve_to(cr, 158, 166, 156, 160, 148, 146);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0xFFFBF2), Hex(0x8A7550), 2.2);
    // cap
    cairo_move_to(cr, 34, 134);
    cairo_curve_to(cr, 34, 64, 96, 38, 128, 38);
    cairo_curve_to(cr, 160, 38, 222, 64, 222, 134);
    cairo_curve_to(cr, 180, 146, 76, 146, 34, 134);
    cairo_close_path(cr);
    PatternPtr cg = BallGradient(120, 92, 96, red);
    FillOutline(cr, cg.get(), Ink(red), kLine);
    const double spots[][3] = {{82, 84, 11},  {128, 62, 12}, {174, 86, 11}, {106, 112, 8},
                               {152, 112, 9}, {56, 118, 6},  {200, 118, 6}};
    // Each entry is centre x, centre y and horizontal radius. The height is 0.8 of the width,
    // which makes the spots look foreshortened on the domed cap.
    for (const auto& sp : spots) Ellipse(cr, sp[0], sp[1], sp[2], sp[2] * 0.8);
    SetSource(cr, Hex(0xFFF9EE));
    cairo_fill(cr);
}

void Saguaro(cairo_t* cr) {
    const Rgb green = Hex(0x3F9440);
    Ellipse(cr, 128, 214, 92, 12);
    FillOutline(cr, Hex(0xE6C78E), Hex(0xA78650), 2);
    // Turns a centre line into a capsule: the line's bounding box is grown by half the width on
    // every side and the corners rounded by the same amount. The trunk becomes x 107, y 35, 42
    // wide and 196 tall. This works for horizontal and vertical lines; a slanted one would give a
    // large box.
    auto column = [&](double x0, double y0, double x1, double y1, double w) {
        RoundedRect(cr, std::min(x0, x1) - w / 2, std::min(y0, y1) - w / 2, std::fabs(x1 - x0) + w,
                    std::fabs(y1 - y0) + w, w / 2);
    };
    column(128, 56, 128, 210, 42);
    // Each arm is an upright and a crosspiece that share an end point, (68, 150) on the left and
    // (188, 128) on the right, so the elbows join. The crosspieces run into the trunk, and
    // FillUnion removes the inner edges.
    column(68, 96, 68, 150, 28);
    column(68, 150, 110, 150, 28);
    column(188, 82, 188, 128, 28);
    column(146, 128, 188, 128, 28);
    PatternPtr g = LinearGradient(56, 0, 200, 0, Shade(green, 1.25), Shade(green, 0.75));
    FillUnion(cr, g.get(), Ink(green), kLine);
    for (const double dx : {-10.0, 0.0, 10.0}) {
        cairo_move_to(cr, 128 + dx, 44);
        cairo_line_to(cr, 128 + dx, 206);
    }
    cairo_move_to(cr, 68, 90);
    cairo_line_to(cr, 68, 140);
    cairo_move_to(cr, 188, 76);
    cairo_line_to(cr, 188, 120);
    SetSource(cr, Ink(green), 0.45);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // Five petals spread around straight up, from -1.1 to +1.1 radians, so the flower opens
        // upwards from the top of the trunk.
        const double a = -M_PI / 2 + (i - 2) * 0.55;
        LeafPath(cr, 128, 40, 128 + std::cos(a) * 20, 40 + std::sin(a) * 20, 0.35);
    }
    FillOutline(cr, Hex(0xFFF3F8), Hex(0xB0587A), 1.6);
    Circle(cr, 128, 38, 4);
    SetSource(cr, Hex(0xF2C12E));
    cairo_fill(cr);
}

void BarrelCactus(cairo_t* cr) {
    const Rgb green = Hex(0x5AA33B);
    const Rgb pot = Hex(0xC8623A);
    // body
    Ellipse(cr, 128, 120, 62, 58);
    PatternPtr g = BallGradient(128, 120, 66, green);
    FillOutline(cr, g.get(), Ink(green), kLine);
    // Each factor scales both the ends and the control points of a rib, so outer ribs bow out more
    // and the middle one stays straight, which makes the body look round. The tuft loop below
    // repeats these factors and has to change with them.
    for (const double k : {-0.66, -0.33, 0.0, 0.33, 0.66}) {
        cairo_move_to(cr, 128 + k * 62, 64);
        cairo_curve_to(cr, 128 + k * 80, 100, 128 + k * 80, 140, 128 + k * 62, 176);
    }
    SetSource(cr, Ink(green), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // spine tufts sit on the ribs, like areoles
    for (const double k : {-0.66, -0.33, 0.0, 0.33, 0.66}) {
        for (int j = 1; j < 5; ++j) {
            const double t = j / 5.0;
            // Approximates the bow of the rib with a sine. For k 0.66 and t 0.4 this gives 128 +
            // 0.66 * 79.1, about 180, close to the rib at about 177. Tufts start at t 0.2 and stop
            // at 0.8, so none sits on a rib's end.
            const double x = 128 + k * (62 + 18 * std::sin(M_PI * t) * 1.0) * 1.0;
            const double y = 64 + 112 * t;
            for (int r = 0; r < 3; ++r) {
                // Three short spines per tuft: one straight up and one 0.9 radians to either side.
                const double a = -M_PI / 2 + (r - 1) * 0.9;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + std::cos(a) * 6, y + std::sin(a) * 6);
            }
        }
    }
    SetSource(cr, Hex(0xFFF6D8), 0.95);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // pink flower
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        LeafPath(cr, 128, 64, 128 + std::cos(a) * 24, 64 + std::sin(a) * 20, 0.4);
    }
    FillOutline(cr, Hex(0xF06BA8), Hex(0x9E2A60), 2);
    Circle(cr, 128, 64, 6);
    SetSource(cr, Hex(0xFFD54A));
    cairo_fill(cr);
    // pot
    PolyPath(cr, {{{72, 168}}, {{184, 168}}, {{172, 222}}, {{84, 222}}});
    PatternPtr pg = LinearGradient(72, 0, 184, 0, Shade(pot, 1.2), Shade(pot, 0.75));
    FillOutline(cr, pg.get(), Ink(pot), kLine);
    // The rim is drawn last, reaching 8 units past the pot on each side and covering both the
    // pot's top edge and the underside of the cactus.
    RoundedRect(cr, 64, 160, 128, 18, 4);
    FillOutline(cr, Shade(pot, 1.1), Ink(pot), kLine);
}

void PineTree(cairo_t* cr) {
    const Rgb green = Hex(0x23703A);
    RoundedRect(cr, 116, 186, 24, 34, 4);
    FillOutline(cr, kBark, Ink(kBark), kLine);
    const double tiers[][3] = {{40, 96, 46}, {76, 142, 66}, {112, 192, 86}};  // top, base, half
    // Paints from the lowest tier upwards so that each tier overlaps the one beneath it. The tiers
    // share some height for this: the middle one ends at y 142 and the lowest starts at 112.
    for (int i = 2; i >= 0; --i) {
        const double top = tiers[i][0], base = tiers[i][1], half = tiers[i][2];
        cairo_move_to(cr, 128, top);
        cairo_curve_to(cr, 128 + half * 0.4, top + (base - top) * 0.45, 128 + half * 0.8, base - 12,
                       128 + half, base);
        // The hem arches up by 6 units at the centre. On the lowest tier that puts it at 192 - 6 =
        // 186, exactly where the trunk begins, so moving either one alone can open a gap.
        cairo_curve_to(cr, 128 + half * 0.5, base - 8, 128 - half * 0.5, base - 8, 128 - half,
                       base);
        cairo_curve_to(cr, 128 - half * 0.8, base - 12, 128 - half * 0.4, top + (base - top) * 0.45,
                       128, top);
        cairo_close_path(cr);
        // The gradient spans this tier's own width, so each tier runs from light on the left to
        // dark on the right.
        PatternPtr g =
            LinearGradient(128 - half, 0, 128 + half, 0, Shade(green, 1.35), Shade(green, 0.8));
        FillOutline(cr, g.get(), Ink(green), kLine);
    }
    // a star-like tip so the tree reads upright even when small
    Circle(cr, 128, 40, 6);
    SetSource(cr, Shade(green, 1.5));
    cairo_fill(cr);
}

void RoundTree(cairo_t* cr) {
    const Rgb green = Hex(0x7DB83A);
    // Trunk halves and side branches form one path for a single Stem call, so they merge without
    // dark lines between them. Their upper ends lie under the crown, which is painted afterwards.
    cairo_move_to(cr, 120, 220);
    cairo_curve_to(cr, 124, 190, 122, 170, 128, 140);
    cairo_move_to(cr, 138, 220);
    cairo_curve_to(cr, 134, 190, 136, 170, 128, 140);
    cairo_move_to(cr, 126, 170);
    cairo_line_to(cr, 100, 140);
    cairo_move_to(cr, 130, 176);
    cairo_line_to(cr, 158, 146);
    Stem(cr, kBark, 12);
    const double puffs[][3] = {{128, 84, 48},  {88, 108, 38},  {168, 108, 38},
                               {106, 140, 34}, {150, 140, 34}, {128, 120, 40}};
    // The six discs overlap and go through FillUnion as one path. One gradient then covers the
    // whole crown, where separate fills would make it look like a heap of balls.
    for (const auto& p : puffs) Circle(cr, p[0], p[1], p[2]);
    PatternPtr g = BallGradient(128, 108, 90, green);
    FillUnion(cr, g.get(), Ink(green), kLine);
    // The first entry names the array type so that the others can be plain brace lists.
    for (const auto& p : {std::array<double, 3>{110, 74, 16}, {150, 96, 12}, {92, 116, 11}}) {
        // Without a new sub-path, cairo_arc would draw a line from the end of the previous arc to
        // the start of this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, p[0], p[1], p[2], M_PI * 1.1, M_PI * 1.75);
    }
    SetSource(cr, Hex(0xFFFFFF), 0.45);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void PalmTree(cairo_t* cr) {
    const Rgb trunk = Hex(0xB07C4A);
    // curved, segmented trunk
    cairo_move_to(cr, 84, 220);
    cairo_curve_to(cr, 100, 170, 118, 120, 140, 90);
    Stem(cr, trunk, 16);
    for (int i = 0; i < 7; ++i) {
        const double t = 0.1 + i * 0.12;
        const double x = 84 + (140 - 84) * t + 6 * std::sin(t * M_PI), y = 220 - (220 - 90) * t;
        cairo_move_to(cr, x - 8, y + 2);
        cairo_line_to(cr, x + 8, y - 2);
    }
    SetSource(cr, Ink(trunk), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // arching fronds
    const double fronds[][4] = {{140, 88, 44, 104}, {140, 88, 70, 52},   {140, 88, 138, 34},
                                {140, 88, 206, 50}, {140, 88, 222, 106}, {140, 88, 96, 140}};
    // The fronds share a base at (140, 88), next to the trunk's upper end at (140, 90), so they
    // cover the join. Later entries overlap earlier ones.
    for (const auto& f : fronds) {
        cairo_save(cr);
        LeafPath(cr, f[0], f[1], f[2], f[3], 0.16, 0.2);
        PatternPtr g =
            LinearGradient(f[0], f[1], f[2], f[3], Shade(kLeafGreen, 0.8), Shade(kLeafGreen, 1.3));
        FillOutline(cr, g.get(), Ink(kLeafGreen), 2.4);
        // leaflet notches
        const double dx = f[2] - f[0], dy = f[3] - f[1];
        for (int k = 1; k < 6; ++k) {
            const double x = f[0] + dx * k / 6.0, y = f[1] + dy * k / 6.0;
            cairo_move_to(cr, x, y);
            // The vector (-dy, dx) is perpendicular to the frond, so ticks are 8 % of its length
            // to either side. For the frond ending at (44, 104), the middle tick starts at (92,
            // 96) and reaches about (90.7, 88.3) and (93.3, 103.7).
            cairo_line_to(cr, x - dy * 0.08, y + dx * 0.08);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + dy * 0.08, y - dx * 0.08);
        }
        SetSource(cr, Ink(kLeafGreen), 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The nuts come last so that they hide the point where the fronds meet.
    for (const auto& c : {std::array<double, 2>{132, 100}, {150, 102}, {141, 114}}) {
        Ball(cr, c[0], c[1], 9, Hex(0x6B4423));
    }
}

void MapleLeaf(cairo_t* cr) {
    const Rgb red = Hex(0xE0551C);
    // 11-point maple outline: three big lobes and two small ones, toothed
    const double pts[][2] = {{128, 30},  {142, 70},  {160, 60},  {156, 98},  {200, 66},
                             {192, 96},  {222, 104}, {190, 128}, {204, 146}, {158, 144},
                             {166, 168}, {132, 156}, {132, 210}, {124, 210}, {124, 156},
                             {90, 168},  {98, 144},  {52, 146},  {66, 128},  {34, 104},
                             {64, 96},   {56, 66},   {100, 98},  {96, 60},   {114, 70}};
    // The points run clockwise from the top and mirror about x 128: a point at x has a partner at
    // 256 - x at the same height. The pairs at x 132 and 124 form the stalk.
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (const auto& p : pts) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    PatternPtr g = LinearGradient(60, 40, 200, 200, Hex(0xF39A2A), Shade(red, 0.85));
    FillOutline(cr, g.get(), Ink(red), kLine);
    cairo_move_to(cr, 128, 216);
    cairo_line_to(cr, 128, 50);
    // The side veins start from one point on the midrib, (128, 150), and mirror each other like
    // the outline. Each needs its own move, since a further line would continue from the last
    // vein's tip.
    cairo_move_to(cr, 128, 150);
    cairo_line_to(cr, 70, 112);
    cairo_move_to(cr, 128, 150);
    cairo_line_to(cr, 186, 112);
    cairo_move_to(cr, 128, 150);
    cairo_line_to(cr, 86, 150);
    cairo_move_to(cr, 128, 150);
    cairo_line_to(cr, 170, 150);
    SetSource(cr, Ink(red), 0.75);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
}

void Ginkgo(cairo_t* cr) {
    const Rgb gold = Hex(0xF2B824);
    cairo_move_to(cr, 128, 206);
    cairo_line_to(cr, 128, 226);
    Stem(cr, Hex(0xA9862A), 5);
    // a fan with the central notch that names the leaf
    auto fan = [&] {
        cairo_move_to(cr, 128, 200);
        cairo_curve_to(cr, 96, 170, 42, 120, 40, 76);
        cairo_curve_to(cr, 60, 50, 100, 44, 118, 56);
        cairo_line_to(cr, 128, 84);
        cairo_line_to(cr, 138, 56);
        cairo_curve_to(cr, 156, 44, 196, 50, 216, 76);
        cairo_curve_to(cr, 214, 120, 160, 170, 128, 200);
        cairo_close_path(cr);
    };
    fan();
    // The gradient is centred on the foot of the fan, so the colour lightens along the veins
    // towards the rim.
    PatternPtr g(cairo_pattern_create_radial(128, 200, 10, 128, 200, 160));
    AddStop(g.get(), 0, Hex(0xD9961A));
    AddStop(g.get(), 1, Hex(0xFFDA5C));
    FillOutline(cr, g.get(), Ink(gold), kLine);
    // A clip can only be narrowed, not lifted, so the saved state is what frees later drawing from
    // it.
    cairo_save(cr);
    fan();
    cairo_clip(cr);
    for (int i = 0; i < 13; ++i) {
        // Veins fan from about 220 to 317 degrees, which is upwards because y points down. Many
        // ends pass the leaf edge, such as the first at about (28, 119), and the clip trims them.
        const double a = M_PI * (1.22 + i * 0.045);
        cairo_move_to(cr, 128, 198);
        cairo_line_to(cr, 128 + std::cos(a) * 130, 198 + std::sin(a) * 124);
    }
    SetSource(cr, Ink(gold), 0.35);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Clover(cairo_t* cr) {
    const Rgb green = Hex(0x3DA043);
    cairo_move_to(cr, 128, 128);
    cairo_curve_to(cr, 132, 170, 150, 196, 176, 220);
    Stem(cr, Shade(green, 0.9), 6);
    for (int i = 0; i < 4; ++i) {
        // Each leaflet is drawn pointing up in its own frame and turned to 45, 135, 225 or 315
        // degrees. Without the save and restore pair the moves and turns would add up from one
        // leaflet to the next.
        cairo_save(cr);
        cairo_translate(cr, 128, 122);
        cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
        // a heart pointing at the centre
        cairo_move_to(cr, 0, 0);
        // The heart starts at the centre of the clover and has its notch at (0, -64). Its two
        // halves mirror about x 0, so edits to one side belong on the other as well.
        cairo_curve_to(cr, -10, -20, -52, -34, -40, -64);
        cairo_curve_to(cr, -32, -82, -8, -80, 0, -64);
        cairo_curve_to(cr, 8, -80, 32, -82, 40, -64);
        cairo_curve_to(cr, 52, -34, 10, -20, 0, 0);
        cairo_close_path(cr);
        PatternPtr g = LinearGradient(0, 0, 0, -78, Shade(green, 0.8), Shade(green, 1.3));
        FillOutline(cr, g.get(), Ink(green), kLine);
        cairo_move_to(cr, 0, -4);
        cairo_line_to(cr, 0, -58);
        SetSource(cr, Hex(0xFFFFFF), 0.35);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, -48, 14, M_PI * 0.15, M_PI * 0.85);
        SetSource(cr, Hex(0xFFFFFF), 0.45);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void Fern(cairo_t* cr) {
    const Rgb green = Hex(0x5E9E34);
    // the rachis: a cubic arc from the lower left that ends in a curled fiddlehead
    const double p0[2] = {70, 226}, p1[2] = {70, 140}, p2[2] = {110, 60}, p3[2] = {178, 56};
    // Evaluates the same cubic curve that cairo_curve_to draws below, from the same four points,
    // so leaflets stay on the stem if the points are moved.
    auto at = [&](double t, double& x, double& y) {
        const double u = 1 - t;
        x = u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0];
        y = u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1];
    };
    cairo_move_to(cr, p0[0], p0[1]);
    cairo_curve_to(cr, p1[0], p1[1], p2[0], p2[1], p3[0], p3[1]);
    for (int i = 0; i <= 24; ++i) {
        // The curl starts straight above its centre (178, 76) at radius 20, which is (178, 56),
        // the end of the stem curve, so the join is smooth. It makes almost one full turn while
        // the radius shrinks from 20 to 4.
        const double a = -M_PI / 2 + i * 0.26;
        const double r = 20 * (1 - i / 30.0);
        cairo_line_to(cr, 178 + std::cos(a) * r, 76 + std::sin(a) * r);
    }
    Stem(cr, Shade(green, 0.85), 5);
    for (int i = 1; i < 18; ++i) {
        const double t = i / 20.0;
        double px = 0, py = 0, qx = 0, qy = 0;
        at(t, px, py);
        // A second point slightly further along gives the direction of growth. The largest t is
        // 0.85, so this sample stays on the curve, and the two points differ, which keeps the
        // length above zero for the division.
        at(t + 0.01, qx, qy);
        const double dx = qx - px, dy = qy - py, len = std::hypot(dx, dy);
        const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
        // Leaflet length swells and tapers: about 24 at the first pair, 46 near t 0.44 and about
        // 22 at the last. The added 6 sets a minimum.
        const double size = 40 * std::sin(M_PI * (0.1 + 0.9 * t)) + 6;
        // The tip lies one size to the side and 0.45 of a size forward, so leaflets lean towards
        // the curl. The second call flips just the sideways part to mirror it.
        Leaf(cr, px, py, px + nx * size + ux * size * 0.45, py + ny * size + uy * size * 0.45, 0.28,
             green, false);
        Leaf(cr, px, py, px - nx * size + ux * size * 0.45, py - ny * size + uy * size * 0.45, 0.28,
             green, false);
    }
}

void Wheat(cairo_t* cr) {
    const Rgb gold = Hex(0xE0A526);
    cairo_move_to(cr, 64, 224);
    cairo_curve_to(cr, 90, 180, 120, 130, 168, 60);
    Stem(cr, Hex(0xC9A04A), 5);
    Leaf(cr, 92, 190, 40, 130, 0.12, Hex(0xB5A040), false, 0.4);
    // grains in pairs along the upper stalk, each with a long awn
    for (int i = 0; i < 7; ++i) {
        const double t = 0.42 + i * 0.085;
        // Grains are placed on the straight line between the stalk's ends, which stays close to
        // the gentle curve drawn above. Bending the stalk more would leave them beside it.
        const double x = 64 + (168 - 64) * t, y = 224 - (224 - 60) * t;
        // This is the line from (64, 224) to (168, 60) scaled to length one: (104, -164) divided
        // by about 194. It must be worked out again if those ends move.
        const double dx = 0.54, dy = -0.84;  // stalk direction
        for (const int side : {-1, 1}) {
            const double nx = -dy * side, ny = dx * side;
            const double tx = x + nx * 18 + dx * 16, ty = y + ny * 18 + dy * 16;
            // The awn is stroked before its grain, so the grain covers the lower end. It starts at
            // the grain tip and goes mainly along the stalk, 40 units forward for 10 outwards.
            cairo_move_to(cr, tx, ty);
            cairo_line_to(cr, tx + nx * 10 + dx * 40, ty + ny * 10 + dy * 40);
            SetSource(cr, Shade(gold, 0.7), 0.8);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
            LeafPath(cr, x, y, tx, ty, 0.42);
            PatternPtr g = LinearGradient(x, y, tx, ty, Shade(gold, 0.85), Shade(gold, 1.25));
            FillOutline(cr, g.get(), Ink(gold), 2.0);
        }
    }
    // top grain
    LeafPath(cr, 166, 66, 184, 36, 0.4);
    FillOutline(cr, gold, Ink(gold), 2.0);
}

void Carrot(cairo_t* cr) {
    const Rgb orange = Hex(0xF07A12);
    for (int i = 0; i < 3; ++i) {
        const double a = -M_PI / 2 - 0.55 + i * 0.42;
        // The leaves are drawn first because they start at (160, 88), inside the shoulder of the
        // root, which then covers their bases.
        Leaf(cr, 160, 88, 160 + std::cos(a) * 72, 88 + std::sin(a) * 60, 0.2, kLeafGreen, true);
    }
    cairo_move_to(cr, 136, 70);
    cairo_curve_to(cr, 160, 60, 192, 86, 184, 104);
    cairo_curve_to(cr, 160, 150, 100, 200, 52, 222);
    cairo_curve_to(cr, 68, 178, 112, 100, 136, 70);
    cairo_close_path(cr);
    PatternPtr g = LinearGradient(120, 80, 150, 110, Shade(orange, 1.25), Shade(orange, 0.8));
    FillOutline(cr, g.get(), Ink(orange), kLine);
    for (int i = 0; i < 5; ++i) {
        const double t = 0.2 + i * 0.14;
        const double x = 160 - (160 - 64) * t, y = 90 + (214 - 90) * t;
        // Creases follow the root's axis and shorten towards the point: at t 0.2 the stroke
        // reaches 11.2 units left of the axis, at 0.76 only about 3.4.
        cairo_move_to(cr, x - 14 * (1 - t), y - 10 * (1 - t));
        cairo_line_to(cr, x + 4, y + 4);
    }
    SetSource(cr, Ink(orange), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Pumpkin(cairo_t* cr) {
    const Rgb orange = Hex(0xEE7414);
    // lobes from the sides in, so the centre lobe overlaps the rest
    const double lobes[][2] = {{-62, 34}, {62, 34}, {-32, 40}, {32, 40}, {0, 40}};
    for (const auto& l : lobes) {
        // Lobes share height and centre line but differ in width: 42 for the outer pair and 48 for
        // the rest. The outer pair takes the pumpkin from x 24 to x 232.
        Ellipse(cr, 128 + l[0], 148, l[1] + 8, 66);
        PatternPtr g = BallGradient(128 + l[0], 146, l[1] + 40, orange);
        FillOutline(cr, g.get(), Ink(orange), kLine);
    }
    // The stalk begins at y 86, just inside the centre lobe, whose top is at y 82, so it needs to
    // follow the lobes.
    cairo_move_to(cr, 128, 86);
    cairo_curve_to(cr, 126, 68, 132, 56, 148, 48);
    Stem(cr, Hex(0x5B7A2A), 12);
    cairo_move_to(cr, 140, 70);
    cairo_curve_to(cr, 170, 60, 186, 80, 176, 92);
    cairo_curve_to(cr, 168, 100, 160, 88, 170, 82);
    SetSource(cr, Hex(0x5B7A2A));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    Leaf(cr, 120, 80, 66, 58, 0.32, kLeafGreen, true);
}

void Lotus(cairo_t* cr) {
    const Rgb pink = Hex(0xEF6F9C);
    // lily pad
    cairo_move_to(cr, 128, 196);
    cairo_arc(cr, 128, 196, 92, -M_PI / 2 + 0.25, -M_PI / 2 + 2 * M_PI - 0.25);
    cairo_close_path(cr);
    cairo_save(cr);
    // Flattens the circle to 30 % without moving its centre: 137.2 + 0.3 * 196 is 196 again. The
    // pad is then 92 units either way across and 27.6 up and down.
    cairo_translate(cr, 0, 196 * (1 - 0.3));
    cairo_scale(cr, 1, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 128, 196);
    // The arc leaves out 0.25 radians on either side of straight up, and the lines to the centre
    // turn that gap into the pad's notch.
    cairo_arc(cr, 128, 196, 92, -M_PI / 2 + 0.25, -M_PI / 2 + 2 * M_PI - 0.25);
    cairo_close_path(cr);
    // The scale is removed before painting. The path keeps its flattened shape, while the
    // gradient's 170 to 224 and the outline width count in plain design units; a stroke under the
    // scale would be thinner at top and bottom.
    cairo_restore(cr);
    PatternPtr pad = LinearGradient(0, 170, 0, 224, Shade(kLeafGreen, 1.2), kDarkGreen);
    FillOutline(cr, pad.get(), Ink(kDarkGreen), kLine);
    // petals: outer pair, middle pair, centre
    const double petals[][4] = {{128, 184, 44, 130},
                                {128, 184, 212, 130},
                                {128, 184, 72, 88},
                                {128, 184, 184, 88},
                                {128, 186, 128, 48}};
    // Painting from the outer pair to the centre petal makes the inner petals overlap the outer
    // ones. The bases at y 184 to 186 lie on the pad, whose top is at about y 168.
    for (const auto& p : petals) {
        LeafPath(cr, p[0], p[1], p[2], p[3], 0.3, 0.2);
        PatternPtr g = LinearGradient(p[0], p[1], p[2], p[3], Hex(0xFFF0F5), pink);
        FillOutline(cr, g.get(), Hex(0xA8305E), kLine * 0.9);
    }
}

void Lavender(cairo_t* cr) {
    const Rgb purple = Hex(0x7F5CC4);
    const double stems[][3] = {{128, 48, 0}, {86, 70, -1}, {172, 70, 1}};
    for (const auto& s : stems) {
        cairo_move_to(cr, 128, 222);
        cairo_curve_to(cr, 128 + s[2] * 10, 180, s[0], 140, s[0], s[1]);
        Stem(cr, Hex(0x6F8E4A), 4);
    }
    // A second loop, so that no stem is drawn across a finished flower spike.
    for (const auto& s : stems) {
        for (int i = 0; i < 8; ++i) {
            const double t = i / 7.0;
            const double y = s[1] + t * 78;
            const double x = s[0] + s[2] * t * t * 8;
            const double w = 9 - t * 2;
            Ellipse(cr, x - 7, y, w * 0.8, w);
            // The right floret of each pair sits 4 units lower than the left, which staggers the
            // spike. The sixteen ellipses share one path, so the gradient runs down the whole
            // spike.
            Ellipse(cr, x + 7, y + 4, w * 0.8, w);
        }
        PatternPtr g =
            LinearGradient(0, s[1], 0, s[1] + 80, Shade(purple, 1.3), Shade(purple, 0.85));
        FillOutline(cr, g.get(), Ink(purple), 1.8);
    }
    // the ribbon that ties the bunch
    RoundedRect(cr, 110, 178, 36, 14, 5);
    FillOutline(cr, Hex(0xE8C25A), Hex(0x8A6A1A), 2);
}

void Acorn(cairo_t* cr) {
    const Rgb nut = Hex(0xC88A45);
    const Rgb cap = Hex(0x7A4D27);
    // nut
    cairo_move_to(cr, 72, 120);
    cairo_curve_to(cr, 68, 176, 100, 214, 128, 224);
    // Closing the path leaves a straight top edge at y 120. The cap, painted next, has its lower
    // edge at y 124 and below, which hides it.
    cairo_curve_to(cr, 156, 214, 188, 176, 184, 120);
    cairo_close_path(cr);
    PatternPtr g = BallGradient(120, 150, 80, nut);
    FillOutline(cr, g.get(), Ink(nut), kLine);
    Gloss(cr, 98, 156, 8, 20, 0.2);
    // scaly cap
    cairo_move_to(cr, 60, 124);
    cairo_curve_to(cr, 58, 78, 94, 62, 128, 62);
    cairo_curve_to(cr, 162, 62, 198, 78, 196, 124);
    cairo_curve_to(cr, 170, 132, 86, 132, 60, 124);
    cairo_close_path(cr);
    PatternPtr cg = BallGradient(124, 96, 70, cap);
    FillOutline(cr, cg.get(), Ink(cap), kLine);
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 6 + r; ++i) {
            // Rows hold 6, 7 and 8 scales, with the step shortened to match: 19.2, 16 and about
            // 13.7. The middle row is shifted by 8. Writing 96.0 keeps the division from being cut
            // to a whole number.
            const double x = 80 + (96.0 / (5 + r)) * i + (r % 2) * 8, y = 84 + r * 14;
            // Starts each scale separately; otherwise the arcs would be chained together by
            // straight lines.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 7, 0.1 * M_PI, 0.9 * M_PI);
        }
    SetSource(cr, Shade(cap, 1.5), 0.7);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_move_to(cr, 128, 64);
    cairo_curve_to(cr, 128, 52, 134, 44, 142, 38);
    Stem(cr, cap, 6);
    Leaf(cr, 136, 46, 196, 34, 0.3, kLeafGreen, true);
    Leaf(cr, 132, 48, 84, 30, 0.28, Shade(kLeafGreen, 0.9), true);
}

void CherryBlossom(cairo_t* cr) {
    const Rgb pink = Hex(0xF4A6C6);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 128, 128);
        // Petals stand 72 degrees apart, each drawn upright in its own turned frame. The gradient
        // is set up in that frame too, so it runs from centre to tip in each petal.
        cairo_rotate(cr, i * 2 * M_PI / 5);
        // petal with the notched tip of the sakura
        cairo_move_to(cr, 0, -8);
        cairo_curve_to(cr, -40, -30, -50, -76, -22, -94);
        cairo_line_to(cr, 0, -82);
        cairo_line_to(cr, 22, -94);
        cairo_curve_to(cr, 50, -76, 40, -30, 0, -8);
        cairo_close_path(cr);
        PatternPtr g = LinearGradient(0, 0, 0, -94, Hex(0xE0457E), Hex(0xFFE4EF));
        // Adds the body pink halfway between the deep centre and the pale tip, so the petal passes
        // through its main colour instead of blending directly between the two ends.
        cairo_pattern_add_color_stop_rgb(g.get(), 0.5, pink.R, pink.G, pink.B);
        FillOutline(cr, g.get(), Hex(0xB02A62), kLine * 0.9);
        cairo_restore(cr);
    }
    for (int i = 0; i < 10; ++i) {
        const double a = i * M_PI / 5 + 0.3;
        cairo_move_to(cr, 128, 128);
        cairo_line_to(cr, 128 + std::cos(a) * 30, 128 + std::sin(a) * 30);
    }
    SetSource(cr, Hex(0xB02A62));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 10; ++i) {
        // Repeats the angle formula of the filament loop above, so each anther sits on the end of
        // its own filament, at radius 31 against 30. The two loops must change together.
        const double a = i * M_PI / 5 + 0.3;
        Circle(cr, 128 + std::cos(a) * 31, 128 + std::sin(a) * 31, 3.6);
    }
    SetSource(cr, Hex(0xF9C623));
    cairo_fill(cr);
    // Drawn last to hide the point where the ten filaments cross.
    Circle(cr, 128, 128, 9);
    SetSource(cr, Hex(0xC2185B));
    cairo_fill(cr);
}

void Banana(cairo_t* cr) {
    const Rgb yellow = Hex(0xF6D32D);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 150, 58);
        // The three bananas turn about one pivot at (150, 58) by -0.45, -0.07 and 0.31 radians,
        // each overlapping the one before.
        cairo_rotate(cr, -0.45 + i * 0.38);
        cairo_move_to(cr, -4, 0);
        cairo_curve_to(cr, -70, 40, -70, 130, -10, 166);
        cairo_curve_to(cr, -2, 170, 4, 166, 2, 160);
        cairo_curve_to(cr, -36, 120, -30, 50, 10, 6);
        cairo_close_path(cr);
        PatternPtr g = LinearGradient(-60, 80, 0, 80, Shade(yellow, 0.8), Shade(yellow, 1.2));
        FillOutline(cr, g.get(), Hex(0x8A6A0C), kLine);
        Circle(cr, -8, 164, 4);
        SetSource(cr, Hex(0x4A3410));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // This block spans x 138 to 160 and y 36 to 66, so it covers the pivot and joins the three
    // upper ends into one bunch. It has to come after them.
    RoundedRect(cr, 138, 36, 22, 30, 5);
    FillOutline(cr, Hex(0x8BAA3A), Hex(0x4A5A1A), 2.4);
}

void Monstera(cairo_t* cr) {
    const Rgb green = Hex(0x2F7D3A);
    cairo_move_to(cr, 128, 190);
    cairo_curve_to(cr, 132, 206, 140, 216, 150, 226);
    // The stalk is painted outside the group below, so clearing the cuts does not touch it.
    Stem(cr, green, 7);
    auto leaf = [&] {
        cairo_move_to(cr, 128, 196);
        cairo_curve_to(cr, 60, 186, 28, 130, 40, 88);
        cairo_curve_to(cr, 50, 50, 96, 30, 128, 58);
        cairo_curve_to(cr, 160, 30, 206, 50, 216, 88);
        cairo_curve_to(cr, 228, 130, 196, 186, 128, 196);
        cairo_close_path(cr);
    };
    auto cuts = [&] {
        const double splits[][4] = {{92, 116, 20, 108},   {96, 150, 40, 184}, {164, 116, 236, 108},
                                    {160, 150, 216, 184}, {100, 92, 52, 50},  {156, 92, 204, 50}};
        // The splits run past the leaf edge, for example to x 20 where the leaf lies further
        // right, so they open at the rim and read as slits.
        for (const auto& sp : splits) LeafPath(cr, sp[0], sp[1], sp[2], sp[3], 0.07, 0.6);
        for (const auto& h : {std::array<double, 2>{110, 128}, {146, 128}, {114, 164}, {142, 164}})
            Ellipse(cr, h[0], h[1], 6, 9);
    };
    // Cut the splits and holes out of the leaf itself, so the tile (and shadow) show through.
    cairo_push_group(cr);
    leaf();
    PatternPtr g = LinearGradient(40, 50, 216, 196, Shade(green, 1.35), Shade(green, 0.8));
    FillOutline(cr, g.get(), Ink(green), kLine);
    cairo_move_to(cr, 128, 192);
    cairo_line_to(cr, 128, 62);
    SetSource(cr, Shade(green, 1.5), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Clearing acts on the temporary group surface alone. Done directly on cr, it would erase what
    // was already painted beneath the leaf.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cuts();
    cairo_fill(cr);
    // Normal painting has to return before the cut edges are stroked, or those strokes would erase
    // as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_save(cr);
    leaf();
    // The cut paths stick out beyond the leaf, so the clip stops their outlines from being drawn
    // in the air around it. It is released before the group is taken off.
    cairo_clip(cr);
    cuts();
    SetSource(cr, Ink(green));
    cairo_set_line_width(cr, kLine * 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Turns the finished group into the source and ends the redirection, so that the following
    // paint lays leaf and openings down in one piece. Every push needs this matching pop.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void Succulent(cairo_t* cr) {
    const Rgb teal = Hex(0x5DBFA6);
    // Rings are listed from outermost to innermost, and painting follows that order so that inner
    // leaves overlap outer ones. Phase turns a ring in radians, which keeps its leaves from lining
    // up with the ring below.
    const struct {
        int N;
        double R, Phase, Bulge;
    } rings[] = {{9, 100, 0.0, 0.34}, {8, 74, 0.35, 0.38}, {6, 48, 0.1, 0.42}, {4, 26, 0.8, 0.5}};
    int k = 0;
    for (const auto& ring : rings) {
        for (int i = 0; i < ring.N; ++i) {
            const double a = ring.Phase + i * 2 * M_PI / ring.N;
            LeafPath(cr, 128, 128, 128 + std::cos(a) * ring.R, 128 + std::sin(a) * ring.R,
                     ring.Bulge, 0.3);
            // Inner rings get lighter: the factors are 0.85, 0.97, 1.09 and 1.21.
            const Rgb c = Shade(teal, 0.85 + 0.12 * k);
            PatternPtr g =
                LinearGradient(128, 128, 128 + std::cos(a) * ring.R, 128 + std::sin(a) * ring.R,
                               Shade(c, 0.75), Mix(c, Hex(0xF08AAE), 0.45));
            // Holds the ring's own colour at three quarters of the length, so the pink tint is
            // confined to the last quarter near the tip.
            cairo_pattern_add_color_stop_rgb(g.get(), 0.75, c.R, c.G, c.B);
            FillOutline(cr, g.get(), Hex(0x1F5A4C), 2.4);
        }
        ++k;
    }
}

void LemonSlice(cairo_t* cr) {
    const Rgb rind = Hex(0xF5C518);
    Circle(cr, 128, 128, 92);
    FillOutline(cr, rind, Hex(0xA07A08), kLine);
    Circle(cr, 128, 128, 82);
    SetSource(cr, Hex(0xFFF8DA));
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i) {
        // Nine segments of 40 degrees, each trimmed by 0.06 radians at both ends. The gaps of 0.12
        // radians let the pale pith show as dividing walls.
        const double a0 = i * 2 * M_PI / 9 + 0.06, a1 = (i + 1) * 2 * M_PI / 9 - 0.06;
        // The wedge starts 8 units out along its middle line, and cairo_arc then adds the straight
        // side to the arc by itself. The pith disc of radius 9 drawn at the end covers these inner
        // points.
        cairo_move_to(cr, 128 + std::cos((a0 + a1) / 2) * 8, 128 + std::sin((a0 + a1) / 2) * 8);
        cairo_arc(cr, 128, 128, 74, a0, a1);
        cairo_close_path(cr);
        PatternPtr g(cairo_pattern_create_radial(128, 128, 4, 128, 128, 74));
        AddStop(g.get(), 0, Hex(0xFFF6B0));
        AddStop(g.get(), 1, Hex(0xFBD934));
        FillOutline(cr, g.get(), Hex(0xE9C43A), 1.2);
        for (int j = 0; j < 3; ++j) {
            // Three pulp streaks at 30, 50 and 70 % of the segment's angle, between radii 28 and
            // 62, so they stay clear of its walls and rim.
            const double a = a0 + (a1 - a0) * (0.3 + 0.2 * j);
            cairo_move_to(cr, 128 + std::cos(a) * 28, 128 + std::sin(a) * 28);
            cairo_line_to(cr, 128 + std::cos(a) * 62, 128 + std::sin(a) * 62);
        }
        SetSource(cr, Hex(0xFFFFFF), 0.55);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    Circle(cr, 128, 128, 9);
    SetSource(cr, Hex(0xFFF8DA));
    cairo_fill(cr);
}

void Eggplant(cairo_t* cr) {
    const Rgb purple = Hex(0x5E2A86);
    cairo_move_to(cr, 150, 64);
    cairo_curve_to(cr, 190, 70, 206, 110, 196, 150);
    cairo_curve_to(cr, 184, 204, 120, 226, 82, 206);
    cairo_curve_to(cr, 44, 186, 56, 140, 96, 116);
    cairo_curve_to(cr, 120, 100, 124, 70, 150, 64);
    cairo_close_path(cr);
    PatternPtr g = BallGradient(140, 140, 90, purple);
    FillOutline(cr, g.get(), Hex(0x2A0E40), kLine);
    Gloss(cr, 160, 116, 8, 26, 0.5);
    Gloss(cr, 96, 180, 5, 14, 1.1);
    for (int i = 0; i < 5; ++i) {
        // The angles run from 27 to about 123 degrees, which is downwards on screen, so the sepals
        // hang over the top of the fruit. The stalk drawn afterwards hides their common base.
        const double a = M_PI * 0.15 + i * 0.42;
        LeafPath(cr, 156, 62, 156 + std::cos(a) * 40, 62 + std::sin(a) * 36, 0.3);
    }
    FillOutline(cr, kLeafGreen, Ink(kLeafGreen), 2.4);
    cairo_move_to(cr, 156, 60);
    cairo_curve_to(cr, 158, 46, 168, 36, 180, 32);
    Stem(cr, kLeafGreen, 8);
}

void Pineapple(cairo_t* cr) {
    const Rgb gold = Hex(0xE9A52A);
    for (int i = 0; i < 7; ++i) {
        const double a = -M_PI / 2 + (i - 3) * 0.3;
        // The middle leaf is 72 long, and each step outwards loses 8, down to 48 at the sides. The
        // fruit is painted later and covers the common base at y 100.
        const double len = 72 - std::abs(i - 3) * 8;
        Leaf(cr, 128, 100, 128 + std::cos(a) * len * 0.8, 96 + std::sin(a) * len, 0.16, kDarkGreen,
             false);
    }
    Ellipse(cr, 128, 160, 50, 64);
    PatternPtr g = BallGradient(128, 160, 70, gold);
    FillOutline(cr, g.get(), Ink(gold), kLine);
    cairo_save(cr);
    // The clip is one unit smaller than the fruit all round, which keeps the lattice off most of
    // the outline.
    Ellipse(cr, 128, 160, 49, 63);
    cairo_clip(cr);
    for (int i = -6; i <= 6; ++i) {
        // Each pass adds one line per diagonal direction, 140 across and 140 down, so they cross
        // at right angles. The lines run from y 90 to 230, past the fruit's 96 to 224, and the
        // clip trims the excess.
        cairo_move_to(cr, 128 + i * 18 - 70, 90);
        cairo_line_to(cr, 128 + i * 18 + 70, 230);
        cairo_move_to(cr, 128 + i * 18 + 70, 90);
        cairo_line_to(cr, 128 + i * 18 - 70, 230);
    }
    SetSource(cr, Ink(gold), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = -6; i <= 6; ++i)
        for (int j = 0; j < 10; ++j) {
            // Odd rows move by 9, half the spacing of 18, which staggers the dots. The grid is
            // larger than the fruit and relies on the clip.
            const double y = 96 + j * 18 + 9, x = 128 + i * 18 + ((j % 2) ? 9 : 0);
            Circle(cr, x, y, 2);
        }
    SetSource(cr, Hex(0x7A4A10), 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Watermelon(cairo_t* cr) {
    // a wedge: rind arc at the bottom, point at the top
    const double cx = 128, cy = 40, r = 178;
    // Angles count clockwise from the right, so half of pi points straight down. With 0.62 radians
    // on each side the wedge opens to about 71 degrees, and its lowest point is y 40 + 178 = 218.
    const double a0 = M_PI / 2 - 0.62, a1 = M_PI / 2 + 0.62;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0x2F8A3A), Hex(0x14501E), kLine);
    cairo_move_to(cr, cx, cy + 2);
    // Each inner layer has a smaller radius, a lower point and a slightly narrower angle. That
    // leaves a green band of 12 units and a pale one of 8 along the arc, with just a thin margin
    // at the sides.
    cairo_arc(cr, cx, cy, r - 12, a0 + 0.02, a1 - 0.02);
    cairo_close_path(cr);
    SetSource(cr, Hex(0xE7F5C8));
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + 6);
    cairo_arc(cr, cx, cy, r - 20, a0 + 0.03, a1 - 0.03);
    cairo_close_path(cr);
    PatternPtr g = LinearGradient(0, cy, 0, cy + r, Hex(0xF4606A), Hex(0xD92436));
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        const double a = a0 + (a1 - a0) * (0.15 + i * 0.235);
        // The dark stripes run between radii 168 and 175, inside the green band from 166 to 178.
        cairo_move_to(cr, cx + std::cos(a) * (r - 3), cy + std::sin(a) * (r - 3));
        cairo_line_to(cr, cx + std::cos(a) * (r - 10), cy + std::sin(a) * (r - 10));
    }
    SetSource(cr, Hex(0x14501E));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    const double seeds[][2] = {{128, 110}, {104, 140}, {152, 140}, {84, 172},
                               {128, 168}, {172, 172}, {108, 196}, {150, 196}};
    for (const auto& s : seeds) {
        cairo_save(cr);
        cairo_translate(cr, s[0], s[1]);
        cairo_rotate(cr, (s[0] - 128) / 200.0);
        Ellipse(cr, 0, 0, 4, 7);
        // Restoring resets the tilt for the next seed but keeps the points already added, so the
        // single fill afterwards paints all eight.
        cairo_restore(cr);
    }
    SetSource(cr, Hex(0x2A1A14));
    cairo_fill(cr);
}

void Bluebell(cairo_t* cr) {
    const Rgb blue = Hex(0x4C5FC8);
    Leaf(cr, 92, 224, 44, 120, 0.15, kLeafGreen, true, 0.3);
    Leaf(cr, 100, 224, 112, 128, 0.12, kLeafGreen, true, 0.3);
    // one arched stem; the bells hang from it, largest at the bottom
    cairo_move_to(cr, 96, 224);
    cairo_curve_to(cr, 84, 130, 120, 44, 206, 60);
    Stem(cr, Hex(0x5E8A34), 4);
    // Each entry is the point where the bell hangs and its scale. The scale grows towards the foot
    // of the stem.
    const double bells[][3] = {{196, 62, 0.8}, {164, 56, 0.9}, {132, 66, 1.0}, {104, 92, 1.1}};
    for (const auto& b : bells) {
        const double x = b[0], y = b[1], s = b[2];
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 2, y + 8, x + 2, y + 12, x, y + 16 * s);
        SetSource(cr, Hex(0x5E8A34));
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
        // The bell starts at y + 14 * s while its little stalk reaches y + 16 * s, so the bell,
        // painted second, covers the stalk's end.
        const double top = y + 14 * s;
        // The scale is multiplied into the offsets instead of being set on the context, so the 2.4
        // outline is equally thick on small and large bells.
        cairo_move_to(cr, x - 12 * s, top + 6 * s);
        cairo_curve_to(cr, x - 12 * s, top - 2 * s, x + 12 * s, top - 2 * s, x + 12 * s,
                       top + 6 * s);
        cairo_curve_to(cr, x + 14 * s, top + 22 * s, x + 18 * s, top + 30 * s, x + 24 * s,
                       top + 36 * s);
        cairo_curve_to(cr, x + 14 * s, top + 34 * s, x + 10 * s, top + 38 * s, x + 6 * s,
                       top + 34 * s);
        cairo_curve_to(cr, x + 2 * s, top + 40 * s, x - 2 * s, top + 40 * s, x - 6 * s,
                       top + 34 * s);
        cairo_curve_to(cr, x - 10 * s, top + 38 * s, x - 14 * s, top + 34 * s, x - 24 * s,
                       top + 36 * s);
        cairo_curve_to(cr, x - 18 * s, top + 30 * s, x - 14 * s, top + 22 * s, x - 12 * s,
                       top + 6 * s);
        cairo_close_path(cr);
        PatternPtr g =
            LinearGradient(x - 20 * s, 0, x + 20 * s, 0, Shade(blue, 1.4), Shade(blue, 0.8));
        FillOutline(cr, g.get(), Ink(blue), 2.4);
    }
}

void PeaPod(cairo_t* cr) {
    const Rgb green = Hex(0x79B83C);
    cairo_save(cr);
    cairo_translate(cr, 128, 136);
    cairo_rotate(cr, -0.55);
    // open pod: outer shell, lighter inside, peas in a row
    cairo_move_to(cr, -100, 0);
    cairo_curve_to(cr, -60, 50, 60, 50, 100, -6);
    cairo_curve_to(cr, 60, 22, -60, 22, -100, 0);
    cairo_close_path(cr);
    PatternPtr g = LinearGradient(0, 0, 0, 44, Shade(green, 1.1), Shade(green, 0.75));
    FillOutline(cr, g.get(), Ink(green), kLine);
    for (int i = 0; i < 5; ++i) {
        const double x = -64 + i * 32;
        // Lets the row sag with the pod: the middle pea sits at y 12 and the outer ones, at x -64
        // and 64, at about -1. With a spacing of 32 and a diameter of 30 they nearly touch.
        const double y = 8 - 0.0016 * x * x * 2 + 4;
        Ball(cr, x, y, 15, Hex(0x8CCB4A));
        Gloss(cr, x - 5, y - 6, 3, 5);
    }
    // The upper edge is painted after the peas and overlaps their tops, which makes them look
    // tucked into the pod.
    cairo_move_to(cr, -100, 0);
    cairo_curve_to(cr, -60, -32, 60, -38, 100, -6);
    cairo_curve_to(cr, 60, -12, -60, -8, -100, 0);
    cairo_close_path(cr);
    PatternPtr lid = LinearGradient(0, -30, 0, 0, Shade(green, 1.25), Shade(green, 0.85));
    FillOutline(cr, lid.get(), Ink(green), kLine * 0.9);
    // stem and tendril
    cairo_move_to(cr, 100, -6);
    cairo_curve_to(cr, 114, -10, 120, -22, 118, -34);
    Stem(cr, Shade(green, 0.85), 5);
    cairo_move_to(cr, 118, -34);
    cairo_curve_to(cr, 100, -50, 90, -30, 104, -28);
    SetSource(cr, Ink(green));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Avocado(cairo_t* cr) {
    // Builds the pear shape at a scale about (128, 136) and restores the frame before returning,
    // so outline width and gradient stay in design units. Painting is left to the caller.
    auto body = [&](double s) {
        cairo_save(cr);
        cairo_translate(cr, 128, 136);
        cairo_scale(cr, s, s);
        cairo_move_to(cr, 0, -96);
        cairo_curve_to(cr, 34, -96, 44, -52, 56, -16);
        cairo_curve_to(cr, 78, 40, 50, 86, 0, 86);
        cairo_curve_to(cr, -50, 86, -78, 40, -56, -16);
        cairo_curve_to(cr, -44, -52, -34, -96, 0, -96);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
    body(1.0);
    FillOutline(cr, Hex(0x2F5A1E), Hex(0x182E0E), kLine);
    // The same outline at 86 % leaves a skin of about 13 units at the top and 12 at the bottom.
    body(0.86);
    // The inner circle is centred on the stone, so the flesh is lightest around it and turns green
    // towards the skin.
    PatternPtr flesh(cairo_pattern_create_radial(128, 160, 20, 128, 150, 100));
    AddStop(flesh.get(), 0, Hex(0xF0F0A0));
    AddStop(flesh.get(), 0.7, Hex(0xC8DE6A));
    AddStop(flesh.get(), 1, Hex(0x8DBA3C));
    cairo_set_source(cr, flesh.get());
    cairo_fill(cr);
    Ball(cr, 128, 160, 34, Hex(0x8A5A32));
    Gloss(cr, 116, 148, 7, 12);
}

void Seedling(cairo_t* cr) {
    const Rgb soil = Hex(0x6E4A32);
    cairo_move_to(cr, 128, 190);
    cairo_curve_to(cr, 126, 160, 132, 130, 128, 104);
    Stem(cr, Hex(0x6FA83A), 8);
    // two round seed leaves and a pointed true leaf between
    cairo_save(cr);
    cairo_move_to(cr, 128, 108);
    cairo_curve_to(cr, 110, 70, 60, 60, 40, 84);
    cairo_curve_to(cr, 50, 118, 100, 128, 128, 108);
    cairo_close_path(cr);
    cairo_move_to(cr, 128, 108);
    cairo_curve_to(cr, 146, 70, 196, 60, 216, 84);
    cairo_curve_to(cr, 206, 118, 156, 128, 128, 108);
    cairo_close_path(cr);
    cairo_restore(cr);
    // Both seed leaves share one gradient across the full width, so the right one comes out darker
    // than the left.
    PatternPtr g = LinearGradient(40, 70, 216, 120, Hex(0x9ED25A), Hex(0x5E9E2E));
    FillOutline(cr, g.get(), Hex(0x2E5A14), kLine);
    Leaf(cr, 128, 106, 132, 50, 0.3, Hex(0x78B840), true);
    // soil mound
    cairo_move_to(cr, 40, 216);
    // The mound rises to about y 186 in the middle and is drawn after the stem, whose foot at y
    // 190 it buries.
    cairo_curve_to(cr, 60, 176, 196, 176, 216, 216);
    cairo_close_path(cr);
    PatternPtr sg = LinearGradient(0, 180, 0, 216, Shade(soil, 1.25), Shade(soil, 0.8));
    FillOutline(cr, sg.get(), Ink(soil), kLine);
    // The seed is a literal, so nothing from the run itself, such as the clock, feeds into the
    // scatter of specks.
    Rng rng(9);
    for (int i = 0; i < 14; ++i) {
        Circle(cr, rng.Range(66, 190), rng.Range(196, 212), rng.Range(1.2, 2.6));
    }
    SetSource(cr, Shade(soil, 1.6), 0.6);
    cairo_fill(cr);
}

using PlantPainter = void (*)(cairo_t*);

// Ties a painter to its published number. The number is separate from the position in kPlants, and
// the two drift apart at the gaps: Banana is at index 23 but has number 25.
struct Plant {
    int Number;  // the number in the resource name
    PlantPainter Paint;
};

// The resource numbers skip 24 and 33, as the board's plant face table does.
constexpr std::array<Plant, 34> kPlants = {{
    {1, Sunflower},  {2, Tulip},       {3, Apple},          {4, Cherries},     {5, Strawberry},
    {6, Grapes},     {7, Mushroom},    {8, Saguaro},        {9, BarrelCactus}, {10, PineTree},
    {11, RoundTree}, {12, PalmTree},   {13, MapleLeaf},     {14, Ginkgo},      {15, Clover},
    {16, Fern},      {17, Wheat},      {18, Carrot},        {19, Pumpkin},     {20, Lotus},
    {21, Lavender},  {22, Acorn},      {23, CherryBlossom}, {25, Banana},      {26, Monstera},
    {27, Succulent}, {28, LemonSlice}, {29, Eggplant},      {30, Pineapple},   {31, Watermelon},
    {32, Bluebell},  {34, PeaPod},     {35, Avocado},       {36, Seedling},
}};

// The index is a position in kPlants, not a resource number, and must lie between 0 and 33 because
// the lookup is unchecked. The tile comes first so that the plant and its shadow land on top of
// it.
void PaintPlant(cairo_t* cr, int index) {
    PaintIvoryTile(cr, true);
    Motif(cr, [&](cairo_t* c) { kPlants[static_cast<size_t>(index)].Paint(c); });
}

}  // namespace

// Draws nothing itself: it returns one description per plant, in table order, each pairing
// PaintPlant with the index that selects the plant when the face is painted. Adding a plant means
// extending kPlants and its size.
std::vector<FaceDef> PlantFaces() {
    std::vector<FaceDef> faces;
    for (size_t i = 0; i < kPlants.size(); ++i) {
        char name[32];
        // Pads the number to two digits, so index 0 becomes plant_mat_01 and index 33 becomes
        // plant_mat_36. Twelve characters and the terminator fit easily into the 32-byte buffer.
        std::snprintf(name, sizeof name, "plant_mat_%02d", kPlants[i].Number);
        faces.push_back({"Faces/Plant", name, PaintPlant, static_cast<int>(i)});
    }
    return faces;
}

}  // namespace assetgen
