// Oracle faces: 36 archaic pictographs (sun, moon, mountain, water ...) drawn as bold strokes of
// our own on bone. No font is used: each glyph is a few paths in the 256-unit face space.
// Strokes are carved: a pale lip below-right, then the ink, so they read as cut into the bone.
// Three inks (umber, cinnabar, indigo) alternate by face index to help, never to decide.
#include <array>
#include <cmath>
#include <cstdio>

#include "Faces.h"
#include "Paint.h"

namespace assetgen {

namespace {

// Builds 36 faces from a table of small stroke routines. OracleFaces gives each table slot a name
// and an index, and PaintGlyph uses that index to lay the bone tile, choose the routine and its
// ink, and run the routine three times: two shifted passes for the carved edges, then the ink. The
// routines set no colour; they gather segments in the context's current path until S strokes it or
// F fills it. A routine must therefore end with its path used up, or the leftovers would show in
// the next pass.
constexpr double kStroke = 16.5;  // stroke width in design units: ~4 px on a 60 px face

// ---- Pen: every glyph paints with the current source, so it can be drawn twice (lip, ink) ----

void S(cairo_t* cr, double width = kStroke) {
    // Width, cap and join are set on each call, so a thin detail stroke cannot affect the next
    // one. The stroke takes everything gathered since the last S or F and empties the path, so
    // segments that need different widths need separate calls.
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}
// Fills and empties the gathered path; cairo closes open outlines for the fill.
void F(cairo_t* cr) {
    cairo_fill(cr);
}

// Adds a separate segment without drawing it, so several can share one S call.
void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}
void Poly(cairo_t* cr, std::initializer_list<std::array<double, 2>> pts, bool closed = false) {
    PolyPath(cr, pts, closed);
}
// Adds an outline only and needs S afterwards, unlike Dot, which paints at once.
void Ring(cairo_t* cr, double cx, double cy, double r) {
    Circle(cr, cx, cy, r);
}
// F fills whatever else is waiting in the path too, so stroke pending lines before calling this.
void Dot(cairo_t* cr, double cx, double cy, double r) {
    Circle(cr, cx, cy, r);
    F(cr);
}

// ---- The glyphs ------------------------------------------------------------------------------

void Sun(cairo_t* cr) {
    Ring(cr, 128, 128, 72);
    S(cr);
    Dot(cr, 128, 128, 13);
}

// The outer curve runs down to (168, 214) and the inner one returns to the start. Closing the path
// gives the upper tip a round join instead of two loose ends.
void Moon(cairo_t* cr) {
    cairo_move_to(cr, 156, 40);
    cairo_curve_to(cr, 70, 50, 44, 120, 60, 170);
    cairo_curve_to(cr, 72, 204, 118, 222, 168, 214);
    cairo_curve_to(cr, 120, 190, 104, 150, 108, 118);
    cairo_curve_to(cr, 112, 84, 128, 58, 156, 40);
    cairo_close_path(cr);
    S(cr);
    Line(cr, 84, 116, 84, 150);
    S(cr);
}

void Mountain(cairo_t* cr) {
    Poly(cr, {{{44, 200}}, {{212, 200}}});
    S(cr);
    Poly(cr, {{{46, 200}},
              {{58, 126}},
              {{88, 172}},
              {{128, 52}},
              {{168, 172}},
              {{198, 126}},
              {{210, 200}}});
    S(cr);
}

void Water(cairo_t* cr) {
    cairo_move_to(cr, 122, 36);
    cairo_curve_to(cr, 160, 70, 92, 100, 128, 130);
    cairo_curve_to(cr, 164, 160, 96, 190, 134, 220);
    S(cr);
    // Only the first entry names its type. The loop deduces the element type from it, and the
    // other braces convert to that, so the first must keep its explicit type.
    for (const auto& d : {std::array<double, 4>{70, 70, 88, 92},
                          {62, 148, 82, 170},
                          {186, 90, 168, 112},
                          {194, 168, 174, 190}})
        Line(cr, d[0], d[1], d[2], d[3]);
    S(cr);
}

void Fire(cairo_t* cr) {
    cairo_move_to(cr, 50, 110);
    cairo_curve_to(cr, 52, 184, 90, 210, 128, 210);
    cairo_curve_to(cr, 166, 210, 204, 184, 206, 110);
    S(cr);
    // The middle flame starts at y 204, inside the bowl's stroke, which is centred on 210 and
    // reaches up to about 202, so no gap shows.
    cairo_move_to(cr, 128, 204);
    cairo_curve_to(cr, 108, 150, 150, 110, 124, 44);
    S(cr);
    cairo_move_to(cr, 98, 196);
    cairo_curve_to(cr, 84, 160, 92, 130, 80, 100);
    cairo_move_to(cr, 158, 196);
    cairo_curve_to(cr, 172, 160, 164, 130, 176, 100);
    S(cr);
}

// Branches and roots bend at x 128, on the trunk, so a single stroke joins all three parts.
void Tree(cairo_t* cr) {
    Line(cr, 128, 36, 128, 220);
    Poly(cr, {{{72, 52}}, {{128, 108}}, {{184, 52}}});
    Poly(cr, {{{70, 214}}, {{128, 162}}, {{186, 214}}});
    S(cr);
}

// A person bowing in profile: a bent back and a long arm reaching down, spread over the face so
// the two strokes still make a figure at a glance.
void Person(cairo_t* cr) {
    cairo_move_to(cr, 118, 32);
    cairo_curve_to(cr, 176, 84, 172, 150, 88, 224);
    S(cr);
    cairo_move_to(cr, 152, 96);
    cairo_curve_to(cr, 122, 128, 84, 150, 46, 158);
    S(cr);
    cairo_move_to(cr, 132, 174);
    cairo_curve_to(cr, 160, 190, 178, 206, 196, 224);
    S(cr);
}

void Eye(cairo_t* cr) {
    cairo_move_to(cr, 34, 128);
    cairo_curve_to(cr, 76, 62, 180, 62, 222, 128);
    cairo_curve_to(cr, 180, 194, 76, 194, 34, 128);
    cairo_close_path(cr);
    S(cr);
    // The lid's curve peaks at 0.25 * 128 + 0.75 * 62 = 78.5 and its stroke reaches down to about
    // 87. The pupil starts at 100, so the two stay apart when the face is small.
    Dot(cr, 128, 128, 28);
}

void Hand(cairo_t* cr) {
    cairo_move_to(cr, 176, 220);
    cairo_curve_to(cr, 160, 180, 148, 150, 136, 120);
    S(cr);
    // Three fingers fan out from the shared point (136, 122), which lies under the rounded end of
    // the wrist stroke.
    cairo_move_to(cr, 136, 122);
    cairo_curve_to(cr, 110, 110, 84, 94, 62, 72);
    cairo_move_to(cr, 136, 122);
    cairo_curve_to(cr, 124, 96, 112, 70, 108, 40);
    cairo_move_to(cr, 136, 122);
    cairo_curve_to(cr, 150, 98, 162, 76, 176, 48);
    S(cr);
}

void Horse(cairo_t* cr) {
    // body, neck and head in one line; four legs; mane strokes; tail
    cairo_move_to(cr, 40, 88);
    cairo_line_to(cr, 76, 56);
    cairo_curve_to(cr, 84, 86, 84, 110, 92, 126);
    cairo_curve_to(cr, 130, 118, 170, 118, 198, 130);
    cairo_curve_to(cr, 208, 150, 200, 166, 186, 168);
    cairo_curve_to(cr, 150, 172, 116, 172, 90, 164);
    cairo_curve_to(cr, 82, 150, 84, 138, 92, 126);
    S(cr);
    for (const auto& l : {std::array<double, 4>{98, 168, 90, 216},
                          {120, 170, 124, 216},
                          {168, 170, 162, 216},
                          {190, 164, 198, 214}})
        Line(cr, l[0], l[1], l[2], l[3]);
    S(cr, kStroke * 0.9);
    // Each mane stroke sits 6 units right and 20 down from the last, following the neck's slope:
    // they start at (92, 66), (98, 86) and (104, 106).
    for (int i = 0; i < 3; ++i) Line(cr, 92 + i * 6, 66 + i * 20, 114 + i * 6, 58 + i * 20);
    S(cr, kStroke * 0.75);
    cairo_move_to(cr, 200, 134);
    cairo_curve_to(cr, 222, 146, 226, 170, 218, 196);
    S(cr, kStroke * 0.8);
}

void Bird(cairo_t* cr) {
    // a standing bird in profile, facing left
    cairo_move_to(cr, 40, 76);
    cairo_line_to(cr, 72, 66);
    cairo_curve_to(cr, 88, 44, 112, 50, 112, 76);
    cairo_curve_to(cr, 112, 110, 92, 130, 96, 156);
    cairo_curve_to(cr, 120, 176, 170, 170, 220, 180);
    cairo_curve_to(cr, 184, 146, 150, 118, 112, 100);
    S(cr);
    Dot(cr, 90, 70, 7);
    cairo_move_to(cr, 124, 132);
    cairo_curve_to(cr, 146, 140, 160, 150, 176, 160);
    S(cr, kStroke * 0.75);
    // Both feet point left, the way the beak does.
    Poly(cr, {{{110, 168}}, {{104, 214}}, {{88, 218}}});
    Poly(cr, {{{136, 170}}, {{136, 214}}, {{120, 218}}});
    S(cr, kStroke * 0.8);
}

void Fish(cairo_t* cr) {
    // upright fish, head at the top
    cairo_move_to(cr, 128, 34);
    cairo_curve_to(cr, 176, 70, 176, 140, 128, 176);
    cairo_curve_to(cr, 80, 140, 80, 70, 128, 34);
    cairo_close_path(cr);
    S(cr);
    // The tail's apex at y 174 overlaps the body's lower tip at 176, which joins the two outlines.
    Poly(cr, {{{128, 174}}, {{90, 218}}, {{166, 218}}}, true);
    S(cr);
    Dot(cr, 128, 70, 8);
    Line(cr, 108, 104, 148, 140);
    Line(cr, 148, 104, 108, 140);
    S(cr, kStroke * 0.7);
    Line(cr, 92, 92, 64, 80);
    Line(cr, 164, 92, 192, 80);
    Line(cr, 98, 146, 70, 156);
    Line(cr, 158, 146, 186, 156);
    S(cr, kStroke * 0.8);
}

void Rain(cairo_t* cr) {
    Line(cr, 40, 46, 216, 46);
    S(cr);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            // The middle column hangs 22 lower, giving y 104, 154 and 204 against 82, 132 and 182
            // at the sides. Drops are 24 long and 50 apart, so after the round caps about 9.5
            // units stay clear between them.
            const double x = 68 + c * 60, y = 82 + r * 50 + (c == 1 ? 22 : 0);
            if (y > 214) continue;
            Line(cr, x, y, x, y + 24);
        }
    S(cr);
}

void Field(cairo_t* cr) {
    RoundedRect(cr, 48, 52, 160, 152, 8);
    S(cr);
    Line(cr, 128, 52, 128, 204);
    Line(cr, 48, 128, 208, 128);
    S(cr);
}

// The two door leaves mirror each other about x 128, and their open sides end on the posts. Their
// inner edges are 32 apart, which leaves 15.5 clear after the stroke width.
void Gate(cairo_t* cr) {
    Line(cr, 40, 46, 216, 46);
    S(cr);
    Poly(cr, {{{60, 46}}, {{60, 218}}});
    Poly(cr, {{{196, 46}}, {{196, 218}}});
    S(cr);
    Poly(cr, {{{60, 84}}, {{112, 84}}, {{112, 170}}, {{60, 170}}});
    Poly(cr, {{{196, 84}}, {{144, 84}}, {{144, 170}}, {{196, 170}}});
    S(cr);
}

void Child(cairo_t* cr) {
    Ring(cr, 128, 70, 32);
    S(cr);
    cairo_move_to(cr, 52, 96);
    cairo_curve_to(cr, 84, 140, 172, 140, 204, 96);
    S(cr);
    cairo_move_to(cr, 128, 104);
    cairo_curve_to(cr, 128, 150, 140, 190, 116, 220);
    S(cr);
}

// The head is painted before any line is added, because Dot would otherwise fill the limbs as
// well.
void Big(cairo_t* cr) {
    Dot(cr, 128, 48, 17);
    Line(cr, 128, 72, 128, 150);
    cairo_move_to(cr, 40, 128);
    cairo_curve_to(cr, 70, 100, 100, 92, 128, 92);
    cairo_curve_to(cr, 156, 92, 186, 100, 216, 128);
    Poly(cr, {{{66, 218}}, {{128, 148}}, {{190, 218}}});
    S(cr);
}

void Mouth(cairo_t* cr) {
    Line(cr, 52, 84, 204, 84);
    cairo_move_to(cr, 72, 84);
    cairo_curve_to(cr, 72, 176, 88, 190, 128, 190);
    cairo_curve_to(cr, 168, 190, 184, 176, 184, 84);
    S(cr);
}

void Ox(cairo_t* cr) {
    cairo_move_to(cr, 48, 44);
    cairo_curve_to(cr, 48, 110, 90, 112, 128, 112);
    cairo_curve_to(cr, 166, 112, 208, 110, 208, 44);
    S(cr);
    Line(cr, 128, 60, 128, 220);
    cairo_move_to(cr, 70, 168);
    cairo_curve_to(cr, 100, 150, 156, 150, 186, 168);
    S(cr);
}

void Turtle(cairo_t* cr) {
    Ellipse(cr, 128, 130, 54, 66);
    S(cr);
    Line(cr, 128, 66, 128, 194);
    // The cross lines end on the shell's rim. At 22 above or below the centre the ellipse is 54 *
    // sqrt(1 - (22 / 66)^2), about 51, wide to each side, so 76 to 180 just reaches it. Resizing
    // the shell means recomputing these ends.
    Line(cr, 76, 108, 180, 108);
    Line(cr, 76, 152, 180, 152);
    S(cr, kStroke * 0.75);
    Ring(cr, 128, 44, 14);
    S(cr, kStroke * 0.85);
    for (const auto& l : {std::array<double, 4>{84, 88, 54, 64},
                          {172, 88, 202, 64},
                          {84, 172, 54, 198},
                          {172, 172, 202, 198}})
        Line(cr, l[0], l[1], l[2], l[3]);
    Line(cr, 128, 196, 128, 222);
    S(cr);
}

void Chariot(cairo_t* cr) {
    Line(cr, 36, 150, 220, 150);
    Line(cr, 128, 150, 128, 50);
    S(cr);
    cairo_move_to(cr, 84, 66);
    cairo_curve_to(cr, 100, 44, 156, 44, 172, 66);
    S(cr);
    for (const double x : {62.0, 194.0}) {
        Ring(cr, x, 150, 26);
        S(cr, kStroke * 0.85);
    }
    // The box is centred on (128, 150), where pole and axle meet.
    RoundedRect(cr, 100, 124, 56, 52, 6);
    S(cr, kStroke * 0.85);
}

void Boat(cairo_t* cr) {
    cairo_move_to(cr, 92, 40);
    cairo_curve_to(cr, 80, 100, 80, 170, 96, 216);
    cairo_move_to(cr, 164, 40);
    cairo_curve_to(cr, 176, 100, 176, 170, 160, 216);
    S(cr);
    Line(cr, 88, 80, 168, 80);
    Line(cr, 86, 128, 170, 128);
    Line(cr, 88, 176, 168, 176);
    S(cr, kStroke * 0.85);
}

void Grain(cairo_t* cr) {
    cairo_move_to(cr, 120, 222);
    cairo_curve_to(cr, 124, 150, 120, 90, 132, 56);
    cairo_curve_to(cr, 150, 40, 184, 52, 198, 84);
    S(cr);
    for (int i = 0; i < 3; ++i) {
        // t takes 0.3, 0.6 and 0.9 and sets the grains along a drooping curve: their centres come
        // out near (166, 71), (178, 81) and (190, 97). The stalk is already stroked, so F fills
        // only the grain.
        const double t = 0.3 + i * 0.3;
        const double x = 150 + 40 * t, y = 46 + 36 * t * t;
        Ellipse(cr, x + 4, y + 22, 8, 12);
        F(cr);
    }
    cairo_move_to(cr, 122, 160);
    cairo_curve_to(cr, 100, 140, 80, 136, 58, 140);
    cairo_move_to(cr, 122, 124);
    cairo_curve_to(cr, 100, 104, 82, 98, 60, 98);
    S(cr, kStroke * 0.8);
}

void Stars(cairo_t* cr) {
    for (const auto& c : {std::array<double, 2>{80, 70}, {176, 70}, {80, 186}, {176, 186}}) {
        Ring(cr, c[0], c[1], 22);
        S(cr, kStroke * 0.85);
    }
    Line(cr, 128, 98, 128, 158);
    Line(cr, 98, 128, 158, 128);
    S(cr);
}

void Deer(cairo_t* cr) {
    // frontal head with branching antlers
    for (const int side : {-1, 1}) {
        // side mirrors the antler about x 128: the bases are at 106 and 150, the main tips at 66
        // and 190. Both sides gather in one path and are stroked after the loop.
        const double sx = 128 + side * 22;
        cairo_move_to(cr, sx, 108);
        cairo_curve_to(cr, sx + side * 10, 80, sx + side * 30, 60, sx + side * 40, 36);
        Line(cr, sx + side * 14, 76, sx + side * 50, 72);
        Line(cr, sx + side * 26, 56, sx + side * 16, 34);
    }
    S(cr, kStroke * 0.85);
    cairo_move_to(cr, 96, 112);
    cairo_line_to(cr, 160, 112);
    cairo_curve_to(cr, 160, 160, 140, 200, 128, 214);
    cairo_curve_to(cr, 116, 200, 96, 160, 96, 112);
    cairo_close_path(cr);
    S(cr);
    Dot(cr, 114, 140, 7);
    Dot(cr, 142, 140, 7);
    Line(cr, 96, 116, 62, 132);
    Line(cr, 160, 116, 194, 132);
    S(cr, kStroke * 0.8);
}

void Elephant(cairo_t* cr) {
    // a heavy body, four stout legs and the long curling trunk
    cairo_move_to(cr, 84, 96);
    cairo_curve_to(cr, 110, 72, 190, 72, 208, 112);
    cairo_curve_to(cr, 216, 140, 204, 160, 190, 166);
    cairo_line_to(cr, 96, 166);
    S(cr);
    // The trunk starts at the very point where the body's stroke began, so the rounded ends merge.
    cairo_move_to(cr, 84, 96);
    cairo_curve_to(cr, 60, 96, 50, 120, 56, 150);
    cairo_curve_to(cr, 60, 180, 58, 204, 40, 214);
    S(cr);
    Dot(cr, 80, 112, 6);
    cairo_move_to(cr, 96, 104);
    cairo_curve_to(cr, 112, 112, 114, 140, 100, 150);
    S(cr, kStroke * 0.75);
    for (const double x : {104.0, 130.0, 166.0, 192.0}) Line(cr, x, 166, x, 214);
    S(cr);
}

void Snake(cairo_t* cr) {
    Poly(cr, {{{128, 34}}, {{92, 86}}, {{164, 86}}}, true);
    S(cr);
    cairo_move_to(cr, 128, 88);
    cairo_curve_to(cr, 180, 120, 80, 150, 128, 180);
    cairo_curve_to(cr, 150, 194, 148, 214, 124, 222);
    S(cr);
}

void Cloud(cairo_t* cr) {
    Line(cr, 76, 50, 180, 50);
    Line(cr, 56, 88, 200, 88);
    S(cr);
    cairo_move_to(cr, 150, 88);
    cairo_curve_to(cr, 90, 110, 64, 150, 84, 184);
    cairo_curve_to(cr, 104, 216, 168, 214, 176, 180);
    cairo_curve_to(cr, 182, 150, 140, 138, 120, 160);
    cairo_curve_to(cr, 108, 174, 124, 190, 140, 180);
    S(cr);
}

void Earth(cairo_t* cr) {
    Line(cr, 40, 204, 216, 204);
    S(cr);
    cairo_move_to(cr, 128, 50);
    cairo_curve_to(cr, 170, 90, 178, 150, 150, 176);
    cairo_curve_to(cr, 136, 188, 120, 188, 106, 176);
    cairo_curve_to(cr, 78, 150, 86, 90, 128, 50);
    cairo_close_path(cr);
    // Filled, not stroked, so the mound is a solid mass. Its underside dips to y 185 and the
    // ground stroke starts near 196, which keeps a thin band of bone between them.
    F(cr);
    Dot(cr, 66, 168, 8);
    Dot(cr, 190, 168, 8);
}

// The stave is symmetrical about y 128, with its tips at 36 and 220. String and arrow use thinner
// strokes, about 9 and 11.5 units, so the stave stays dominant where they cross.
void Bow(cairo_t* cr) {
    cairo_move_to(cr, 96, 36);
    cairo_curve_to(cr, 110, 40, 118, 48, 120, 58);
    cairo_curve_to(cr, 204, 80, 204, 176, 120, 198);
    cairo_curve_to(cr, 118, 208, 110, 216, 96, 220);
    S(cr);
    Line(cr, 118, 58, 118, 198);
    S(cr, kStroke * 0.55);
    Line(cr, 60, 128, 136, 128);
    S(cr, kStroke * 0.7);
}

void Arrow(cairo_t* cr) {
    Poly(cr, {{{128, 30}}, {{100, 76}}, {{156, 76}}}, true);
    F(cr);
    // The shaft starts at y 70, inside the filled head whose base is at 76, so the parts join.
    Line(cr, 128, 70, 128, 214);
    S(cr);
    Line(cr, 92, 150, 164, 150);
    S(cr, kStroke * 0.85);
    Poly(cr, {{{98, 222}}, {{128, 192}}, {{158, 222}}});
    Poly(cr, {{{102, 200}}, {{128, 176}}, {{154, 200}}});
    S(cr, kStroke * 0.8);
}

void Cauldron(cairo_t* cr) {
    Line(cr, 48, 92, 208, 92);
    S(cr);
    cairo_move_to(cr, 60, 92);
    cairo_curve_to(cr, 60, 150, 84, 172, 128, 172);
    cairo_curve_to(cr, 172, 172, 196, 150, 196, 92);
    S(cr);
    Poly(cr, {{{76, 92}}, {{76, 48}}, {{100, 48}}, {{100, 92}}});
    Poly(cr, {{{156, 92}}, {{156, 48}}, {{180, 48}}, {{180, 92}}});
    S(cr, kStroke * 0.8);
    Line(cr, 86, 166, 70, 220);
    Line(cr, 128, 172, 128, 220);
    Line(cr, 170, 166, 186, 220);
    S(cr);
}

void Halberd(cairo_t* cr) {
    Line(cr, 70, 222, 166, 40);
    S(cr);
    Poly(cr, {{{60, 80}}, {{206, 104}}});
    S(cr);
    // The hook starts on the blade, whose line passes through about (196, 102).
    cairo_move_to(cr, 196, 102);
    cairo_curve_to(cr, 214, 110, 216, 130, 202, 142);
    S(cr, kStroke * 0.75);
    Line(cr, 104, 168, 150, 190);
    S(cr, kStroke * 0.75);
}

void Heart(cairo_t* cr) {
    cairo_move_to(cr, 128, 214);
    cairo_curve_to(cr, 60, 170, 36, 120, 52, 80);
    cairo_curve_to(cr, 68, 44, 116, 44, 128, 84);
    cairo_curve_to(cr, 140, 44, 188, 44, 204, 80);
    cairo_curve_to(cr, 220, 120, 196, 170, 128, 214);
    cairo_close_path(cr);
    S(cr);
    cairo_move_to(cr, 128, 100);
    cairo_curve_to(cr, 120, 130, 136, 150, 128, 176);
    S(cr, kStroke * 0.8);
}

void Cowrie(cairo_t* cr) {
    Ellipse(cr, 128, 128, 58, 86);
    S(cr);
    cairo_move_to(cr, 128, 58);
    cairo_curve_to(cr, 118, 100, 138, 156, 128, 198);
    S(cr, kStroke * 0.8);
    for (int i = 0; i < 4; ++i) {
        // Four pairs of teeth at y 86, 114, 142 and 170. The 16-unit gap between left and right
        // leaves room for the slit.
        const double y = 86 + i * 28;
        Line(cr, 108, y, 120, y);
        Line(cr, 136, y, 148, y);
    }
    S(cr, kStroke * 0.65);
}

void Foot(cairo_t* cr) {
    // a sole and five toes, the trace of a step
    cairo_move_to(cr, 112, 86);
    cairo_curve_to(cr, 150, 80, 172, 110, 160, 150);
    cairo_curve_to(cr, 150, 180, 160, 200, 140, 216);
    cairo_curve_to(cr, 118, 230, 90, 214, 96, 184);
    cairo_curve_to(cr, 100, 160, 80, 140, 86, 112);
    cairo_curve_to(cr, 90, 96, 100, 88, 112, 86);
    cairo_close_path(cr);
    F(cr);
    // Centre and radius of each toe; the radii shrink from 12 to 8 across the foot.
    const double toes[][3] = {
        {80, 72, 12}, {108, 56, 11}, {136, 52, 10}, {160, 60, 9}, {178, 76, 8}};
    for (const auto& t : toes) Dot(cr, t[0], t[1], t[2]);
}

using GlyphPainter = void (*)(cairo_t*);

// Position fixes a glyph's index, and with it the file name and ink, so inserting an entry renames
// all that follow. Fewer than 36 entries would still compile and leave null pointers for
// PaintGlyph to call, so change the size together with the list.
constexpr std::array<GlyphPainter, 36> kGlyphs = {
    Sun,  Moon,     Mountain, Water, Fire,  Tree,  Person, Eye,      Hand,    Horse, Bird,   Fish,
    Rain, Field,    Gate,     Child, Big,   Mouth, Ox,     Turtle,   Chariot, Boat,  Grain,  Stars,
    Deer, Elephant, Snake,    Cloud, Earth, Bow,   Arrow,  Cauldron, Halberd, Heart, Cowrie, Foot};

// Picked by index modulo 3: Sun, Moon and Mountain take the three in turn, and Water starts again
// with the first.
constexpr std::array<Rgb, 3> kInks = {Hex(0x2E1B10), Hex(0xA3301E), Hex(0x233F6E)};

// Order matters: each pass covers the one before, and the unshifted ink comes last so that only
// slivers of the two shifted copies remain at its edges. The index must be 0 to 35, as the table
// lookup is unchecked.
void PaintGlyph(cairo_t* cr, int index) {
    PaintBoneTile(cr, index);
    const GlyphPainter glyph = kGlyphs[static_cast<size_t>(index)];
    const Rgb ink = kInks[static_cast<size_t>(index) % kInks.size()];
    // Carving: the lower-right lip of each groove catches the light, the groove holds the ink.
    cairo_save(cr);
    cairo_translate(cr, 1.8, 2.2);
    SetSource(cr, Hex(0xFFF8E6), 0.85);
    glyph(cr);
    cairo_restore(cr);
    // The restore above undid the first shift. Without it the two would add up to (0.8, 1.0), and
    // the dark edge would fall on the lower right.
    cairo_save(cr);
    cairo_translate(cr, -1.0, -1.2);
    SetSource(cr, Hex(0x6A5230), 0.35);
    glyph(cr);
    cairo_restore(cr);
    // Fixed to the face instead of the glyph, so all glyphs have the same shade at the same
    // height.
    PatternPtr g = LinearGradient(0, 40, 0, 216, Shade(ink, 1.25), Shade(ink, 0.85));
    cairo_set_source(cr, g.get());
    glyph(cr);
}

}  // namespace

// Names count from 1 and indices from 0: Sun is Orpng_c1 with index 0, Foot is Orpng_c36 with
// index 35.
std::vector<FaceDef> OracleFaces() {
    std::vector<FaceDef> faces;
    for (size_t i = 0; i < kGlyphs.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Orpng_c%zu", i + 1);
        faces.push_back({"Faces/Oracle", name, PaintGlyph, static_cast<int>(i)});
    }
    return faces;
}

}  // namespace assetgen
