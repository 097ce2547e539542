// Sprites: every non-face picture, with its resource path and pixel size. Sizes assume the
// 1080 x 1920 reference screen: wide menu buttons ~60% of its width, round buttons ~1/5.
#include "Sprites.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "Backgrounds.h"
#include "Catalog.h"
#include "Faces.h"
#include "Paint.h"
#include "Widgets.h"

namespace assetgen {

namespace {

using tessera::Language;
using tessera::TextId;

// ---- Titles -----------------------------------------------------------------------------------

// A row of three small cubes, one per style, under the title: the game in one glance.
void StyleCubes(cairo_t* cr, double cx, double y, double s) {
    // The same three faces, in the same order, make up the patterns array in SpriteAssets, so the
    // title cubes match the style buttons. Change both together.
    const FaceDef faces[] = {MahjongFaces()[31], PlantFaces()[0], OracleFaces()[0]};
    for (int i = 0; i < 3; ++i) {
        SurfacePtr f = RenderFace(faces[i], 128);
        // Cubes are spaced 1.55 edges apart, with the middle one centred on cx. For cx 500 and s
        // 66, x comes to 364.7, 467 and 569.3.
        const double x = cx + (i - 1) * s * 1.55 - s / 2;
        WithShadow(
            cr, [&](cairo_t* c) { ObliqueCube(c, f.get(), x, y + s * 0.32, s); }, 0, s * 0.06,
            s * 0.1, Hex(0x000000), 0.5);
    }
}

// Painted on a 1000 x 360 picture. Chinese needs two lines, the name at y 114 and the Latin name
// at 232, so its lettering is set smaller and higher than the single line of the other branch.
// Both must end above the cubes, whose place at y 262 is the same for either.
void Title(cairo_t* cr, Language l) {
    if (l == Language::Chinese) {
        GoldLettering(cr, Word(TextId::GameName, l), kSerifCjk, 500, 114, 860, 176);
        WithShadow(
            cr,
            [l](cairo_t* c) {
                TextPathFitted(c, Word(TextId::GameNameLatin, l), Font{kSerifCjk, true, 34}, 500,
                               232, 400, 28);
                SetSource(c, Hex(0xF6D98A));
                cairo_fill(c);
            },
            0, 2, 3, Hex(0x2A1606), 0.85);
    } else {
        GoldLettering(cr, Word(TextId::GameName, l), kSerifCjk, 500, 140, 880, 210);
    }
    StyleCubes(cr, 500, 262, 66);
}

// ---- Help -------------------------------------------------------------------------------------

void StepBadge(cairo_t* cr, double cx, double cy, int n) {
    Circle(cr, cx, cy, 30);
    // Cairo holds its own reference to a pattern set as source, so g may be released when the
    // function ends.
    PatternPtr g = BallGradient(cx, cy, 30, kCinnabar);
    FillOutline(cr, g.get(), Shade(kCinnabar, 0.5), 3);
    TextPathCentred(cr, std::to_string(n), Font{kSansCjk, true, 36}, cx, cy);
    SetSource(cr, kCream);
    cairo_fill(cr);
}

// Builds the hand in a unit space with the fingertip at the origin, then scales it by s, so x, y
// is the point being touched. The curve rises 0.135 s above that point and the hand reaches 1.3 s
// below it and 0.62 s to its right, which is the room a caller has to leave.
void Finger(cairo_t* cr, double x, double y, double s) {
    // a pointing fingertip coming from the lower right
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, -0.12, 0.0);
    cairo_curve_to(cr, -0.14, -0.18, 0.14, -0.18, 0.12, 0.0);
    cairo_line_to(cr, 0.2, 0.55);
    cairo_curve_to(cr, 0.45, 0.5, 0.6, 0.62, 0.62, 0.9);
    cairo_line_to(cr, 0.62, 1.3);
    cairo_line_to(cr, -0.25, 1.3);
    cairo_line_to(cr, -0.32, 0.9);
    cairo_curve_to(cr, -0.36, 0.7, -0.3, 0.6, -0.2, 0.55);
    cairo_close_path(cr);
    cairo_restore(cr);
    FillOutline(cr, Hex(0xF8D9B8), Hex(0x8A5A3A), 3);
}

void TapRipple(cairo_t* cr, double x, double y) {
    for (int i = 0; i < 3; ++i) {
        // Radii are 12, 24 and 36, with opacity falling 0.9, 0.65, 0.4, so the rings fade
        // outwards. With the 4 unit line the outermost reaches 38 from the centre.
        Circle(cr, x, y, 12 + i * 12);
        SetSource(cr, kGold, 0.9 - i * 0.25);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

// A heading and its lines under the three illustrated steps; returns the y below them.
double HelpSection(cairo_t* cr, Language l, TextId heading, std::initializer_list<TextId> lines,
                   double y) {
    // Lines run from x 90 to at most 870. The heading starts 10 further left, at 80, level with
    // the dividing rule that Help draws.
    const double x = 90, wrap = 780;
    // ParagraphPath's result is added to y as a height, so the heading pushes down whatever
    // follows by as much as its wrapped text takes.
    y += ParagraphPath(cr, Word(heading, l), Font{kSansCjk, true, 40}, x - 10, y, wrap);
    SetSource(cr, kCinnabar);
    cairo_fill(cr);
    for (const TextId line : lines) {
        // Each line is drawn 4 below y but advances y by its height plus 8, which leaves 4 above
        // and 4 below it.
        y += ParagraphPath(cr, Word(line, l), Font{kSansCjk, false, 32}, x, y + 4, wrap) + 8;
        SetSource(cr, kUmber);
        cairo_fill(cr);
    }
    return y;
}

// Shared by Help's layout and its entry in SpriteAssets, so the picture's size and the coordinates
// drawn into it can't drift apart.
constexpr int kHelpWidth = 960, kHelpHeight = 1800;

// Paints from back to front: panel and ribbon, then the three boxes with badges and text, then the
// illustrations over the boxes. An illustration drawn before the loop would be hidden by its box.
void Help(cairo_t* cr, Language l) {
    const double w = kHelpWidth, h = kHelpHeight;
    const TextId steps[3] = {TextId::HelpTurn, TextId::HelpMatch, TextId::HelpAids};
    Panel(cr, 20, 20, w - 40, h - 40);
    Ribbon(cr, w / 2, 110, 520, 96, kCinnabar, Word(TextId::HelpTitle, l));

    const std::vector<FaceDef> mj = MahjongFaces();
    const std::vector<FaceDef> pl = PlantFaces();
    // These four surfaces own the pixels that the cube drawings below borrow through raw pointers,
    // so they have to live until the last illustration is done.
    SurfacePtr faceA = RenderFace(mj[31], 128);  // red dragon
    SurfacePtr faceB = RenderFace(pl[0], 128);   // sunflower
    SurfacePtr faceC = RenderFace(mj[13], 128);
    SurfacePtr faceD = RenderFace(pl[14], 128);

    // Boxes cover y 190 to 490, 510 to 810 and 830 to 1130, which leaves 32 before the dividing
    // rule at 1162. Moving a row or changing art means checking the fixed offsets inside each
    // illustration too.
    const double rowTop[3] = {190, 510, 830};  // the last box ends clear of the sections below
    const double art = 300;                    // illustration box edge
    for (int i = 0; i < 3; ++i) {
        const double y = rowTop[i];
        RoundedRect(cr, 70, y, art, art, 24);
        SetSource(cr, Hex(0x1F5C4A));
        // Keeps the path so that the stroke below can trace the same box.
        cairo_fill_preserve(cr);
        SetSource(cr, Hex(0xC9A45A));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // Centred on the box's top left corner, so it has to come after the box or the box would
        // cover part of it.
        StepBadge(cr, 70, y, i + 1);
        // Text starts 40 right of the box and wraps at x 890, inside the panel. The returned
        // height is ignored because rows are fixed: wording in any language has to fit the 320
        // between one row's text and the next.
        ParagraphPath(cr, Word(steps[i], l), Font{kSansCjk, false, 40}, 410, y + 40, 480);
        SetSource(cr, kUmber);
        cairo_fill(cr);
    }
    // 1: a small stack of cubes and a turning arrow
    {
        // With y0 at 320 and s at 62, the lower row's origin is at y 382 and the upper row's at
        // 320. The upper cubes are shifted by half an edge to sit over the joints, and are drawn
        // last so that they cover what lies behind them.
        const double x0 = 120, y0 = rowTop[0] + 130, s = 62;
        cairo_surface_t* fs[] = {faceA.get(), faceB.get(), faceC.get(), faceD.get(), faceB.get()};
        ObliqueCube(cr, fs[0], x0, y0 + s, s);
        ObliqueCube(cr, fs[1], x0 + s, y0 + s, s);
        ObliqueCube(cr, fs[2], x0 + 2 * s, y0 + s, s);
        ObliqueCube(cr, fs[3], x0 + s * 0.5, y0, s);
        ObliqueCube(cr, fs[4], x0 + s * 1.5, y0, s);
        // Without a fresh sub-path, cairo_arc would join any current point left by earlier drawing
        // to the start of the arc with a straight line.
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, 70 + art / 2, rowTop[0] + 80);
        // Flattens the circle to an ellipse of radii 110 and 38.5. The restore comes before the
        // stroke, so the line keeps an even width of 9 instead of being flattened as well.
        cairo_scale(cr, 1, 0.35);
        cairo_arc(cr, 0, 0, 110, M_PI * 0.1, M_PI * 0.9);
        cairo_restore(cr);
        SetSource(cr, kGold);
        cairo_set_line_width(cr, 9);
        // Set outside the save and restore, so the round cap stays in force on cr until something
        // else changes it.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The arc runs from right to left along the lower half and ends at 0.9 pi. Since cos(0.9
        // pi) is -cos(0.1 pi) and the sines are equal, that end is about (115.4, 281.9). The 110
        // and 0.35 repeat the arc's radius and squash and must change with them.
        const double ax = 70 + art / 2 - 110 * std::cos(M_PI * 0.1);
        const double ay = rowTop[0] + 80 + 0.35 * 110 * std::sin(M_PI * 0.1);
        // The arrowhead is placed by hand around the arc's end and filled with the gold still set
        // from the stroke.
        cairo_move_to(cr, ax - 20, ay - 14);
        cairo_line_to(cr, ax + 6, ay - 20);
        cairo_line_to(cr, ax - 4, ay + 8);
        cairo_close_path(cr);
        cairo_fill(cr);
        // At size 70 the hand reaches y 481 and x 343, just inside the box, which ends at 490 and
        // 370.
        Finger(cr, 300, rowTop[0] + 200, 70);
    }
    // 2: two equal cubes lit in the selected gold, a tap on the second
    {
        const double y0 = rowTop[1] + 110, s = 84;
        // ApplyLook's result goes on the left cube, while the right cube, under the finger, uses
        // faceB as rendered.
        SurfacePtr picked = ApplyLook(faceB.get(), kSelectedLook);
        ObliqueCube(cr, picked.get(), 100, y0, s);
        ObliqueCube(cr, faceB.get(), 100 + s * 1.55, y0 + 30, s);
        // 2.05 is the second cube's offset of 1.55 plus half an edge, so the tap lands mid-face at
        // about (272, 692). The rings come before the finger so that it lies on top of them.
        TapRipple(cr, 100 + s * 2.05, y0 + 30 + s * 0.5);
        Finger(cr, 100 + s * 2.05, y0 + 30 + s * 0.5, 80);
    }
    // 3: the hint and reshuffle buttons
    {
        const double y0 = rowTop[2] + 80;
        cairo_save(cr);
        // RoundButton takes no position, so each button is moved into place by a translate that is
        // undone before the next. The pair spans x 84 to 356, leaving 14 to the box on either
        // side; their 140 squares overlap by 8.
        cairo_translate(cr, 84, y0);
        RoundButton(cr, 140, kJade, IconBulb);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, 216, y0);
        RoundButton(cr, 140, kIndigo, IconShuffle);
        cairo_restore(cr);
    }
    // What the controls are on each kind of device, and what the end panel's stars measure.
    cairo_move_to(cr, 80, 1162);
    cairo_line_to(cr, w - 80, 1162);
    SetSource(cr, Hex(0xC9A45A), 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The stars section starts 16 below wherever the controls section ended, so longer wording
    // moves it down. The goal line does not move: it is fixed at y 1725, and both sections
    // together have to end above it.
    double y = HelpSection(cr, l, TextId::HelpControlsTitle,
                           {TextId::HelpMouse, TextId::HelpTouch, TextId::HelpKeys}, 1180);
    y = HelpSection(cr, l, TextId::HelpStarsTitle, {TextId::HelpStars}, y + 16);
    (void)y;
    TextPathFitted(cr, Word(TextId::HelpGoal, l), Font{kSansCjk, true, 44}, w / 2, h - 75, w - 200,
                   60);
    SetSource(cr, kCinnabar);
    cairo_fill(cr);
}

// ---- Buttons ----------------------------------------------------------------------------------

// The style button shows a real face of its style inside a gold frame.
void PatternButton(cairo_t* cr, double size, const FaceDef& face) {
    SurfacePtr f = RenderFace(face, 256);
    // For size 240 the margin m is 19.2, which leaves room around the frame for the shadow, and r
    // is 38.4.
    const double m = size * 0.08, r = size * 0.16;
    Glow(
        cr,
        [&](cairo_t* g) {
            // Lowered by 3% of the size, so the dark blur shows beneath the frame. It is painted
            // first to lie behind it.
            RoundedRect(g, m, m + size * 0.03, size - 2 * m, size - 2 * m, r);
            cairo_fill(g);
        },
        size * 0.05, Hex(0x000000), 0.45);
    RoundedRect(cr, m, m, size - 2 * m, size - 2 * m, r);
    PatternPtr rim = LinearGradient(0, m, 0, size - m, Hex(0xFFE7A0), Hex(0x9A6A1C));
    cairo_set_source(cr, rim.get());
    cairo_fill(cr);
    const double in = size * 0.055;
    cairo_save(cr);
    // The inner corner radius is r less the rim width, which keeps the rim equally wide round the
    // corners. The clip trims the square face to that shape.
    RoundedRect(cr, m + in, m + in, size - 2 * (m + in), size - 2 * (m + in), r - in);
    cairo_clip(cr);
    // 256 is the size passed to RenderFace above and must match it. At size 240 the opening is
    // 175.2 wide, so k is about 0.68.
    const double k = (size - 2 * (m + in)) / 256.0;
    cairo_translate(cr, m + in, m + in);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, f.get(), 0, 0);
    // The filter belongs to the current source pattern, so it can be set only after
    // cairo_set_source_surface has created that pattern.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A level cell frame of the challenge grid; the scene draws the number on top, so the centre
// stays calm and dark enough for its light text.
void LevelCell(cairo_t* cr, double size, int state) {  // 0 won, 1 current, 2 locked
    const double m = size * 0.07, r = size * 0.18;
    // Any state other than 0 or 1 gets the grey body, but the grey rim further down tests for
    // exactly 2.
    const Rgb body = state == 0 ? Hex(0x2C4C8C) : state == 1 ? Hex(0x2F6E5C) : Hex(0x4A4A50);
    // The current cell has a gold glow centred on it; the others have a dark shadow lowered by 2%
    // of the size. Either one must be painted before the frame.
    if (state == 1)
        Glow(
            cr,
            [&](cairo_t* g) {
                RoundedRect(g, m, m, size - 2 * m, size - 2 * m, r);
                cairo_fill(g);
            },
            size * 0.06, kGold, 0.9);
    else
        Glow(
            cr,
            [&](cairo_t* g) {
                RoundedRect(g, m, m + size * 0.02, size - 2 * m, size - 2 * m, r);
                cairo_fill(g);
            },
            size * 0.04, Hex(0x000000), 0.45);
    RoundedRect(cr, m, m, size - 2 * m, size - 2 * m, r);
    PatternPtr rim = state == 2 ? LinearGradient(0, m, 0, size - m, Hex(0xB8B8C0), Hex(0x55555C))
                                : LinearGradient(0, m, 0, size - m, Hex(0xFFE7A0), Hex(0x9A6A1C));
    cairo_set_source(cr, rim.get());
    cairo_fill(cr);
    // The current cell also has a wider rim: 14 at size 200, against 9 for the others. Everything
    // inside is inset from this value, so the body shrinks to match.
    const double in = size * (state == 1 ? 0.07 : 0.045);
    RoundedRect(cr, m + in, m + in, size - 2 * (m + in), size - 2 * (m + in), r - in);
    // The inner circle sits up and to the left of the centre, so the lighter shade falls there and
    // the cell looks raised.
    PatternPtr g(cairo_pattern_create_radial(size * 0.45, size * 0.35, size * 0.05, size / 2,
                                             size / 2, size * 0.55));
    AddStop(g.get(), 0, Shade(body, 1.3));
    AddStop(g.get(), 1, Shade(body, 0.65));
    cairo_set_source(cr, g.get());
    cairo_fill(cr);
    // a soft sheen on the upper third
    RoundedRect(cr, m + in * 2, m + in * 2, size - 2 * (m + in * 2), size * 0.3, r * 0.6);
    PatternPtr gloss = SheenGradient(0, m, 0, m + size * 0.35, 0.2);
    cairo_set_source(cr, gloss.get());
    cairo_fill(cr);
}

// ---- Play-scene pictures ---------------------------------------------------------------------

// One of the end panel's stars, earned (gold) or not (a dim hollow of the same shape); the
// scene shows three and picks each by what the play earned.
void PanelStar(cairo_t* cr, double size, bool earned) {
    // Both versions share this centre and radius, so swapping one for the other in the same place
    // does not shift the outline. At size 160 the radius is 73.6, leaving 6.4 to the edge.
    const double c = size / 2, r = size * 0.46;
    if (earned) {
        WithShadow(
            cr,
            [&](cairo_t* k) {
                IconStar(k, c, c, r);
                PatternPtr g = LinearGradient(0, c - r, 0, c + r, Hex(0xFFF0A0), Hex(0xE09A10));
                FillOutline(k, g.get(), Hex(0x8A5A0A), size * 0.03);
            },
            0, size * 0.02, size * 0.03, Hex(0x3A2010), 0.45);
    } else {
        IconStar(cr, c, c, r);
        FillOutline(cr, Hex(0x6A5A48), Hex(0x4A3C2E), size * 0.03);
        // A darker star at 72% of the size, lowered a little, leaves a lighter band that is
        // thicker at the top and makes the star look sunken.
        IconStar(cr, c, c + size * 0.02, r * 0.72);
        SetSource(cr, Hex(0x4E4236), 0.9);
        cairo_fill(cr);
    }
}

void TimeSlot(cairo_t* cr, double cx, double cy, const char* label) {
    TextPathCentred(cr, label, Font{kSansCjk, true, 40}, cx, cy - 80);
    SetSource(cr, Hex(0x8A6A3A));
    cairo_fill(cr);
    // The radius is half the height, which gives fully round ends. FinalPanel centres the slot at
    // (450, 580), so the pill covers x 230 to 670 and y 535 to 625, with its label centred at y
    // 500.
    RoundedRect(cr, cx - 220, cy - 45, 440, 90, 45);
    SetSource(cr, Hex(0x3A2A1A), 0.85);
    cairo_fill_preserve(cr);
    SetSource(cr, Hex(0xC9A45A));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// The end panel's card. Its stars, its lines and the time are the scene's, over the places left
// for them here: the stars under the ribbon (under the trophy after a set's last level), the
// time in the pill.
void FinalPanel(cairo_t* cr, bool record, Language l) {
    // These repeat the size given for both final_panel entries in SpriteAssets and must change
    // with them.
    const double w = 900, h = 960;
    Panel(cr, 30, 80, w - 60, h - 110);
    if (record) {
        // laurels around a trophy
        const double ty = 235;
        for (const int side : {-1, 1}) {
            for (int i = 0; i < 6; ++i) {
                // Angles open out from straight up, leaving a gap of 0.5 radians on either side of
                // the top. Side 1 makes cos(a) negative and so fills the left half: its first leaf
                // starts at about (395, 162) and its sixth at about (351, 293).
                const double a = M_PI / 2 + side * (0.5 + i * 0.32);
                const double x = w / 2 + std::cos(a) * 115, y = ty + 10 + std::sin(a) * -95;
                LeafPath(cr, x, y, x + side * 24 * std::sin(a + 0.4), y - 28, 0.3);
            }
            PatternPtr lg = LinearGradient(0, ty - 110, 0, ty + 110, Hex(0x9FD17A), Hex(0x3E8A3A));
            // Runs once per side, after its six leaves, so one gradient spans the whole branch
            // from light at the top to dark at the bottom.
            FillOutline(cr, lg.get(), Hex(0x245A22), 3);
        }
        WithShadow(
            cr,
            [&](cairo_t* c) {
                // The ribbon below is placed in the panel's own coordinates, so this translate and
                // scale must stay confined to the callback.
                cairo_translate(c, w / 2, ty);
                cairo_scale(c, 70, 70);
                // Gradient coordinates are read in the scaled space, so 0.9 here means 63 units
                // above and below the trophy's centre. Set before the scale, the gradient would
                // shrink to less than two units.
                PatternPtr tg = LinearGradient(0, -0.9, 0, 0.9, Hex(0xFFF0A0), Hex(0xC47E10));
                cairo_set_source(c, tg.get());
                IconTrophy(c);
            },
            0, 4, 6, Hex(0x3A2010), 0.5);
        Ribbon(cr, w / 2, 110, 640, 110, kGold, Word(TextId::SetCleared, l));
    } else {
        Ribbon(cr, w / 2, 110, 600, 110, kCinnabar, Word(TextId::LevelClear, l));
    }
    TimeSlot(cr, w / 2, 580, Word(TextId::HudTime, l));
    // the scene places next / again / home in the lower band
    cairo_move_to(cr, 120, 712);
    cairo_line_to(cr, w - 120, 712);
    SetSource(cr, Hex(0xC9A45A), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The pause panel's card, 900 x 620: its title on a ribbon and, under the three buttons that
// the scene places at the card's middle, their names.
void PausePanel(cairo_t* cr, Language l) {
    const double w = 900;
    Panel(cr, 30, 80, w - 60, 510);
    Ribbon(cr, w / 2, 110, 520, 110, kIndigo, Word(TextId::Paused, l));
    const TextId names[] = {TextId::PauseResume, TextId::PauseRestart, TextId::PauseHome};
    for (int i = 0; i < 3; ++i) {
        // Names are centred at x 200, 450 and 700. The 230 limit is 20 less than the spacing, so
        // neighbouring names stay apart in any language. The scene's buttons have to use the same
        // three centres.
        TextPathFitted(cr, Word(names[i], l), Font{kSansCjk, true, 46}, w / 2 + (i - 1) * 250, 460,
                       230, 56);
        SetSource(cr, kUmber);
        cairo_fill(cr);
    }
}

void TapToStart(cairo_t* cr, Language l) {
    const double w = 800, h = 180;
    // The radius is half the pill's height, 60, for round ends.
    RoundedRect(cr, 20, 30, w - 40, h - 60, (h - 60) / 2);
    SetSource(cr, Hex(0x1A120C), 0.55);
    cairo_fill(cr);
    WithShadow(
        cr,
        [&](cairo_t* c) {
            // Centred 40 right of the middle and at most 540 wide, so the text starts no further
            // left than x 170. The hand ends at about x 147.
            TextPathFitted(c, Word(TextId::TapToStart, l), Font{kSansCjk, true, 80}, w / 2 + 40,
                           h / 2, w - 260, 90);
            SetSource(c, kCream);
            cairo_fill(c);
        },
        0, 3, 5, Hex(0x000000), 0.6);
    cairo_save(cr);
    cairo_translate(cr, 110, 70);
    Finger(cr, 0, 0, 60);
    cairo_restore(cr);
    // Drawn after the restore, so it needs the full coordinates of the fingertip. Here the rings
    // lie over the finger, the other way round from Help.
    TapRipple(cr, 110, 70);
}

// The challenge grid's title: a ribbon between two stars, 900 x 240.
void GridTitle(cairo_t* cr, Rgb colour, const char* text) {
    Ribbon(cr, 450, 110, 640, 120, colour, text);
    for (const int side : {-1, 1}) {
        // Stars are centred at x 50 and 850, outside the 640 wide ribbon. The gradient below runs
        // from 86 to 154, which is the star's centre of 120 plus and minus its radius of 34.
        IconStar(cr, 450 + side * 400, 120, 34);
        PatternPtr g = LinearGradient(0, 86, 0, 154, Hex(0xFFF0A0), Hex(0xE09A10));
        FillOutline(cr, g.get(), Hex(0x8A5A0A), 3);
    }
}

// Wraps a painter that needs no language. The painter is stored and called later, so whatever it
// captures must be held by value or outlive the list.
ImageAsset Sprite(std::string path, int w, int h, std::function<void(cairo_t*)> paint) {
    return {std::move(path), w, h, ImageGroup::Sprite, std::move(paint), std::nullopt};
}

ImageAsset Round(std::string path, int size, Rgb base, Icon icon) {
    // Captures copies, because the parameters are gone by the time the painter runs. The one size
    // serves as width, height and button size, so they can't disagree.
    return Sprite(std::move(path), size, size,
                  [size, base, icon](cairo_t* cr) { RoundButton(cr, size, base, icon); });
}

}  // namespace

// Collects descriptions, not pixels: each entry pairs a path and size with a painter. Pictures
// containing words go through AddWorded, whose painters take a Language; the rest are pushed
// directly. Sizes written again inside a painter must equal those of its entry.
std::vector<ImageAsset> SpriteAssets() {
    std::vector<ImageAsset> s;
    // Menu: titles and help
    AddWorded(s, "Menu/title", 1000, 360, Title);
    AddWorded(s, "Menu/help", kHelpWidth, kHelpHeight, Help);
    // Menu: style, sound and navigation buttons
    const FaceDef patterns[] = {MahjongFaces()[31], PlantFaces()[0], OracleFaces()[0]};
    for (int i = 0; i < 3; ++i) {
        // Copied so that each painter holds its own face after the patterns array is gone. File
        // names count from 1, giving pb_pattern1 to pb_pattern3.
        const FaceDef f = patterns[i];
        s.push_back(Sprite("Menu/pb_pattern" + std::to_string(i + 1), 240, 240,
                           [f](cairo_t* cr) { PatternButton(cr, 240, f); }));
    }
    // The on and off pictures have the same size, so one can replace the other on the button
    // without moving it.
    s.push_back(Round("Menu/pb_sound_on", 220, kJade, [](cairo_t* cr) { IconSpeaker(cr, true); }));
    s.push_back(Round("Menu/pb_sound_off", 220, Hex(0x6A6A70),
                      [](cairo_t* cr) { IconSpeaker(cr, false); }));
    AddWorded(s, "Menu/pb_easy", 640, 200, [](cairo_t* cr, Language l) {
        PillButton(
            cr, 640, 200, kJade, [](cairo_t* c) { IconCubes(c, 1); }, Word(TextId::Easy, l));
    });
    AddWorded(s, "Menu/pb_hard", 640, 200, [](cairo_t* cr, Language l) {
        PillButton(
            cr, 640, 200, kCinnabar, [](cairo_t* c) { IconCubes(c, 6); }, Word(TextId::Hard, l));
    });
    AddWorded(s, "Menu/pb_challenge", 640, 200, [](cairo_t* cr, Language l) {
        PillButton(cr, 640, 200, kPlum, IconTrophy, Word(TextId::Challenge, l));
    });
    s.push_back(Round("Menu/pb_help", 220, kIndigo, IconQuestion));
    s.push_back(Round("Menu/pb_style", 220, kGold, IconStyle));
    s.push_back(Round("Menu/pb_home", 180, kCinnabar, IconHome));
    s.push_back(
        Round("Menu/pb_left", 180, kIndigo, [](cairo_t* cr) { IconChevron(cr, -1, false); }));
    s.push_back(
        Round("Menu/pb_right", 180, kIndigo, [](cairo_t* cr) { IconChevron(cr, 1, false); }));
    s.push_back(
        Round("Menu/pb_fast_left", 180, kIndigo, [](cairo_t* cr) { IconChevron(cr, -1, true); }));
    s.push_back(
        Round("Menu/pb_fast_right", 180, kIndigo, [](cairo_t* cr) { IconChevron(cr, 1, true); }));
    AddWorded(s, "Menu/tap_to_start", 800, 180, TapToStart);
    s.push_back(Sprite("Menu/lock", 120, 120, [](cairo_t* cr) {
        WithShadow(
            cr,
            [](cairo_t* c) {
                // Puts the origin near the centre of the 120 square and makes one unit 48 pixels.
                // The extra 2 downwards is part of the icon's placement.
                cairo_translate(c, 60, 62);
                cairo_scale(c, 48, 48);
                IconPadlock(c, kGold);
            },
            0, 3, 4, Hex(0x000000), 0.5);
    }));
    // Challenge grid cells and title
    s.push_back(
        Sprite("LevelChallenge/lv_pb", 200, 200, [](cairo_t* cr) { LevelCell(cr, 200, 0); }));
    // The last argument picks the look in LevelCell: 0 won, 1 current, 2 locked. A mix-up here
    // would still compile and simply save the wrong picture under the name.
    s.push_back(Sprite("LevelChallenge/lv_pb_select", 200, 200,
                       [](cairo_t* cr) { LevelCell(cr, 200, 1); }));
    s.push_back(
        Sprite("LevelChallenge/lv_pb_lock", 200, 200, [](cairo_t* cr) { LevelCell(cr, 200, 2); }));
    AddWorded(s, "Sprites/Level/lv_dec_adventure", 900, 240,
              [](cairo_t* cr, Language l) { GridTitle(cr, kPlum, Word(TextId::Adventure, l)); });
    AddWorded(s, "LevelChallenge/lv_dec_challenge", 900, 240, [](cairo_t* cr, Language l) {
        GridTitle(cr, kCinnabar, Word(TextId::Challenge, l));
    });
    // Play scene
    AddWorded(s, "Text/text_gameover", 1024, 256, [](cairo_t* cr, Language l) {
        GoldLettering(cr, Word(TextId::WellDone, l), kSerifCjk, 512, 128, 940, 170);
    });
    AddWorded(s, "Main/final_panel", 900, 960,
              [](cairo_t* cr, Language l) { FinalPanel(cr, false, l); });
    // Same size as the plain panel, and the time slot is at the same place in both, so the scene
    // can use one position for either.
    AddWorded(s, "Main/final_panel_record", 900, 960,
              [](cairo_t* cr, Language l) { FinalPanel(cr, true, l); });
    s.push_back(Sprite("Main/star_on", 160, 160, [](cairo_t* cr) { PanelStar(cr, 160, true); }));
    s.push_back(Sprite("Main/star_off", 160, 160, [](cairo_t* cr) { PanelStar(cr, 160, false); }));
    s.push_back(Round("Main/pb_hint", 180, kJade, IconBulb));
    s.push_back(Round("Main/pb_reshuffle", 180, kIndigo, IconShuffle));
    s.push_back(Round("Main/pb_next", 220, kJade, IconPlay));
    s.push_back(Round("Main/pb_again", 220, kGold, IconAgain));
    s.push_back(Round("Main/pb_pause", 180, kPlum, IconPause));
    AddWorded(s, "Main/pause_panel", 900, 620, PausePanel);
    s.push_back(Round("Menu/pb_random", 180, kJade, IconDie));
    // The range-for keeps the returned list alive for the whole loop, and its entries are moved
    // because nothing else uses them. The backgrounds therefore come last in the result.
    for (ImageAsset& b : BackgroundAssets()) s.push_back(std::move(b));
    return s;
}

}  // namespace assetgen
