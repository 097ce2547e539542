// Paint: the small drawing kit shared by every picture the asset generator makes.
// Wraps Cairo surfaces in RAII handles, adds the soft shadows and blurs Cairo lacks,
// and lays out text with Pango so glyphs can be centred by their ink, not their line box.
// Called from the face, sprite and gallery painters; single-threaded per surface.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/Texts.h"

namespace assetgen {

// ---- Colours ---------------------------------------------------------------------------------

struct Rgb {
    double R = 0, G = 0, B = 0;
};

constexpr Rgb Hex(std::uint32_t rgb) {  // 0xRRGGBB
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb Shade(Rgb c, double f);       // f < 1 darkens towards black, f > 1 lightens towards white
void SetSource(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

// ---- Surfaces --------------------------------------------------------------------------------

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

SurfacePtr NewSurface(int widthPixels, int heightPixels);  // ARGB32, cleared to transparent
ContextPtr NewContext(cairo_surface_t* s);

// A copy `factor` times smaller each way, every pixel the mean of the factor × factor block it
// stands for (premultiplied, so edges keep no dark fringe). The size must divide by `factor`.
SurfacePtr Shrink(cairo_surface_t* s, int factor);

// Writes a PNG, creating missing parent folders. False (with one line on stderr) on failure.
[[nodiscard]] bool WritePng(cairo_surface_t* s, const std::string& path);

// ---- Shapes ----------------------------------------------------------------------------------

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
// A path through the points in order; closed back to the first when `closed`.
void PolyPath(cairo_t* cr, std::initializer_list<std::array<double, 2>> pts, bool closed = true);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A pointed leaf or petal from base (x0,y0) to tip (x1,y1); bulge is its half-width as a
// fraction of its length, skew moves the widest point towards the tip (>0) or base (<0).
void LeafPath(cairo_t* cr, double x0, double y0, double x1, double y1, double bulge,
              double skew = 0.0);

// Radial "ball" shading: light at the upper left, dark rim; used for fruit, dots and gems.
PatternPtr BallGradient(double cx, double cy, double r, Rgb base);
PatternPtr LinearGradient(double x0, double y0, double x1, double y1, Rgb a, Rgb b);
// White fading from `alpha` at (x0, y0) to nothing at (x1, y1): the sheen on glossy widgets.
PatternPtr SheenGradient(double x0, double y0, double x1, double y1, double alpha);

// Fills the current path with the pattern (or colour), then strokes it with a darker outline
// of lineWidth; the path is consumed.
void FillOutline(cairo_t* cr, cairo_pattern_t* fill, Rgb outline, double lineWidth);
void FillOutline(cairo_t* cr, Rgb fill, Rgb outline, double lineWidth);

// ---- Soft effects ----------------------------------------------------------------------------

// Box-blurs all four channels in place, three passes (close to a Gaussian of sigma ~ radius/1.7).
void Blur(cairo_surface_t* s, int radiusPixels);

// Draws `motif` (which paints in the current user space of cr) onto cr with a soft drop shadow
// underneath: offset (dx,dy) and blur radius in user units.
void WithShadow(cairo_t* cr, const std::function<void(cairo_t*)>& motif, double dx, double dy,
                double blur, Rgb shadow, double alpha);

// A soft glow: the motif's shape blurred and painted in colour, without the motif itself.
void Glow(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double blur, Rgb colour,
          double alpha);

// ---- Looks -----------------------------------------------------------------------------------

// A colour transform on straight colour: out = clamp(in * Mul + EmissionStrength * Emission).
struct Look {
    float Mul[3];
    float EmissionStrength;
    float Emission[3];
};
extern const Look kSelectedLook;                               // from Looks.h
extern const Look kHintedLook;                                 // from Looks.h
SurfacePtr ApplyLook(cairo_surface_t* src, const Look& look);  // a recoloured ARGB32 copy

// ---- Text ------------------------------------------------------------------------------------

struct Font {
    const char* Family = "Noto Sans CJK SC";
    bool Bold = true;
    double Size = 32;  // em size in user units
};
constexpr const char* kSerifCjk = "Noto Serif CJK SC";
constexpr const char* kSansCjk = "Noto Sans CJK SC";

struct InkBox {
    double X = 0, Y = 0, W = 0, H = 0;  // relative to the layout origin, user units
};

// Pictures take their words from the game's text table (shell/Texts.h). While a check is open on
// this thread, every text painted that holds a letter (Latin or CJK) must be one of the table's
// texts in the picture's language, and a picture without words (no language) may paint none;
// CloseWordCheck returns the texts that broke the rule. Digits and signs are always free.
void OpenWordCheck(std::optional<tessera::Language> language);
std::vector<std::string> CloseWordCheck();
// A tile face painted inside a picture shows the tiles' own characters, not words: the check
// rests while one of these lives.
class WordCheckPause {
public:
    WordCheckPause();
    ~WordCheckPause();
    WordCheckPause(const WordCheckPause&) = delete;
    WordCheckPause& operator=(const WordCheckPause&) = delete;

private:
    bool wasOpen_;
};

// Ink extents of a single-line (or '\n'-separated, centred) text in the given font.
InkBox MeasureInk(cairo_t* cr, const std::string& utf8, const Font& font);
// Appends the text outline to the current path with its ink box centred on (cx, cy).
void TextPathCentred(cairo_t* cr, const std::string& utf8, const Font& font, double cx, double cy);
// As above, but shrinks the font so the ink fits within maxW x maxH. Returns the size used.
double TextPathFitted(cairo_t* cr, const std::string& utf8, Font font, double cx, double cy,
                      double maxW, double maxH);
// Wrapped paragraph, left-aligned at (x, y) top, wrapWidth wide; appends the outline to the path.
// Returns the height of the laid-out block.
double ParagraphPath(cairo_t* cr, const std::string& utf8, const Font& font, double x, double y,
                     double wrapWidth);

// ---- Deterministic randomness (assets must be identical on every build) ----------------------

class Rng {
public:
    explicit Rng(std::uint32_t seed) : State(seed * 2654435761u + 1u) {}
    double Next();  // uniform in [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    std::uint32_t State;
};

}  // namespace assetgen
