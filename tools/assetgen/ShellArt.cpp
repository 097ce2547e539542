// ShellArt: the splash is the play table's dark umber with a few blurred tiles drifting in it,
// so that the gold title reads on top; the icon is three cubes, one per style, on jade; the house
// adverts speak the menu's language (panels, pills, oblique cubes) about the game's own sets.
#include "ShellArt.h"

#include <cmath>
#include <string>

#include "Catalog.h"
#include "Faces.h"
#include "Paint.h"
#include "Widgets.h"

namespace assetgen {

namespace {

using tessera::Language;
using tessera::TextId;

// One advert, drawn both as a banner and as a card. `Faces` holds positions in the list that
// `Style` picks, so the same number means a different face once `Style` changes.
struct Creative {
    TextId Headline;
    TextId Line;
    Rgb Base;
    int Style;  // 0 mahjong, 1 plant, 2 oracle: whose faces the cubes show
    int Faces[3];
};

// In the order of the resource numbers; the game cycles through them.
constexpr Creative kCreatives[] = {
    {TextId::AdPlantHeadline, TextId::AdPlantLine, kJade, 1, {0, 9, 20}},
    {TextId::AdOracleHeadline, TextId::AdOracleLine, kCinnabar, 2, {0, 12, 25}},
    {TextId::AdHardHeadline, TextId::AdHardLine, kIndigo, 0, {31, 4, 22}},
    {TextId::AdChallengeHeadline, TextId::AdChallengeLine, kPlum, 0, {27, 13, 33}},
};

// Any style other than 1 or 2 falls back to the mahjong faces. The face is returned by value
// because the list lives only for this call.
FaceDef FaceOf(int style, int index) {
    const std::vector<FaceDef> faces = style == 1   ? PlantFaces()
                                       : style == 2 ? OracleFaces()
                                                    : MahjongFaces();
    // An index past the end wraps round: in a list of 30 faces, 33 would give face 3. The list
    // must not be empty, or the remainder divides by zero.
    return faces[static_cast<size_t>(index) % faces.size()];
}

// `x` places the first cube and each next one lies `s + gap` further right: the banner's 40, 96
// and 22 put them at 40, 158 and 276.
void Cubes(cairo_t* cr, const Creative& c, double x, double y, double s, double gap) {
    for (int i = 0; i < 3; ++i) {
        SurfacePtr f = RenderFace(FaceOf(c.Style, c.Faces[i]), 128);
        const double cx = x + i * (s + gap);
        WithShadow(
            cr, [&](cairo_t* k) { ObliqueCube(k, f.get(), cx, y, s); }, 0, s * 0.06, s * 0.1,
            Hex(0x000000), 0.5);
    }
}

// The font size is an upper limit, as the fitting only shrinks. The outline is added to the
// current path, so that path must be empty on entry; the fill leaves it empty again.
void FillText(cairo_t* cr, const std::string& text, Font font, double cx, double cy, double maxW,
              double maxH, Rgb colour) {
    TextPathFitted(cr, text, font, cx, cy, maxW, maxH);
    SetSource(cr, colour);
    cairo_fill(cr);
}

// The small "Ad" badge every house advert carries.
void AdBadge(cairo_t* cr, double x, double y, double h, Language l) {
    RoundedRect(cr, x, y, h * 1.5, h, h * 0.25);
    FillOutline(cr, Hex(0xFFF6E2), Hex(0x8A6A2A), 2);
    FillText(cr, Word(TextId::AdBadge, l), Font{kSansCjk, true, h * 0.7}, x + h * 0.75, y + h * 0.5,
             h * 1.2, h * 0.7, kUmber);
}

void Banner(cairo_t* cr, const Creative& c, Language l) {
    const double w = 1280, h = 200;
    // The inset of 3 keeps the whole 5-wide outline on the canvas, since half of it, 2.5, falls
    // outside the path.
    RoundedRect(cr, 3, 3, w - 6, h - 6, 28);
    PatternPtr g = LinearGradient(0, 0, 0, h, Shade(c.Base, 1.25), Shade(c.Base, 0.7));
    FillOutline(cr, g.get(), Hex(0xE9B440), 5);
    // The sheen's shape ends at y = 98 and its gradient reaches nothing at 100, so no lower edge
    // shows.
    RoundedRect(cr, 14, 14, w - 28, h * 0.42, 18);
    PatternPtr sheen = SheenGradient(0, 14, 0, h * 0.5, 0.22);
    cairo_set_source(cr, sheen.get());
    cairo_fill(cr);
    Cubes(cr, c, 40, 66, 96, 22);
    // Centred on 730 and at most 540 wide, the words stay between 460 and 1000, right of the cubes
    // and left of the button's origin at 1030.
    FillText(cr, Word(c.Headline, l), Font{kSerifCjk, true, 64}, 730, 72, 540, 70, kCream);
    FillText(cr, Word(c.Line, l), Font{kSansCjk, false, 30}, 730, 142, 540, 40,
             Shade(kCream, 0.92));
    // `PillButton` takes a size but no position, so the origin is moved for it and put back before
    // the badge is placed.
    cairo_save(cr);
    cairo_translate(cr, 1030, 50);
    PillButton(cr, 200, 100, kGold, IconPlay, Word(TextId::AdPlay, l));
    cairo_restore(cr);
    AdBadge(cr, w - 70, 12, 34, l);
}

void Card(cairo_t* cr, const Creative& c, Language l) {
    const double w = 900, h = 1500;
    Panel(cr, 10, 10, w - 20, h - 20);
    RoundedRect(cr, 70, 90, w - 140, 300, 40);
    PatternPtr g = LinearGradient(0, 90, 0, 390, Shade(c.Base, 1.2), Shade(c.Base, 0.75));
    FillOutline(cr, g.get(), Hex(0x8A6A2A), 4);
    GoldLettering(cr, Word(c.Headline, l), kSerifCjk, w / 2, 240, w - 220, 170);
    // Three cubes of the style, large, stepped like a small board.
    Cubes(cr, c, 130, 640, 190, 40);
    (void)ParagraphPath(cr, Word(c.Line, l), Font{kSansCjk, false, 46}, 120, 960, w - 240);
    // The paragraph has to be filled before `FillText` adds the game's name to the path. Its
    // height is not used: the name stays centred on 1300, so a long line of text must end above
    // about 1265.
    SetSource(cr, kUmber);
    cairo_fill(cr);
    FillText(cr, Word(TextId::GameName, l), Font{kSerifCjk, true, 60}, w / 2, 1300, 400, 70,
             Shade(kUmber, 1.4));
    AdBadge(cr, w - 150, 36, 44, l);
}

void Close(cairo_t* cr) {
    // The cross is drawn in small units around the origin, line width included, so it relies on
    // the scale `RoundButton` sets up for its icon.
    RoundButton(cr, 120, Hex(0x4A4A52), [](cairo_t* c) {
        cairo_move_to(c, -0.55, -0.55);
        cairo_line_to(c, 0.55, 0.55);
        cairo_move_to(c, 0.55, -0.55);
        cairo_line_to(c, -0.55, 0.55);
        cairo_set_line_width(c, 0.3);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(c);
    });
}

void SplashBack(cairo_t* cr) {
    const double w = 1080, h = 1920;
    PatternPtr g(
        cairo_pattern_create_radial(w * 0.5, h * 0.42, w * 0.05, w * 0.5, h * 0.45, h * 0.75));
    AddStop(g.get(), 0, Hex(0x4A2E1C));
    AddStop(g.get(), 1, Hex(0x120A06));
    cairo_set_source(cr, g.get());
    cairo_paint(cr);
    // A few tiles drifting out of focus: the game's material, never its board.
    Rng rng(16);
    // The tiles get their own layer so that the blur leaves the gradient alone and overlapping
    // tiles cover each other before the whole layer is faded.
    SurfacePtr layer = NewSurface(static_cast<int>(w), static_cast<int>(h));
    {
        ContextPtr c = NewContext(layer.get());
        for (int i = 0; i < 14; ++i) {
            // The order of the `rng` calls fixes the picture: adding, dropping or swapping one
            // changes the tiles that follow. The cast gives 0 to 33.
            const FaceDef f = FaceOf(i % 3, static_cast<int>(rng.Range(0, 34)));
            SurfacePtr face = RenderFace(f, 128);
            const double s = rng.Range(110, 220);
            const double x = rng.Range(-40, w - 120);
            // Not const, because a tile starting inside the title band moves down by 652.8: 600
            // becomes 1252.8, past the band's end at 1190.4.
            double y = rng.Range(-40, h - 120);
            // Keep the middle band clear for the title.
            if (y > h * 0.3 && y < h * 0.62) y += h * 0.34;
            cairo_save(c.get());
            // The origin moves to the tile's centre so that it turns about its middle, by up to
            // half a radian either way.
            cairo_translate(c.get(), x + s / 2, y + s / 2);
            cairo_rotate(c.get(), rng.Range(-0.5, 0.5));
            ObliqueCube(c.get(), face.get(), -s / 2, -s / 2, s);
            cairo_restore(c.get());
        }
    }
    Blur(layer.get(), 9);
    cairo_set_source_surface(cr, layer.get(), 0, 0);
    cairo_paint_with_alpha(cr, 0.28);
}

void AppIcon(cairo_t* cr) {
    const double s = 256;
    RoundedRect(cr, 8, 8, s - 16, s - 16, 52);
    PatternPtr g = LinearGradient(0, 8, 0, s - 8, Shade(kJade, 1.25), Shade(kJade, 0.6));
    FillOutline(cr, g.get(), Hex(0xE9B440), 6);
    const FaceDef faces[] = {FaceOf(0, 31), FaceOf(1, 0), FaceOf(2, 0)};
    const double cube = 82;
    // The lower two cubes stand 88 apart, leaving a gap of 6. The third sits midway and only 70
    // higher, less than its size of 82, so it overlaps them and must be drawn last.
    const double at[3][2] = {{40, 150}, {128, 150}, {84, 80}};
    for (int i = 0; i < 3; ++i) {
        SurfacePtr f = RenderFace(faces[i], 128);
        WithShadow(
            cr, [&](cairo_t* c) { ObliqueCube(c, f.get(), at[i][0], at[i][1], cube); }, 0, 4, 6,
            Hex(0x000000), 0.5);
    }
}

}  // namespace

// The sizes listed here repeat the `w` and `h` fixed inside the painters; change both together.
std::vector<ImageAsset> ShellAssets() {
    std::vector<ImageAsset> s;
    s.push_back(
        {"Start/splash_back", 1080, 1920, ImageGroup::Background, SplashBack, std::nullopt});
    s.push_back({"App/icon", 256, 256, ImageGroup::Sprite, AppIcon, std::nullopt});
    for (int i = 0; i < 4; ++i) {
        // Captured by value below, so the painters stay valid after the loop ends. The index
        // becomes part of the resource name, so reordering `kCreatives` changes which advert each
        // name shows.
        const Creative c = kCreatives[i];
        AddWorded(s, "Ads/banner_" + std::to_string(i), 1280, 200,
                  [c](cairo_t* cr, Language l) { Banner(cr, c, l); });
        AddWorded(s, "Ads/card_" + std::to_string(i), 900, 1500,
                  [c](cairo_t* cr, Language l) { Card(cr, c, l); });
    }
    s.push_back({"Ads/close", 120, 120, ImageGroup::Sprite, Close, std::nullopt});
    return s;
}

}  // namespace assetgen
