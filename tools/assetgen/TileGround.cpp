// Tile grounds: the ivory of the mahjong and plant faces and the bone of the oracle faces.
// Both fill the whole square (the texture covers a full cube face) and carry a soft inner
// border that sits just inside the bevel, so the motif reads as set into the tile.
#include <cmath>

#include "Faces.h"
#include "Paint.h"

namespace assetgen {

namespace {

constexpr double kU = kFaceDesignUnits;

// A soft shadow band just inside the edge plus a crisp thin rule, both in `tone`.
void InnerBorder(cairo_t* cr, Rgb tone, Rgb highlight) {
    Glow(
        cr,
        [](cairo_t* c) {
            cairo_rectangle(c, -20, -20, kU + 40, kU + 40);
            RoundedRect(c, 13, 13, kU - 26, kU - 26, 22);
            cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD);
            SetSource(c, Rgb{0, 0, 0});
            cairo_fill(c);
        },
        9, tone, 0.55);
    RoundedRect(cr, 16.5, 16.5, kU - 33, kU - 33, 19);
    SetSource(cr, highlight, 0.75);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    RoundedRect(cr, 14.5, 14.5, kU - 29, kU - 29, 21);
    SetSource(cr, tone, 0.85);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

}  // namespace

void PaintIvoryTile(cairo_t* cr, bool withBorder) {
    PatternPtr g(
        cairo_pattern_create_radial(kU * 0.42, kU * 0.36, 8, kU * 0.5, kU * 0.5, kU * 0.78));
    AddStop(g.get(), 0.0, Hex(0xFFFCF2));
    AddStop(g.get(), 0.6, Hex(0xF8F0DC));
    AddStop(g.get(), 1.0, Hex(0xEBDDBE));
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
    if (withBorder) InnerBorder(cr, Hex(0xC8B386), Hex(0xFFFFFF));
}

void PaintBoneTile(cairo_t* cr, int seed) {
    PatternPtr g(
        cairo_pattern_create_radial(kU * 0.45, kU * 0.4, 10, kU * 0.5, kU * 0.5, kU * 0.8));
    AddStop(g.get(), 0.0, Hex(0xF1E6CC));
    AddStop(g.get(), 0.65, Hex(0xE6D6B2));
    AddStop(g.get(), 1.0, Hex(0xD2BE93));
    cairo_set_source(cr, g.get());
    cairo_paint(cr);

    // Pores and hairline cracks of old bone: faint enough to stay behind any glyph, and
    // seeded per face so no two tiles are stamped from one pattern.
    Rng rng(static_cast<std::uint32_t>(seed) * 97u + 13u);
    for (int i = 0; i < 70; ++i) {
        const double x = rng.Range(18, kU - 18), y = rng.Range(18, kU - 18);
        Circle(cr, x, y, rng.Range(0.6, 1.6));
        SetSource(cr, Hex(0x9C8558), rng.Range(0.10, 0.22));
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        double x = rng.Range(24, kU - 24), y = rng.Range(24, kU - 24);
        double a = rng.Range(0, 2 * M_PI);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 6; ++k) {
            a += rng.Range(-0.6, 0.6);
            x += std::cos(a) * rng.Range(6, 14);
            y += std::sin(a) * rng.Range(6, 14);
            cairo_line_to(cr, x, y);
        }
        SetSource(cr, Hex(0x9C8558), 0.16);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
    }
    InnerBorder(cr, Hex(0xA88C5C), Hex(0xFBF4E2));
}

}  // namespace assetgen
