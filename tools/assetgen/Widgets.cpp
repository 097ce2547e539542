// Widgets: buttons, panels, ribbons, lettering and icons for the sprites.
#include "Widgets.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "Catalog.h"

namespace assetgen {

namespace {

// Draws interface widgets onto a cairo context the caller supplies, in layers from the back
// forward: shadow, gold rim, body, gloss, then icon or lettering. Buttons receive their icon as a
// callback and hand it to a helper that sets up a unit square and a cream source, so an icon that
// sets no colour of its own comes out cream. Tile cubes take a face already rendered to a surface.
// The context is the shared state: line settings and sources persist after a call unless saved,
// while a path survives cairo_restore, which several shapes here rely on.
void StrokeUnit(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Draws an icon centred at (cx, cy) with half-size r in cream over a soft dark shadow.
void PlaceIcon(cairo_t* cr, const Icon& icon, double cx, double cy, double r) {
    // The source is set before the icon runs because most icons just fill or stroke with what they
    // find. Shadow offset and softness scale with r, so small and large icons look alike.
    WithShadow(
        cr,
        [&](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, cx, cy);
            cairo_scale(c, r, r);
            SetSource(c, kCream);
            icon(c);
            cairo_restore(c);
        },
        0, r * 0.06, r * 0.12, Hex(0x000000), 0.45);
}

}  // namespace

// ---- Buttons and panels -----------------------------------------------------------------------

void RoundButton(cairo_t* cr, double size, Rgb base, const Icon& icon) {
    // All measures derive from size. At size 100 the centre is 50 and the radius 44; the shadow
    // disc sits 3 lower and ends at 97, leaving little room below it for softness.
    const double c = size / 2, r = size * 0.44;
    Glow(
        cr,
        [&](cairo_t* g) {
            Circle(g, c, c + size * 0.03, r);
            cairo_fill(g);
        },
        size * 0.05, Hex(0x000000), 0.45);
    // gold rim, then the coloured body, then a gloss on the upper half
    Circle(cr, c, c, r);
    PatternPtr rim = LinearGradient(0, c - r, 0, c + r, Hex(0xFFE7A0), Hex(0x9A6A1C));
    cairo_set_source(cr, rim.get());
    cairo_fill(cr);
    // The body covers the rim disc except for its outer 12 percent, which is what remains visible
    // as the gold ring.
    Circle(cr, c, c, r * 0.88);
    PatternPtr body(cairo_pattern_create_radial(c - r * 0.25, c - r * 0.35, r * 0.1, c, c, r));
    AddStop(body.get(), 0, Shade(base, 1.45));
    AddStop(body.get(), 0.6, base);
    AddStop(body.get(), 1, Shade(base, 0.6));
    cairo_set_source(cr, body.get());
    cairo_fill(cr);
    // a thin crescent of gloss near the top edge; a full highlight would wash out the icon
    Ellipse(cr, c, c - r * 0.56, r * 0.58, r * 0.26);
    // The gradient ends match the ellipse exactly: its top is 0.56 + 0.26 = 0.82 r above centre
    // and its bottom 0.56 - 0.26 = 0.30 r. Move the ellipse and these must move too.
    PatternPtr gloss = SheenGradient(0, c - r * 0.82, 0, c - r * 0.3, 0.3);
    cairo_set_source(cr, gloss.get());
    cairo_fill(cr);
    // At 0.58 r even the lower corners of the icon square lie about 0.84 r from the centre, inside
    // the body's 0.88 r, so an icon within its unit square cannot touch the rim.
    PlaceIcon(cr, icon, c, c + size * 0.015, r * 0.58);
}

// Everything but the length follows from h. With h = 100 the margin m is 8 and the end radius rr
// is 42, half the 84 units of body height, which makes the ends true semicircles.
void PillButton(cairo_t* cr, double w, double h, Rgb base, const Icon& icon,
                const std::string& label) {
    const double m = h * 0.08, rr = (h - 2 * m) / 2;
    Glow(
        cr,
        [&](cairo_t* g) {
            RoundedRect(g, m, m + h * 0.04, w - 2 * m, h - 2 * m, rr);
            cairo_fill(g);
        },
        h * 0.06, Hex(0x000000), 0.45);
    RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, rr);
    PatternPtr rim = LinearGradient(0, m, 0, h - m, Hex(0xFFE7A0), Hex(0x9A6A1C));
    cairo_set_source(cr, rim.get());
    cairo_fill(cr);
    const double in = h * 0.06;
    // Reducing the radius by the same inset as the sides keeps the rim equally thick round the
    // ends: at h = 100 the inner height is 72 and its radius 36.
    RoundedRect(cr, m + in, m + in, w - 2 * (m + in), h - 2 * (m + in), rr - in);
    PatternPtr body = LinearGradient(0, m, 0, h - m, Shade(base, 1.35), Shade(base, 0.7));
    cairo_set_source(cr, body.get());
    cairo_fill(cr);
    RoundedRect(cr, m + rr, m + in * 1.5, w - 2 * (m + rr), (h - 2 * m) * 0.3, rr * 0.5);
    PatternPtr gloss = SheenGradient(0, m, 0, h * 0.42, 0.28);
    cairo_set_source(cr, gloss.get());
    cairo_fill(cr);
    // icon disc
    const double dc = m + in + rr - in, dr = (rr - in) * 0.82;
    // The disc shares its centre with the pill's left end, since dc reduces to m + rr. At h = 100
    // that is x = 50, with a disc radius of about 29.5.
    Circle(cr, dc, h / 2, dr);
    SetSource(cr, Shade(base, 0.55), 0.6);
    cairo_fill(cr);
    PlaceIcon(cr, icon, dc, h / 2, dr * 0.62);
    // The label is centred between the disc's right edge and the right margin, less a quarter of h
    // at each side. For w = 400, h = 100 that gives a centre near 235.8 and a limit near 262.5.
    // The limit falls to zero at about w = 1.38 h, so a labelled pill must be clearly longer than
    // that.
    WithShadow(
        cr,
        [&](cairo_t* c) {
            // A long label is made smaller rather than run up to the rim, where it reads as
            // squeezed in.
            TextPathFitted(c, label, Font{kSansCjk, true, h * 0.42}, (dc + dr + w - m) / 2, h / 2,
                           w - dc - dr - m - h * 0.5, h * 0.5);
            SetSource(c, kCream);
            cairo_fill(c);
        },
        0, h * 0.025, h * 0.04, Hex(0x000000), 0.5);
}

// Insets and radii are fixed units, not fractions of the size, so frames match across panels. Both
// w and h must exceed 56 to leave any inner rule. The shadow is shifted 10 down and falls outside
// the given box, so the caller needs spare room there.
void Panel(cairo_t* cr, double x, double y, double w, double h) {
    Glow(
        cr,
        [&](cairo_t* g) {
            RoundedRect(g, x, y + 10, w, h, 40);
            cairo_fill(g);
        },
        22, Hex(0x000000), 0.5);
    RoundedRect(cr, x, y, w, h, 40);
    PatternPtr rim = LinearGradient(0, y, 0, y + h, Hex(0xF7D67A), Hex(0x9A6A1C));
    cairo_set_source(cr, rim.get());
    cairo_fill(cr);
    RoundedRect(cr, x + 14, y + 14, w - 28, h - 28, 30);
    PatternPtr paper(cairo_pattern_create_radial(x + w * 0.45, y + h * 0.35, 10, x + w / 2,
                                                 y + h / 2, std::max(w, h) * 0.75));
    AddStop(paper.get(), 0, Hex(0xFFFAEE));
    AddStop(paper.get(), 0.7, Hex(0xF6EBD2));
    AddStop(paper.get(), 1, Hex(0xE4D0A8));
    cairo_set_source(cr, paper.get());
    cairo_fill(cr);
    RoundedRect(cr, x + 28, y + 28, w - 56, h - 56, 20);
    SetSource(cr, Hex(0xC9A45A), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // corner knots, the lattice detail that ties the panels to the tiles' frames
    for (const double kx : {x + 28.0, x + w - 28.0})
        for (const double ky : {y + 28.0, y + h - 28.0}) {
            // Restoring before FillOutline is fine because cairo stores path points already
            // transformed. The 18-unit square stays turned into a diamond, reaching about 12.7
            // from the corner of the rule.
            cairo_save(cr);
            cairo_translate(cr, kx, ky);
            cairo_rotate(cr, M_PI / 4);
            cairo_rectangle(cr, -9, -9, 18, 18);
            cairo_restore(cr);
            FillOutline(cr, Hex(0xE9B440), Hex(0x8A5E14), 2);
        }
}

// The width w covers the band only. Each tail reaches 1.3 t, or 0.65 h, further out, so a ribbon
// of w = 600, h = 100 spans 730 before its outline.
void Ribbon(cairo_t* cr, double cx, double cy, double w, double h, Rgb base,
            const std::string& label) {
    const double x0 = cx - w / 2, x1 = cx + w / 2, t = h * 0.5;
    // tails
    for (const int side : {-1, 1}) {
        // The side factor mirrors one set of offsets for both ends. Tails start 0.2 h inside the
        // band and are drawn first, so the band hides their inner edges and they seem to fold
        // behind it.
        const double ex = side < 0 ? x0 : x1;
        cairo_move_to(cr, ex - side * t * 0.4, cy - h * 0.2);
        cairo_line_to(cr, ex + side * t * 1.3, cy - h * 0.2);
        cairo_line_to(cr, ex + side * t * 0.8, cy + h * 0.3);
        cairo_line_to(cr, ex + side * t * 1.3, cy + h * 0.75);
        cairo_line_to(cr, ex - side * t * 0.4, cy + h * 0.75);
        cairo_close_path(cr);
        FillOutline(cr, Shade(base, 0.7), Shade(base, 0.4), 3);
    }
    // the band, slightly arched
    cairo_move_to(cr, x0, cy - h / 2 + h * 0.1);
    // Both long edges use the same bend, so the band keeps its full height h throughout. At the
    // middle the top edge is 0.565 h above cy against 0.4 h at the ends, a rise of 0.165 h.
    cairo_curve_to(cr, cx - w * 0.2, cy - h / 2 - h * 0.12, cx + w * 0.2, cy - h / 2 - h * 0.12, x1,
                   cy - h / 2 + h * 0.1);
    cairo_line_to(cr, x1, cy + h / 2 + h * 0.1);
    cairo_curve_to(cr, cx + w * 0.2, cy + h / 2 - h * 0.12, cx - w * 0.2, cy + h / 2 - h * 0.12, x0,
                   cy + h / 2 + h * 0.1);
    cairo_close_path(cr);
    PatternPtr g = LinearGradient(0, cy - h / 2, 0, cy + h / 2, Shade(base, 1.3), Shade(base, 0.8));
    FillOutline(cr, g.get(), Shade(base, 0.45), 3);
    WithShadow(
        cr,
        [&](cairo_t* c) {
            TextPathFitted(c, label, Font{kSerifCjk, true, h * 0.55}, cx, cy, w * 0.82, h * 0.62);
            SetSource(c, kCream);
            cairo_fill(c);
        },
        0, h * 0.03, h * 0.05, Hex(0x000000), 0.55);
}

// The same fitted path is built three times, for the shadow, the outlined fill and the light edge,
// because each pass ends by consuming it. Keeping the text arguments in one lambda keeps the
// passes aligned.
void GoldLettering(cairo_t* cr, const std::string& text, const char* family, double cx, double cy,
                   double maxW, double maxH) {
    auto path = [&](cairo_t* c) {
        TextPathFitted(c, text, Font{family, true, maxH}, cx, cy, maxW, maxH);
    };
    Glow(
        cr,
        [&](cairo_t* g) {
            path(g);
            SetSource(g, Hex(0x000000));
            cairo_set_line_width(g, maxH * 0.12);
            cairo_stroke_preserve(g);
            cairo_fill(g);
        },
        maxH * 0.08, Hex(0x1A0E06), 0.7);
    path(cr);
    SetSource(cr, Hex(0x4A2A10));
    cairo_set_line_width(cr, maxH * 0.09);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke goes down first and keeps the path, then the gold fill covers its inner half. Of
    // the 0.09 maxH line only about 0.045 maxH shows outside the letters; the reverse order would
    // thin the strokes.
    cairo_stroke_preserve(cr);
    PatternPtr g = LinearGradient(0, cy - maxH / 2, 0, cy + maxH / 2, Hex(0xFFF3B0), Hex(0xC27A12));
    // Two close stops around the middle make a quick drop from light to deep gold, like a
    // reflected horizon. With maxH = 100 it takes 10 units, centred on cy. The gradient spans the
    // box, so text shrunk to fit maxW shows just its middle part.
    cairo_pattern_add_color_stop_rgb(g.get(), 0.45, 1.0, 0.82, 0.35);
    cairo_pattern_add_color_stop_rgb(g.get(), 0.55, 0.93, 0.65, 0.16);
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    // a thin light edge on top of the letters
    cairo_save(cr);
    // The shift applies while the path is built and remains in it after the restore, so the light
    // line lies slightly below the letter outlines.
    cairo_translate(cr, 0, maxH * 0.015);
    path(cr);
    cairo_restore(cr);
    SetSource(cr, Hex(0xFFFFFF), 0.25);
    cairo_set_line_width(cr, maxH * 0.015);
    cairo_stroke(cr);
}

// ---- Faces and cubes --------------------------------------------------------------------------

SurfacePtr RenderFace(const FaceDef& face, int pixels) {
    SurfacePtr s = NewSurface(pixels, pixels);
    ContextPtr cr = NewContext(s.get());
    cairo_scale(cr.get(), pixels / kFaceDesignUnits, pixels / kFaceDesignUnits);
    // This must be a named object: it lives until the function returns and so spans the Paint
    // call, whereas a bare temporary would be destroyed before painting began.
    const WordCheckPause tile;
    face.Paint(cr.get(), face.Index);
    // Finishes pending drawing so that code reading the surface's pixels directly sees the
    // complete face.
    cairo_surface_flush(s.get());
    return s;
}

// The drawing extends past s by the depth d, up and to the right: with s = 100 it covers x to x +
// 132 and y - 32 to y + 100, before outlines.
void ObliqueCube(cairo_t* cr, cairo_surface_t* face, double x, double y, double s) {
    const double d = s * 0.32;
    // top
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + d, y - d);
    cairo_line_to(cr, x + s + d, y - d);
    cairo_line_to(cr, x + s, y);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0xFFF9EA), Hex(0x9C8358), 1.5);
    // right side
    cairo_move_to(cr, x + s, y);
    cairo_line_to(cr, x + s + d, y - d);
    cairo_line_to(cr, x + s + d, y + s - d);
    cairo_line_to(cr, x + s, y + s);
    cairo_close_path(cr);
    FillOutline(cr, Hex(0xD9C7A0), Hex(0x9C8358), 1.5);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // One factor serves both axes, so the face should be square. It must also be an image surface,
    // since cairo reports width 0 for other kinds and the division would fail. A 256-pixel face
    // drawn at s = 100 gives k of about 0.39.
    const double k = s / cairo_image_surface_get_width(face);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, face, 0, 0);
    // The filter belongs to the current source pattern, so it has to be set after the surface
    // becomes the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // Drawn after the restore so the 1.5 line is not scaled by k, and last so it covers the seams
    // between the picture and the two sides.
    cairo_rectangle(cr, x, y, s, s);
    SetSource(cr, Hex(0x9C8358));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// ---- Icons ------------------------------------------------------------------------------------

void IconSpeaker(cairo_t* cr, bool on) {
    cairo_move_to(cr, -0.85, -0.3);
    cairo_line_to(cr, -0.45, -0.3);
    cairo_line_to(cr, 0.05, -0.75);
    cairo_line_to(cr, 0.05, 0.75);
    cairo_line_to(cr, -0.45, 0.3);
    cairo_line_to(cr, -0.85, 0.3);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.1);
    cairo_stroke(cr);
    if (on) {
        for (const double r : {0.38, 0.72}) {
            // Without a new sub-path, cairo would draw a straight line from the end of the first
            // wave to the start of the second.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0.1, 0, r, -0.85, 0.85);
        }
        StrokeUnit(cr, 0.16);
    } else {
        cairo_move_to(cr, 0.35, -0.35);
        cairo_line_to(cr, 0.95, 0.35);
        cairo_move_to(cr, 0.95, -0.35);
        cairo_line_to(cr, 0.35, 0.35);
        StrokeUnit(cr, 0.18);
    }
}

void IconQuestion(cairo_t* cr) {
    TextPathCentred(cr, "?", Font{kSansCjk, true, 1.9}, 0, 0);
    cairo_fill(cr);
}

void IconStyle(cairo_t* cr) {
    // three tiles fanned like a hand of cards
    for (int i = -1; i <= 1; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 0, 0.45);
        // The tiles turn about a point 0.45 below centre, at -26, 0 and +26 degrees roughly. Later
        // ones overlap earlier ones, and the dark edge keeps tiles of the same colour apart.
        cairo_rotate(cr, i * 0.45);
        RoundedRect(cr, -0.42, -1.25, 0.84, 1.16, 0.14);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.07);
        cairo_save(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_restore(cr);
    }
    // This is the centre of the upright tile: 0.45 - 1.25 + 1.16 / 2 = -0.22. It is drawn after
    // the loop so the right-hand tile cannot cover it.
    Circle(cr, 0, -0.22, 0.22);
    cairo_save(cr);
    SetSource(cr, kCinnabar);
    cairo_fill(cr);
    cairo_restore(cr);
}

void IconHome(cairo_t* cr) {
    cairo_move_to(cr, -0.9, 0.0);
    cairo_line_to(cr, 0, -0.8);
    cairo_line_to(cr, 0.9, 0.0);
    StrokeUnit(cr, 0.2);
    cairo_move_to(cr, -0.6, -0.1);
    cairo_line_to(cr, -0.6, 0.8);
    cairo_line_to(cr, -0.18, 0.8);
    // The doorway is a notch in the outline rather than a painted shape, so whatever lies behind
    // the icon shows through.
    cairo_line_to(cr, -0.18, 0.3);
    cairo_line_to(cr, 0.18, 0.3);
    cairo_line_to(cr, 0.18, 0.8);
    cairo_line_to(cr, 0.6, 0.8);
    cairo_line_to(cr, 0.6, -0.1);
    cairo_line_to(cr, 0, -0.62);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void IconChevron(cairo_t* cr, int direction, bool fast) {
    cairo_save(cr);
    // Mirrors one right-pointing drawing. Direction must be -1 or +1: zero makes the matrix
    // singular, which puts the cairo context into an error state and stops later drawing.
    cairo_scale(cr, direction, 1);
    const double offsets[] = {fast ? -0.3 : 0.0, 0.3};
    const int n = fast ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        // A single chevron gets o = 0.15 and spans x from -0.2 to 0.4. The fast pair gets -0.2 and
        // 0.4, so the first tip, at 0.05, meets the back of the second.
        const double o = offsets[fast ? i : 0] + (fast ? 0.1 : 0.15);
        cairo_move_to(cr, -0.35 + o, -0.7);
        cairo_line_to(cr, 0.25 + o, 0);
        cairo_line_to(cr, -0.35 + o, 0.7);
    }
    StrokeUnit(cr, 0.26);
    cairo_restore(cr);
}

void IconBulb(cairo_t* cr) {
    cairo_move_to(cr, -0.28, 0.38);
    cairo_curve_to(cr, -0.3, 0.1, -0.62, -0.05, -0.62, -0.36);
    cairo_curve_to(cr, -0.62, -0.72, -0.3, -0.95, 0, -0.95);
    cairo_curve_to(cr, 0.3, -0.95, 0.62, -0.72, 0.62, -0.36);
    cairo_curve_to(cr, 0.62, -0.05, 0.3, 0.1, 0.28, 0.38);
    cairo_close_path(cr);
    cairo_fill(cr);
    RoundedRect(cr, -0.3, 0.48, 0.6, 0.16, 0.06);
    RoundedRect(cr, -0.26, 0.7, 0.52, 0.14, 0.06);
    cairo_fill(cr);
    cairo_save(cr);
    // Gold is set inside the save so the caller's source returns for whatever is drawn next.
    SetSource(cr, kGold);
    cairo_move_to(cr, -0.16, 0.3);
    cairo_line_to(cr, -0.1, -0.2);
    cairo_line_to(cr, 0.0, -0.05);
    cairo_line_to(cr, 0.1, -0.2);
    cairo_line_to(cr, 0.16, 0.3);
    StrokeUnit(cr, 0.07);
    cairo_restore(cr);
}

void IconShuffle(cairo_t* cr) {
    // two arrows chasing each other round a circle
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI);
        cairo_new_sub_path(cr);
        // Each arc sweeps 135 degrees, from 189 to 324. The half-turn copy starts at 369, leaving
        // a 45-degree gap for each arrowhead.
        cairo_arc(cr, 0, 0, 0.62, M_PI * 1.05, M_PI * 1.8);
        StrokeUnit(cr, 0.2);
        const double a = M_PI * 1.8;
        const double tx = std::cos(a) * 0.62, ty = std::sin(a) * 0.62;
        cairo_move_to(cr, tx + 0.28, ty - 0.1);
        cairo_line_to(cr, tx - 0.05, ty + 0.32);
        cairo_line_to(cr, tx - 0.2, ty - 0.25);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void IconPlay(cairo_t* cr) {
    // The corners average to x = -0.05, so the triangle balances near the centre although its box
    // is shifted right.
    cairo_move_to(cr, -0.45, -0.75);
    cairo_line_to(cr, 0.75, 0);
    cairo_line_to(cr, -0.45, 0.75);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.18);
    cairo_stroke(cr);
}

void IconAgain(cairo_t* cr) {
    const double r = 0.6, a0 = -M_PI * 0.35, a1 = M_PI * 1.25;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0.05, r, a0, a1);
    StrokeUnit(cr, 0.2);
    // the head sits at the start of the arc and points clockwise, back into the loop
    const double tx = std::cos(a0) * r, ty = 0.05 + std::sin(a0) * r;
    const double dx = -std::sin(a0), dy = std::cos(a0);  // tangent, clockwise in screen space
    const double nx = std::cos(a0), ny = std::sin(a0);
    // The tip lies 0.42 from the arc's start against the clockwise tangent, in the 72-degree gap,
    // at about (-0.10, -0.68). The other two corners spread 0.3 to each side along the radius.
    cairo_move_to(cr, tx - dx * 0.42, ty - dy * 0.42);
    cairo_line_to(cr, tx + nx * 0.3 + dx * 0.05, ty + ny * 0.3 + dy * 0.05);
    cairo_line_to(cr, tx - nx * 0.3 + dx * 0.05, ty - ny * 0.3 + dy * 0.05);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void IconPause(cairo_t* cr) {
    for (const double x : {-0.32, 0.32}) {
        RoundedRect(cr, x - 0.15, -0.62, 0.3, 1.24, 0.08);
        cairo_fill(cr);
    }
}

// A die seen from above one corner: the top shows five pips, the two sides four and three, so
// it reads as a die at a glance and not as the circling arrows of a reshuffle.
void IconDie(cairo_t* cr) {
    cairo_save(cr);
    // corners: top face is a rhombus, the two sides hang below it
    const double tx = 0, ty = -0.78, lx = -0.86, ly = -0.32, rx = 0.86, ry = -0.32, cx = 0,
                 cy = 0.14, bl = 0.62, bc = 1.08;
    // Corners must be passed in order round the face, or the quad crosses itself. The outline is
    // drawn with each face, so later faces overlap the edges they share.
    auto face = [&](double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                    double y3, double shade) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_line_to(cr, x3, y3);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, shade, shade * 0.97, shade * 0.92);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.2, 0.12, 0.08, 0.9);
        cairo_set_line_width(cr, 0.06);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    face(tx, ty, rx, ry, cx, cy, lx, ly, 1.0);   // top
    face(lx, ly, cx, cy, cx, bc, lx, bl, 0.86);  // left
    face(cx, cy, rx, ry, rx, bl, cx, bc, 0.74);  // right
    // a pip at (u, v) of a face given by its corner o and edges a (u) and b (v), u, v in 0..1
    auto pips = [&](double ox, double oy, double ax, double ay, double bx, double by,
                    std::initializer_list<std::pair<double, double>> at, double r) {
        for (const auto& [u, v] : at) {
            // Maps face coordinates to the icon by walking along both edges. On the top face (0.5,
            // 0.5) gives (0, -0.32), the middle of the rhombus; this depends on the top's opposite
            // corners having the same midpoint.
            const double px = ox + ax * u + bx * v, py = oy + ay * u + by * v;
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_scale(cr, 1.0, 0.62);
            cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
            // Restoring before the fill leaves the flattened ellipse in the path. Each fill
            // empties the path, so the next arc starts without a joining line.
            cairo_restore(cr);
            cairo_set_source_rgb(cr, 0.23, 0.15, 0.09);
            cairo_fill(cr);
        }
    };
    pips(lx, ly, tx - lx, ty - ly, cx - lx, cy - ly,
         {{0.5, 0.5}, {0.22, 0.22}, {0.78, 0.78}, {0.22, 0.78}, {0.78, 0.22}}, 0.1);
    // The second edge runs straight down, hence lx - lx = 0. Both side faces are 0.94 tall, so
    // their pips are spaced alike.
    pips(lx, ly, cx - lx, cy - ly, lx - lx, bl - ly,
         {{0.28, 0.3}, {0.72, 0.3}, {0.28, 0.75}, {0.72, 0.75}}, 0.085);
    pips(cx, cy, rx - cx, ry - cy, 0, bc - cy, {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}}, 0.085);
    cairo_restore(cr);
}

void IconPadlock(cairo_t* cr, Rgb body) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.25, 0.42, M_PI, 2 * M_PI);
    cairo_line_to(cr, 0.42, 0.05);
    // The left leg is a separate sub-path from the arc and right leg. Both legs run to 0.05, below
    // the body's top at -0.05, and the body drawn later hides their ends.
    cairo_move_to(cr, -0.42, -0.25);
    cairo_line_to(cr, -0.42, 0.05);
    // Sources are set here without a save, so the caller's colour is gone on return and must be
    // set again.
    SetSource(cr, Hex(0xB9C0C8));
    StrokeUnit(cr, 0.2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.25, 0.42, M_PI, 2 * M_PI);
    SetSource(cr, Hex(0x5A6068));
    StrokeUnit(cr, 0.05);
    RoundedRect(cr, -0.66, -0.05, 1.32, 0.95, 0.16);
    PatternPtr g = LinearGradient(0, -0.05, 0, 0.9, Shade(body, 1.35), Shade(body, 0.7));
    FillOutline(cr, g.get(), Shade(body, 0.4), 0.06);
    Circle(cr, 0, 0.32, 0.13);
    cairo_move_to(cr, -0.06, 0.36);
    cairo_line_to(cr, 0.06, 0.36);
    cairo_line_to(cr, 0.09, 0.66);
    cairo_line_to(cr, -0.09, 0.66);
    cairo_close_path(cr);
    SetSource(cr, Shade(body, 0.35));
    cairo_fill(cr);
}

// Leaves a closed path for the caller to fill or stroke. Ten points at 36-degree steps alternate
// between r and 0.45 r, starting straight up; with r = 1 the first two are (0, -1) and about
// (0.26, -0.36) from the centre.
void IconStar(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = (i % 2 == 0) ? r : r * 0.45;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
}

void IconTrophy(cairo_t* cr) {
    cairo_move_to(cr, -0.6, -0.85);
    cairo_line_to(cr, 0.6, -0.85);
    cairo_curve_to(cr, 0.6, -0.1, 0.3, 0.15, 0.1, 0.2);
    cairo_line_to(cr, 0.1, 0.5);
    cairo_line_to(cr, 0.4, 0.62);
    cairo_line_to(cr, 0.4, 0.85);
    cairo_line_to(cr, -0.4, 0.85);
    cairo_line_to(cr, -0.4, 0.62);
    cairo_line_to(cr, -0.1, 0.5);
    cairo_line_to(cr, -0.1, 0.2);
    cairo_curve_to(cr, -0.3, 0.15, -0.6, -0.1, -0.6, -0.85);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (const int side : {-1, 1}) {
        // Both ends of each handle lie inside the filled cup, so the round caps merge with it. The
        // side factor mirrors the curve.
        cairo_move_to(cr, side * 0.58, -0.7);
        cairo_curve_to(cr, side * 1.0, -0.7, side * 0.95, -0.15, side * 0.35, -0.1);
    }
    StrokeUnit(cr, 0.12);
}

void IconCubes(cairo_t* cr, int count) {
    auto cube = [&](double x, double y, double s) {
        const double d = s * 0.35;
        cairo_rectangle(cr, x, y, s, s);
        cairo_fill(cr);
        // The save keeps the translucent blacks below from leaking into the next cube, whose front
        // must use the caller's source.
        cairo_save(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + d, y - d);
        cairo_line_to(cr, x + s + d, y - d);
        cairo_line_to(cr, x + s, y);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, x + s, y);
        cairo_line_to(cr, x + s + d, y - d);
        cairo_line_to(cr, x + s + d, y + s - d);
        cairo_line_to(cr, x + s, y + s);
        cairo_close_path(cr);
        // The path is kept so the side can be filled twice: first in the caller's colour, then
        // darkened by a black veil, which gives shading for whatever colour is in use.
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
        cairo_fill(cr);
        cairo_rectangle(cr, x, y, s, s);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + d, y - d);
        cairo_line_to(cr, x + s + d, y - d);
        cairo_line_to(cr, x + s + d, y + s - d);
        cairo_line_to(cr, x + s, y + s);
        cairo_move_to(cr, x + s, y);
        cairo_line_to(cr, x + s + d, y - d);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_set_line_width(cr, s * 0.05);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    // Counts are rounded up to a full stack: 1 or less draws one cube, 2 or 3 draws three, and
    // anything above draws six.
    if (count <= 1) {
        cube(-0.6, -0.4, 1.0);
    } else if (count <= 3) {
        const double s = 0.62;
        cube(-0.8, 0.15, s);
        cube(-0.8 + s + 0.08, 0.15, s);
        // The upper cube is centred over the pair, at x = -0.45, y = -0.55, and drawn last so its
        // front covers part of the lower cubes' top faces.
        cube(-0.8 + (s + 0.08) / 2, 0.15 - s - 0.08, s);
    } else {
        const double s = 0.44;
        // Rows hold 3, 2 and 1 cubes, each shifted by half a step of 0.5. Going upward and left to
        // right lets each front cover the neighbouring sides and tops behind it.
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 3 - row; ++i)
                cube(-0.85 + i * (s + 0.06) + row * (s + 0.06) / 2, 0.4 - row * (s + 0.06), s);
    }
}

}  // namespace assetgen
