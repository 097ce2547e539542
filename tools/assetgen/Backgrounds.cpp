// Backgrounds: mahjong (jade felt with a faint lattice), plant (a dim garden with soft bokeh and
// leaf shadows) and oracle (warm umber with the faint heat cracks of divination bones).
// Everything busy is blurred or kept under ~10% contrast: the board is the picture.
#include "Backgrounds.h"

#include <cmath>

#include "Paint.h"

namespace assetgen {

namespace {

constexpr double kW = kBackgroundWidth, kH = kBackgroundHeight;

// A soft light pool where the board sits, and darker corners.
void Vignette(cairo_t* cr, Rgb centre, Rgb edge) {
    PatternPtr g(
        cairo_pattern_create_radial(kW * 0.5, kH * 0.45, kW * 0.1, kW * 0.5, kH * 0.48, kH * 0.72));
    AddStop(g.get(), 0, centre);
    AddStop(g.get(), 1, edge);
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
}

void Mahjong(cairo_t* cr) {
    Vignette(cr, Hex(0x1E6A52), Hex(0x08261E));
    // a lattice band along the top and bottom, like the fretwork of a carved table edge
    auto fret = [&](double y) {
        for (double x = -40; x < kW + 40; x += 80) {
            cairo_rectangle(cr, x + 10, y + 10, 60, 60);
            cairo_rectangle(cr, x + 25, y + 25, 30, 30);
        }
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, kW, y);
        cairo_move_to(cr, 0, y + 80);
        cairo_line_to(cr, kW, y + 80);
    };
    fret(70);
    fret(kH - 150);
    SetSource(cr, Hex(0xE9D8A6), 0.07);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // a faint felt weave
    Glow(
        cr,
        [&](cairo_t* c) {
            for (double y = 0; y < kH; y += 14) {
                cairo_move_to(c, 0, y);
                cairo_line_to(c, kW, y + 40);
            }
            cairo_set_line_width(c, 3);
            SetSource(c, Hex(0xFFFFFF));
            cairo_stroke(c);
        },
        3, Hex(0xFFFFFF), 0.025);
}

void Plant(cairo_t* cr) {
    // moss and olive in warm light: a garden, and never the mahjong table's blue-green felt
    PatternPtr base = LinearGradient(0, 0, 0, kH, Hex(0x627F3C), Hex(0x1B2A12));
    cairo_set_source(cr, base.get());
    cairo_paint(cr);
    PatternPtr v(
        cairo_pattern_create_radial(kW * 0.5, kH * 0.45, kW * 0.2, kW * 0.5, kH * 0.48, kH * 0.7));
    cairo_pattern_add_color_stop_rgba(v.get(), 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v.get(), 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, v.get());
    cairo_paint(cr);
    // bokeh of sunlight through leaves
    Rng rng(3);
    Glow(
        cr,
        [&](cairo_t* c) {
            for (int i = 0; i < 26; ++i) {
                const double x = rng.Range(0, kW), y = rng.Range(0, kH * 0.55);
                Circle(c, x, y, rng.Range(20, 70));
                SetSource(c, Hex(0xFFFFFF), rng.Range(0.3, 1.0));
                cairo_fill(c);
            }
        },
        14, Hex(0xFFF0B8), 0.12);
    // big leaf shadows in the corners, out of focus
    Glow(
        cr,
        [&](cairo_t* c) {
            const double leaves[][4] = {{-60, 1500, 380, 1180},  {-80, 1700, 300, 1900},
                                        {1140, 1560, 700, 1260}, {1160, 260, 760, 40},
                                        {-40, 200, 340, -40},    {1120, 1820, 820, 1960}};
            for (const auto& l : leaves) LeafPath(c, l[0], l[1], l[2], l[3], 0.28);
            SetSource(c, Hex(0x000000));
            cairo_fill(c);
        },
        18, Hex(0x0A1A12), 0.5);
}

void Oracle(cairo_t* cr) {
    Vignette(cr, Hex(0x5E3E26), Hex(0x1C110A));
    // the cracks that heat drew on divination bones: a stem with a side branch, scattered
    Rng rng(7);
    Glow(
        cr,
        [&](cairo_t* c) {
            for (int i = 0; i < 14; ++i) {
                const double x = rng.Range(60, kW - 60), y = rng.Range(80, kH - 80);
                const double len = rng.Range(90, 190);
                cairo_move_to(c, x, y - len / 2);
                double cx = x, cy = y - len / 2;
                for (int k = 0; k < 6; ++k) {
                    cx += rng.Range(-8, 8);
                    cy += len / 6;
                    cairo_line_to(c, cx, cy);
                }
                const double side = rng.Next() < 0.5 ? -1 : 1;
                cairo_move_to(c, x + rng.Range(-4, 4), y - len * 0.15);
                cairo_line_to(c, x + side * len * 0.45, y - len * 0.3 + rng.Range(-10, 10));
            }
            SetSource(c, Hex(0xFFFFFF));
            cairo_set_line_width(c, 4);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(c);
        },
        2, Hex(0x120A05), 0.22);
    // a great faint sun sign in the sky
    Glow(
        cr,
        [&](cairo_t* c) {
            Circle(c, kW * 0.5, 300, 170);
            cairo_set_line_width(c, 30);
            SetSource(c, Hex(0xFFFFFF));
            cairo_stroke(c);
            Circle(c, kW * 0.5, 300, 30);
            cairo_fill(c);
        },
        8, Hex(0xF2C27A), 0.08);
}

}  // namespace

std::vector<ImageAsset> BackgroundAssets() {
    const int w = kBackgroundWidth, h = kBackgroundHeight;
    return {{"Main/play_back01", w, h, ImageGroup::Background, Oracle, std::nullopt},
            {"Main/play_back02", w, h, ImageGroup::Background, Mahjong, std::nullopt},
            {"Main/play_back03", w, h, ImageGroup::Background, Plant, std::nullopt}};
}

}  // namespace assetgen
