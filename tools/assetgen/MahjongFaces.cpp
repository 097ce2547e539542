// Mahjong faces: characters (numeral over 萬), circles, bamboo, winds, dragons and the blank.
// The suits keep their traditional arrangements so players who know the tiles read them at
// once; the counts and glyph shapes alone tell every face apart, colour only helps.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "Faces.h"
#include "Paint.h"

namespace assetgen {

namespace {

// Draws 34 tile faces and a blank as cairo vector art and lists them as FaceDef entries.
// MahjongFaces numbers its entries in one running sequence and PaintFace turns that number back
// into a suit and rank, so the two must keep the same order. The suit painters lay the ivory tile
// first, choose an arrangement, then draw it through Motif, so one call shadows the whole
// arrangement. Shapes pass between helpers as the context's current path, which a plain fill or
// stroke empties. Coordinates are for a 256-unit face centred on (128, 128).
constexpr Rgb kNavy = Hex(0x18264F);
constexpr Rgb kRed = Hex(0xC0232C);
constexpr Rgb kGreen = Hex(0x1B7A44);
constexpr Rgb kBlue = Hex(0x1E5AA6);

// Every motif casts the same small soft shadow so the face looks inlaid, not printed.
void Motif(cairo_t* cr, const std::function<void(cairo_t*)>& draw) {
    WithShadow(cr, draw, 1.6, 2.4, 4.0, Hex(0x5A4420), 0.35);
}

// `weight` thickens the strokes beyond the font's boldest, for glyphs that must survive being
// shrunk to a few dozen pixels.
void Glyph(cairo_t* cr, const char* utf8, double size, double cx, double cy, Rgb colour,
           double weight = 0) {
    // This only leaves the outline as the current path, so one path can serve both the fill and
    // the stroke. The gradient covers the nominal size: 122 centred on 77 runs from y 16, light,
    // to y 138, dark.
    TextPathCentred(cr, utf8, Font{kSerifCjk, true, size}, cx, cy);
    PatternPtr p =
        LinearGradient(0, cy - size / 2, 0, cy + size / 2, Shade(colour, 1.15), Shade(colour, 0.8));
    cairo_set_source(cr, p.get());
    if (weight > 0) {
        cairo_set_line_width(cr, weight);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // A plain fill would empty the path and leave the stroke nothing to draw. The stroke is
        // centred on the outline, so a weight of 4.5 grows the glyph by 2.25 units on each side.
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// ---- Characters ------------------------------------------------------------------------------

void PaintCharacter(cairo_t* cr, int rank) {
    // Indexed by rank - 1 without a range check, so rank must be 1 to 9.
    static constexpr std::array<const char*, 9> kNumerals = {"一", "二", "三", "四", "五",
                                                             "六", "七", "八", "九"};
    PaintIvoryTile(cr, true);
    Motif(cr, [&](cairo_t* c) {
        // The numeral is what tells the nine apart, so it gets the larger share of the face.
        Glyph(c, kNumerals[static_cast<size_t>(rank - 1)], 122, 128, 77, kNavy, 4.5);
        // By nominal size the numeral ends at 77 + 61 = 138 and this glyph starts at 186 - 46 =
        // 140, so enlarging one means moving the other.
        Glyph(c, "萬", 92, 128, 186, kRed);
    });
}

// ---- Circles ---------------------------------------------------------------------------------

// One coin-like dot: coloured rim with eight notches, ivory ring, coloured core with a flower.
void Dot(cairo_t* cr, double cx, double cy, double r, Rgb colour) {
    const Rgb ivory = Hex(0xFBF5E6);
    // Built once for the full radius and used again for the core, so rim and core share one
    // continuous shading.
    PatternPtr ball = BallGradient(cx, cy, r, colour);
    Circle(cr, cx, cy, r);
    cairo_set_source(cr, ball.get());
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        // The extra M_PI / 8 keeps notches off the horizontal and vertical axes. They span 0.715 r
        // to 0.885 r, inside the rim that the ivory disc of 0.62 r leaves showing.
        const double a = i * M_PI / 4 + M_PI / 8;
        Circle(cr, cx + std::cos(a) * r * 0.80, cy + std::sin(a) * r * 0.80, r * 0.085);
    }
    SetSource(cr, ivory);
    cairo_fill(cr);
    Circle(cr, cx, cy, r * 0.62);
    SetSource(cr, ivory);
    cairo_fill(cr);
    Circle(cr, cx, cy, r * 0.48);
    cairo_set_source(cr, ball.get());
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        Circle(cr, cx + std::cos(a) * r * 0.27, cy + std::sin(a) * r * 0.27, r * 0.11);
    }
    // The centre spot joins the six petals still waiting in the path, and one fill paints all
    // seven.
    Circle(cr, cx, cy, r * 0.12);
    SetSource(cr, ivory, 0.95);
    cairo_fill(cr);
    Circle(cr, cx, cy, r);
    SetSource(cr, Shade(colour, 0.5));
    // The floor matters for small dots: r = 23 would give 1.38 and gets 1.5, while r = 40 gets
    // 2.4.
    cairo_set_line_width(cr, std::max(1.5, r * 0.06));
    cairo_stroke(cr);
}

// The one-circle is a single large medallion with a petal ring, as on classic sets.
void BigDot(cairo_t* cr) {
    const double cx = 128, cy = 128;
    // Sixteen leaves run from radius 70 to 100. They are painted first so that the disc of radius
    // 74 hides their inner ends.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        LeafPath(cr, cx + std::cos(a) * 70, cy + std::sin(a) * 70, cx + std::cos(a) * 100,
                 cy + std::sin(a) * 100, 0.45);
    }
    FillOutline(cr, kGreen, Shade(kGreen, 0.55), 1.5);
    Dot(cr, cx, cy, 74, kBlue);
    // Covers the flower Dot has just drawn, whose petals reach 0.38 * 74 = 28.1. The blue core,
    // 0.48 * 74 = 35.5, still shows as a thin band around this red one.
    Circle(cr, cx, cy, 30);
    PatternPtr core = BallGradient(cx, cy, 30, kRed);
    cairo_set_source(cr, core.get());
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + M_PI / 6;
        Circle(cr, cx + std::cos(a) * 16, cy + std::sin(a) * 16, 5.5);
    }
    Circle(cr, cx, cy, 6);
    SetSource(cr, Hex(0xFBF5E6));
    cairo_fill(cr);
}

// One dot by its centre. The radius is not stored because the dots of a face share the r chosen in
// PaintCircles.
struct DotAt {
    double X, Y;
    Rgb Colour;
};

// Picks centres and one radius by rank. The radius must stay below half the distance between
// neighbours or dots overlap: rank 4 has centres 88 apart with r = 35, rank 8 has rows 49 apart
// with r = 23. A rank outside 1 to 8 falls through to the nine-dot grid.
void PaintCircles(cairo_t* cr, int rank) {
    PaintIvoryTile(cr, true);
    std::vector<DotAt> dots;
    double r = 30;
    switch (rank) {
        case 1:
            break;
        case 2:
            r = 40;
            dots = {{128, 80, kGreen}, {128, 176, kBlue}};
            break;
        case 3:
            r = 33;
            dots = {{74, 72, kBlue}, {128, 128, kRed}, {182, 184, kGreen}};
            break;
        case 4:
            r = 35;
            dots = {{84, 84, kBlue}, {172, 84, kGreen}, {84, 172, kGreen}, {172, 172, kBlue}};
            break;
        case 5:
            r = 30;
            dots = {{78, 78, kBlue},
                    {178, 78, kGreen},
                    {128, 128, kRed},
                    {78, 178, kGreen},
                    {178, 178, kBlue}};
            break;
        case 6:
            r = 27;
            dots = {{94, 60, kGreen}, {162, 60, kGreen}, {94, 138, kRed},
                    {162, 138, kRed}, {94, 196, kRed},   {162, 196, kRed}};
            break;
        case 7:
            r = 23;
            dots = {{66, 52, kGreen}, {128, 76, kGreen}, {190, 100, kGreen}, {96, 148, kRed},
                    {160, 148, kRed}, {96, 202, kRed},   {160, 202, kRed}};
            break;
        case 8:
            r = 23;
            for (int i = 0; i < 4; ++i) {
                // The 49.0 makes the sum a double; a plain int computed from i would be a
                // narrowing conversion, which the braces reject. Rows land at y 54, 103, 152 and
                // 201.
                dots.push_back({96, 54 + i * 49.0, kBlue});
                dots.push_back({160, 54 + i * 49.0, kBlue});
            }
            break;
        default: {
            r = 25;
            const std::array<Rgb, 3> rows = {kBlue, kRed, kGreen};
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x)
                    dots.push_back({64 + x * 64.0, 64 + y * 64.0, rows[static_cast<size_t>(y)]});
        }
    }
    Motif(cr, [&](cairo_t* c) {
        if (rank == 1) BigDot(c);
        for (const DotAt& d : dots) Dot(c, d.X, d.Y, r, d.Colour);
    });
}

// ---- Bamboo ----------------------------------------------------------------------------------

// One bamboo stick centred at (cx, cy), `len` long, turned by `angle` radians from vertical:
// two segments with swollen joints and a lit centre line.
void Stick(cairo_t* cr, double cx, double cy, double len, double w, Rgb colour, double angle = 0) {
    // With the origin at the stick's centre and the axes turned, the code below can draw an
    // upright stick. The restore also brings back the source, line width and cap, so nothing leaks
    // into the next stick.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double h = len / 2;
    PatternPtr body = LinearGradient(-w / 2, 0, w / 2, 0, Shade(colour, 0.75), Shade(colour, 0.75));
    cairo_pattern_add_color_stop_rgb(body.get(), 0.4, Shade(colour, 1.35).R, Shade(colour, 1.35).G,
                                     Shade(colour, 1.35).B);
    // Segments narrow a little between joints, as real culms do.
    for (int s = 0; s < 2; ++s) {
        const double y0 = s == 0 ? -h : 0, y1 = s == 0 ? 0 : h;
        // Segments stop 3 units short of each joint. The joint bars reach 3.5 units either way and
        // cover the gap, so a thinner bar would let the tile show through.
        cairo_move_to(cr, -w / 2, y0 + 3);
        cairo_curve_to(cr, -w * 0.36, (y0 + y1) / 2, -w * 0.36, (y0 + y1) / 2, -w / 2, y1 - 3);
        cairo_line_to(cr, w / 2, y1 - 3);
        cairo_curve_to(cr, w * 0.36, (y0 + y1) / 2, w * 0.36, (y0 + y1) / 2, w / 2, y0 + 3);
        cairo_close_path(cr);
    }
    FillOutline(cr, body.get(), Shade(colour, 0.45), 1.6);
    for (const double y : {-h, 0.0, h}) {
        RoundedRect(cr, -w * 0.62, y - 3.5, w * 1.24, 7, 3.5);
        FillOutline(cr, Shade(colour, 0.9), Shade(colour, 0.45), 1.4);
    }
    cairo_move_to(cr, -w * 0.06, -h + 7);
    cairo_line_to(cr, -w * 0.06, -5);
    cairo_move_to(cr, -w * 0.06, 5);
    cairo_line_to(cr, -w * 0.06, h - 7);
    SetSource(cr, Hex(0xFFFFFF), 0.45);
    cairo_set_line_width(cr, w * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The one-bamboo: a perched songbird, traditional stand-in for the single stick.
void Bird(cairo_t* cr) {
    // branch
    cairo_move_to(cr, 40, 196);
    cairo_curve_to(cr, 90, 184, 160, 192, 216, 178);
    SetSource(cr, Hex(0x6B4423));
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    LeafPath(cr, 176, 186, 204, 212, 0.35);
    LeafPath(cr, 70, 192, 52, 218, 0.35);
    FillOutline(cr, kGreen, Shade(kGreen, 0.5), 1.5);
    // tail feathers fanned behind, up and to the right
    const std::array<Rgb, 3> tail = {kBlue, kGreen, kRed};
    // The bird is painted back to front. The feathers start at (150, 140), inside the body drawn
    // next, which hides their roots. Angles are negative because y grows downwards, so the fan
    // points up.
    for (int i = 0; i < 3; ++i) {
        const double a = -0.95 + i * 0.32;
        LeafPath(cr, 150, 140, 150 + std::cos(a) * 78, 140 + std::sin(a) * 78, 0.16, 0.3);
        FillOutline(cr, tail[static_cast<size_t>(i)], Shade(tail[static_cast<size_t>(i)], 0.5),
                    1.6);
    }
    // body
    cairo_move_to(cr, 84, 96);
    cairo_curve_to(cr, 70, 140, 96, 182, 136, 176);
    cairo_curve_to(cr, 166, 172, 176, 150, 160, 130);
    cairo_curve_to(cr, 140, 108, 120, 86, 84, 96);
    cairo_close_path(cr);
    PatternPtr body = BallGradient(118, 136, 56, kGreen);
    FillOutline(cr, body.get(), Shade(kGreen, 0.45), 2.2);
    // red breast
    cairo_move_to(cr, 80, 118);
    cairo_curve_to(cr, 76, 148, 96, 172, 122, 174);
    cairo_curve_to(cr, 104, 150, 100, 128, 80, 118);
    cairo_close_path(cr);
    FillOutline(cr, kRed, Shade(kRed, 0.55), 1.6);
    // wing with scalloped coverts
    cairo_move_to(cr, 106, 118);
    cairo_curve_to(cr, 130, 110, 158, 122, 168, 150);
    cairo_curve_to(cr, 146, 158, 118, 150, 106, 118);
    cairo_close_path(cr);
    PatternPtr wing = BallGradient(136, 130, 36, kBlue);
    FillOutline(cr, wing.get(), Shade(kBlue, 0.45), 1.8);
    for (int i = 0; i < 3; ++i) {
        // Without a new sub-path, cairo_arc would draw a line from the end of the previous scallop
        // to the start of this one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 122 + i * 14, 132 + i * 4, 7, 0.2, M_PI - 0.2);
    }
    SetSource(cr, Hex(0xFFFFFF), 0.6);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // head, crest, beak, eye
    Circle(cr, 88, 84, 22);
    PatternPtr head = BallGradient(88, 84, 22, kGreen);
    FillOutline(cr, head.get(), Shade(kGreen, 0.45), 2.0);
    LeafPath(cr, 92, 64, 104, 40, 0.22);
    LeafPath(cr, 84, 64, 80, 40, 0.22);
    FillOutline(cr, kRed, Shade(kRed, 0.5), 1.4);
    cairo_move_to(cr, 68, 78);
    cairo_line_to(cr, 44, 88);
    cairo_line_to(cr, 68, 92);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0xE8A33A), Hex(0x8A5A12), 1.6);
    Circle(cr, 84, 80, 5.5);
    SetSource(cr, Hex(0xFFFFFF));
    cairo_fill(cr);
    Circle(cr, 83, 80, 3.2);
    SetSource(cr, Hex(0x111111));
    cairo_fill(cr);
    // feet
    cairo_move_to(cr, 122, 176);
    cairo_line_to(cr, 118, 190);
    cairo_move_to(cr, 138, 174);
    cairo_line_to(cr, 138, 188);
    SetSource(cr, Hex(0x8A5A12));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// One stick by its centre. Entries that leave out Angle stand upright.
struct StickAt {
    double X, Y, Len;
    Rgb Colour;
    double Angle = 0;
};

void PaintBamboo(cairo_t* cr, int rank) {
    PaintIvoryTile(cr, true);
    std::vector<StickAt> sticks;
    // Sticks are drawn broad: counting them on a small cube face is the whole point.
    double w = 25;
    switch (rank) {
        case 1:
            break;
        case 2:
            sticks = {{128, 80, 84, kGreen}, {128, 176, 84, kBlue}};
            w = 29;
            break;
        case 3:
            sticks = {{128, 80, 84, kBlue}, {92, 176, 84, kGreen}, {164, 176, 84, kGreen}};
            w = 27;
            break;
        case 4:
            sticks = {{90, 80, 84, kBlue},
                      {166, 80, 84, kGreen},
                      {90, 176, 84, kGreen},
                      {166, 176, 84, kBlue}};
            w = 27;
            break;
        case 5:
            sticks = {{72, 80, 84, kGreen},
                      {184, 80, 84, kBlue},
                      {128, 128, 100, kRed},
                      {72, 176, 84, kBlue},
                      {184, 176, 84, kGreen}};
            break;
        case 6:
            for (int i = 0; i < 3; ++i) {
                sticks.push_back({74 + i * 54.0, 80, 84, kGreen});
                sticks.push_back({74 + i * 54.0, 176, 84, kBlue});
            }
            break;
        case 7:
            sticks.push_back({128, 54, 58, kRed});
            for (int i = 0; i < 3; ++i) {
                sticks.push_back({74 + i * 54.0, 128, 62, kGreen});
                sticks.push_back({74 + i * 54.0, 196, 62, kGreen});
            }
            w = 23;
            break;
        case 8:
            // A positive angle moves a stick's top to the right. The upper inner pair therefore
            // leans together at the top and the lower pair at the bottom: with half length 43, the
            // upper tops shift by about 15, from x 104 and 152 to 119 and 137.
            sticks = {{60, 80, 84, kGreen},         {196, 80, 84, kGreen},
                      {104, 80, 86, kBlue, 0.36},   {152, 80, 86, kBlue, -0.36},
                      {60, 176, 84, kGreen},        {196, 176, 84, kGreen},
                      {104, 176, 86, kBlue, -0.36}, {152, 176, 86, kBlue, 0.36}};
            w = 22;
            break;
        default: {
            const std::array<Rgb, 3> cols = {kGreen, kRed, kBlue};
            for (int x = 0; x < 3; ++x)
                for (int y = 0; y < 3; ++y)
                    sticks.push_back(
                        {72 + x * 56.0, 60 + y * 68.0, 58, cols[static_cast<size_t>(x)]});
            w = 23;
        }
    }
    Motif(cr, [&](cairo_t* c) {
        if (rank == 1) Bird(c);
        for (const StickAt& s : sticks) Stick(c, s.X, s.Y, s.Len, w, s.Colour, s.Angle);
    });
}

// ---- Honours ---------------------------------------------------------------------------------

void PaintWind(cairo_t* cr, int which) {
    // The order must match the names ee, ss, ww, nn in MahjongFaces.
    static constexpr std::array<const char*, 4> kWinds = {"東", "南", "西", "北"};
    PaintIvoryTile(cr, true);
    Motif(cr,
          [&](cairo_t* c) { Glyph(c, kWinds[static_cast<size_t>(which)], 168, 128, 128, kNavy); });
}

void PaintDragon(cairo_t* cr, int which) {
    PaintIvoryTile(cr, true);
    Motif(cr, [&](cairo_t* c) {
        if (which == 0) {
            Glyph(c, "中", 176, 128, 128, kRed);
        } else if (which == 1) {
            Glyph(c, "發", 168, 128, 128, kGreen);
        } else {
            // The white dragon: a blank panel in a double blue frame with corner knots.
            RoundedRect(c, 62, 44, 132, 168, 10);
            SetSource(c, kBlue);
            cairo_set_line_width(c, 11);
            cairo_stroke(c);
            // Both frames are centred on (128, 128). The outer stroke's inner edge is at x 67.5
            // and this one starts at 76, which leaves 8.5 units of ivory between them.
            RoundedRect(c, 78, 60, 100, 136, 5);
            SetSource(c, kBlue, 0.9);
            cairo_set_line_width(c, 4);
            cairo_stroke(c);
            for (const double x : {62.0, 194.0})
                for (const double y : {44.0, 212.0}) {
                    cairo_rectangle(c, x - 9, y - 9, 18, 18);
                    FillOutline(c, Shade(kBlue, 1.2), Shade(kBlue, 0.5), 2);
                }
        }
    });
}

// Decodes the running index: 0 to 8 characters, 9 to 17 circles, 18 to 26 bamboo, 27 to 30 winds,
// then dragons. The suit painters take ranks from 1, so index 9 becomes circle 9 - 8 = 1 and 26
// becomes bamboo 26 - 17 = 9.
void PaintFace(cairo_t* cr, int index) {
    if (index < 9)
        PaintCharacter(cr, index + 1);
    else if (index < 18)
        PaintCircles(cr, index - 8);
    else if (index < 27)
        PaintBamboo(cr, index - 17);
    else if (index < 31)
        PaintWind(cr, index - 27);
    else
        PaintDragon(cr, index - 31);
}

// The unnamed index is there only to fit the painter signature FaceDef expects.
void PaintBlank(cairo_t* cr, int) {
    PaintIvoryTile(cr, false);
}

}  // namespace

// Entry order defines the index PaintFace decodes, so reordering a suit or honour here would put
// the wrong picture under a name. Index 0 is mjpng_w1, 9 is mjpng_c1, 27 is mjpng_ee and 33 is
// mjpng_bb.
std::vector<FaceDef> MahjongFaces() {
    std::vector<FaceDef> faces;
    const std::string folder = "Faces/Mahjong";
    int index = 0;
    for (const char suit : {'w', 'c', 't'})
        for (int rank = 1; rank <= 9; ++rank)
            faces.push_back(
                {folder, std::string("mjpng_") + suit + std::to_string(rank), PaintFace, index++});
    for (const char* honour : {"ee", "ss", "ww", "nn", "cc", "ff", "bb"})
        faces.push_back({folder, std::string("mjpng_") + honour, PaintFace, index++});
    return faces;
}

// Kept out of the MahjongFaces list; its index of 0 is ignored by PaintBlank.
FaceDef MahjongBlank() {
    return {"Faces/Mahjong", "mjpng_xx", PaintBlank, 0};
}

}  // namespace assetgen
