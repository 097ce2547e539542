// Paint: Cairo and Pango helpers shared by all painters of the asset generator.
#include "Paint.h"

#include <pango/pangocairo.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "Looks.h"

namespace assetgen {

// ---- Words -----------------------------------------------------------------------------------

namespace {

// Draws shapes, text and soft effects on Cairo surfaces for the painters, and writes the finished
// surfaces as PNG files. The shape and text helpers mostly just add to the current path, which the
// caller then fills or strokes. The soft effects render a shape onto a layer of its own, blur that
// in place and composite it back in device pixels. Text paths also report their strings to a check
// kept per thread, which is opened before a picture is painted and closed after it to collect the
// strays.
struct WordCheck {
    bool open = false;
    std::optional<tessera::Language> language;
    std::vector<std::string> strays;
};
// Workers paint different pictures at the same time, so each thread has its own check. Opening,
// painting and closing must therefore happen on one thread.
thread_local WordCheck gWordCheck;

// Any Latin letter or any character beyond ASCII (the CJK texts) makes a text a word.
bool HoldsLetters(const std::string& utf8) {
    return std::any_of(utf8.begin(), utf8.end(), [](char ch) {
        // Plain char may be signed: without the cast a UTF-8 byte could be negative, failing the
        // 0x80 test and giving isalpha a value outside its range.
        const auto c = static_cast<unsigned char>(ch);
        return c >= 0x80 || std::isalpha(c);
    });
}

// Does nothing unless a check is open. Text without letters, such as "12:30", passes in every
// language, and a stray drawn twice is listed twice.
void CheckWords(const std::string& utf8) {
    WordCheck& w = gWordCheck;
    if (!w.open || !HoldsLetters(utf8)) return;
    // A picture that declared no language may paint no words, so there any text with letters is a
    // stray.
    if (!w.language || !tessera::Texts::Contains(utf8, *w.language)) w.strays.push_back(utf8);
}

}  // namespace

// Starts from a fresh state: strays left by an earlier check on this thread are dropped.
void OpenWordCheck(std::optional<tessera::Language> language) {
    gWordCheck = WordCheck{true, language, {}};
}

// Only the flag is switched off; the language and the strays found so far stay. Pauses can nest,
// because an inner one remembers "closed" and puts that back, leaving the outer one in force.
WordCheckPause::WordCheckPause() : wasOpen_(gWordCheck.open) {
    gWordCheck.open = false;
}

WordCheckPause::~WordCheckPause() {
    gWordCheck.open = wasOpen_;
}

// Moves the strays out before the reset wipes them. Closing again without opening returns an empty
// list.
std::vector<std::string> CloseWordCheck() {
    std::vector<std::string> strays = std::move(gWordCheck.strays);
    gWordCheck = WordCheck{};
    return strays;
}

// ---- Colours ---------------------------------------------------------------------------------

Rgb Mix(Rgb a, Rgb b, double t) {
    // A t of 0 gives a and 1 gives b. Nothing is clamped, so a t outside [0, 1] runs past the two
    // colours.
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

Rgb Shade(Rgb c, double f) {
    if (f <= 1.0) return {c.R * f, c.G * f, c.B * f};
    return Mix(c, Rgb{1, 1, 1}, std::min(1.0, f - 1.0));
}

void SetSource(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.R, c.G, c.B, alpha);
}

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.R, c.G, c.B, alpha);
}

// ---- Surfaces --------------------------------------------------------------------------------

SurfacePtr NewSurface(int widthPixels, int heightPixels) {
    // Cairo hands out image surfaces cleared to transparent, which the layers of the soft effects
    // rely on.
    return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPixels, heightPixels));
}

ContextPtr NewContext(cairo_surface_t* s) {
    return ContextPtr(cairo_create(s));
}

// Averages blocks of factor x factor pixels, so 1080 x 1920 by 2 gives 540 x 960. A remainder at
// the right or bottom edge is dropped, and factor must be at least 1. Averaging premultiplied
// colour keeps transparent pixels from tinting their neighbours.
SurfacePtr Shrink(cairo_surface_t* s, int factor) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s) / factor;
    const int h = cairo_image_surface_get_height(s) / factor;
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    SurfacePtr out = NewSurface(w, h);
    cairo_surface_flush(out.get());
    unsigned char* to = cairo_image_surface_get_data(out.get());
    const int toStride = cairo_image_surface_get_stride(out.get());
    const unsigned taps = static_cast<unsigned>(factor * factor);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Starting at half the divisor rounds to nearest: for 10, 11, 11, 11 the sum is 43 + 2
            // = 45, and 45 / 4 gives 11 where 43 / 4 would give 10.
            unsigned sum[4] = {taps / 2, taps / 2, taps / 2, taps / 2};
            for (int by = 0; by < factor; ++by) {
                const unsigned char* row =
                    data + static_cast<ptrdiff_t>(y * factor + by) * stride + x * factor * 4;
                // Four bytes make a pixel, so bx % 4 picks the channel whatever the byte order of
                // the machine.
                for (int bx = 0; bx < factor * 4; ++bx) sum[bx % 4] += row[bx];
            }
            unsigned char* px = to + static_cast<ptrdiff_t>(y) * toStride + x * 4;
            for (int c = 0; c < 4; ++c) px[c] = static_cast<unsigned char>(sum[c] / taps);
        }
    cairo_surface_mark_dirty(out.get());
    return out;
}

namespace {

// The 200 must match the size of the message buffer in WriteRgbaPng. The handler must not return
// to libpng, so it jumps back to the setjmp in WriteRows.
void OnPngError(png_structp png, png_const_charp message) {
    std::snprintf(static_cast<char*>(png_get_error_ptr(png)), 200, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: nothing with a destructor lives in this frame.
bool WriteRows(std::FILE* file, const std::uint8_t* rgba, int w, int h, char* message) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, message, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first; a later libpng error comes back here with another value and takes
    // the clean-up branch. info is set before this point and not changed after it, so its value
    // still holds after the jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    // Rows stored unfiltered at the strongest compression: the art's flat areas and smooth
    // gradients pack as small as with the adaptive filters or smaller, and the game, which reads
    // every picture at start or on a scene's first frame, decodes them two to three times as
    // fast without undoing a filter per byte.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    // Has to come before png_write_info, which writes the chunks that precede the pixels.
    png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, rgba + static_cast<size_t>(y) * w * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WriteRgbaPng(const std::uint8_t* rgba, int w, int h, const std::string& path) {
    // This text stands if fopen fails; an error from libpng or fclose overwrites it.
    char message[200] = "cannot open the file";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && WriteRows(file, rgba, w, h, message);
    // fclose writes out what is still buffered, so a full disk may show up only here. It runs for
    // every opened file, but its error is recorded only if no earlier one would be hidden by it.
    if (file && std::fclose(file) != 0 && ok) {
        std::snprintf(message, sizeof message, "%s", std::strerror(errno));
        ok = false;
    }
    if (!ok)
        std::fprintf(stderr, "assetgen: cannot write %s (%s); check the output folder\n",
                     path.c_str(), message);
    return ok;
}

}  // namespace

// Cairo's own writer drops the alpha channel of opaque surfaces; the game's loader and the
// asset checks expect RGBA throughout, so write straight RGBA with libpng.
bool WritePng(cairo_surface_t* s, const std::string& path) {
    // A failure to create the folder is not reported here: opening the file then fails and prints
    // the message.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Packed rows without Cairo's stride padding, as WriteRows steps by w * 4 bytes.
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        std::uint8_t* out = rgba.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            // Read as a whole word, a pixel has alpha in its top byte and then red, green and
            // blue, on any byte order.
            const std::uint32_t v = row[x];
            const unsigned a = v >> 24;
            // Undoes the premultiplication with rounding: alpha 128 and a stored 64 give (64 * 255
            // + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero, so it
            // becomes black.
            auto straight = [a](unsigned c) {
                return static_cast<std::uint8_t>(a == 0 ? 0
                                                        : std::min(255u, (c * 255 + a / 2) / a));
            };
            out[x * 4 + 0] = straight((v >> 16) & 0xff);
            out[x * 4 + 1] = straight((v >> 8) & 0xff);
            out[x * 4 + 2] = straight(v & 0xff);
            out[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return WriteRgbaPng(rgba.data(), w, h, path);
}

// ---- Shapes ----------------------------------------------------------------------------------

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius over half the shorter side would make the corner arcs overlap. A 100 x 40 box asked
    // for 30 gets 20, which rounds its short ends into half circles.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path the first arc would be joined by a line to wherever the path last
    // ended. The straight sides come from that same joining between the four arcs.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void PolyPath(cairo_t* cr, std::initializer_list<std::array<double, 2>> pts, bool closed) {
    bool first = true;
    for (const auto& p : pts) {
        if (first)
            cairo_move_to(cr, p[0], p[1]);
        else
            cairo_line_to(cr, p[0], p[1]);
        first = false;
    }
    if (closed) cairo_close_path(cr);
}

// The unit circle is scaled only while the path is built. With the transform restored, a later
// stroke has an even width all round. Neither radius may be 0, as Cairo rejects a matrix that
// can't be inverted and the context stays in error.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Runs from the base (x0, y0) to the tip along one side and back along its mirror image. bulge is
// relative to the length, so a leaf keeps its proportions at any size.
void LeafPath(cairo_t* cr, double x0, double y0, double x1, double y1, double bulge, double skew) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = std::hypot(dx, dy);
    // A leaf without length has no direction, and the normal below would divide by zero. The path
    // is left as it was.
    if (len <= 0) return;
    const double nx = -dy / len, ny = dx / len;  // unit normal
    const double w = bulge * len;
    // Positions of the control points along the stem as fractions of it. A positive skew moves the
    // widest part towards the tip: 0.30 and 0.75 become 0.55 and 0.95 at skew 1.
    const double a = 0.30 + 0.25 * skew, b = 0.75 + 0.2 * skew;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + dx * a + nx * w * 1.3, y0 + dy * a + ny * w * 1.3,
                   x0 + dx * b + nx * w * 0.9, y0 + dy * b + ny * w * 0.9, x1, y1);
    cairo_curve_to(cr, x0 + dx * b - nx * w * 0.9, y0 + dy * b - ny * w * 0.9,
                   x0 + dx * a - nx * w * 1.3, y0 + dy * a - ny * w * 1.3, x0, y0);
    cairo_close_path(cr);
}

// The highlight sits up and to the left. Its circle lies wholly inside the outer one (0.53 r off
// centre plus a radius of 0.05 r), so the gradient covers the whole disc.
PatternPtr BallGradient(double cx, double cy, double r, Rgb base) {
    PatternPtr p(cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r));
    AddStop(p.get(), 0.0, Shade(base, 1.45));
    AddStop(p.get(), 0.45, base);
    AddStop(p.get(), 1.0, Shade(base, 0.62));
    return p;
}

PatternPtr LinearGradient(double x0, double y0, double x1, double y1, Rgb a, Rgb b) {
    PatternPtr p(cairo_pattern_create_linear(x0, y0, x1, y1));
    AddStop(p.get(), 0.0, a);
    AddStop(p.get(), 1.0, b);
    return p;
}

// White throughout, with only the alpha falling to 0. Cairo extends the end stops, so everything
// past (x1, y1) stays clear while the area before (x0, y0) keeps the full alpha.
PatternPtr SheenGradient(double x0, double y0, double x1, double y1, double alpha) {
    PatternPtr p(cairo_pattern_create_linear(x0, y0, x1, y1));
    cairo_pattern_add_color_stop_rgba(p.get(), 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p.get(), 1, 1, 1, 1, 0);
    return p;
}

// The path must survive the fill for the stroke to use it. The stroke is centred on the edge, so
// half of lineWidth lies outside the shape; afterwards the path is gone.
void FillOutline(cairo_t* cr, cairo_pattern_t* fill, Rgb outline, double lineWidth) {
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    SetSource(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void FillOutline(cairo_t* cr, Rgb fill, Rgb outline, double lineWidth) {
    SetSource(cr, fill);
    cairo_fill_preserve(cr);
    SetSource(cr, outline);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// ---- Soft effects ----------------------------------------------------------------------------

namespace {

// One horizontal running-sum pass over rows of 4-byte pixels; `stride` and `step` let the same
// code walk columns.
void BoxPass(std::uint8_t* data, int count, int length, int strideLine, int stepPixel, int r,
             std::vector<int>& line) {
    // The sums go to a separate line because the sliding window still needs the unblurred pixels.
    // Going over them with a running sum makes the cost independent of the radius.
    const int window = 2 * r + 1;
    line.resize(static_cast<size_t>(length) * 4);
    for (int l = 0; l < count; ++l) {
        std::uint8_t* base = data + static_cast<ptrdiff_t>(l) * strideLine;
        for (int c = 0; c < 4; ++c) {
            int sum = 0;
            // Fills the window for the first pixel; positions beyond an end repeat the end pixel,
            // so edges don't darken.
            for (int i = -r; i <= r; ++i) {
                const int k = std::clamp(i, 0, length - 1);
                sum += base[static_cast<ptrdiff_t>(k) * stepPixel + c];
            }
            for (int i = 0; i < length; ++i) {
                line[static_cast<size_t>(i) * 4 + c] = sum;
                // Slides the window on by one: the pixel entering on the right is added and the
                // one leaving on the left is dropped. With r = 1 and 0, 30, 60 the sums are 30, 90
                // and 150, which end up as 10, 30 and 50.
                const int add = std::min(i + r + 1, length - 1);
                const int sub = std::max(i - r, 0);
                sum += base[static_cast<ptrdiff_t>(add) * stepPixel + c] -
                       base[static_cast<ptrdiff_t>(sub) * stepPixel + c];
            }
        }
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < 4; ++c)
                base[static_cast<ptrdiff_t>(i) * stepPixel + c] = static_cast<std::uint8_t>(
                    (line[static_cast<size_t>(i) * 4 + c] + window / 2) / window);
    }
}

}  // namespace

// Three box blurs in a row come close to a Gaussian. Works in place, and a radius of 0 or less
// leaves the surface alone.
void Blur(cairo_surface_t* s, int radiusPixels) {
    if (radiusPixels <= 0) return;
    cairo_surface_flush(s);
    std::uint8_t* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    // Shadows are small shapes on screen-sized layers: blur only the inked box plus the reach of
    // three passes, which is all that can change.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x)
            if (row[x] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    // x1 is still -1 when no pixel had ink, so there is nothing to blur.
    if (x1 < 0) return;
    // A pass spreads ink by at most the radius, so three spread it by three times that; the extra
    // pixel is a margin. A radius of 5 gives 16.
    const int reach = 3 * radiusPixels + 1;
    x0 = std::max(0, x0 - reach);
    y0 = std::max(0, y0 - reach);
    x1 = std::min(w - 1, x1 + reach);
    y1 = std::min(h - 1, y1 + reach);
    std::uint8_t* origin = data + static_cast<ptrdiff_t>(y0) * stride + x0 * 4;
    const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    std::vector<int> line;
    for (int pass = 0; pass < 3; ++pass) {
        // Rows first, then columns: the second call swaps the two counts and the two steps, so a
        // "line" runs downwards.
        BoxPass(origin, bh, bw, stride, 4, radiusPixels, line);
        BoxPass(origin, bw, bh, 4, stride, radiusPixels, line);
    }
    cairo_surface_mark_dirty(s);
}

namespace {

// Renders `shape` into a transparent device-sized surface with cr's transform, so blurred
// copies line up with what cr itself would draw.
SurfacePtr RenderLayer(cairo_t* cr, const std::function<void(cairo_t*)>& shape) {
    // Must be an image surface, because its size sets that of the layer.
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    SurfacePtr layer = NewSurface(w, h);
    ContextPtr lc = NewContext(layer.get());
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Only the transform is carried over. Colour, line width and clip start at Cairo's defaults,
    // so a shape has to set what it needs itself.
    cairo_set_matrix(lc.get(), &m);
    shape(lc.get());
    cairo_surface_flush(layer.get());
    return layer;
}

// Measures along the x axis only, which is exact for even scaling and rotation. At a scale of 2 a
// length of 5 gives 10.
double UserToDevice(cairo_t* cr, double d) {
    double dx = d, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

}  // namespace

void WithShadow(cairo_t* cr, const std::function<void(cairo_t*)>& motif, double dx, double dy,
                double blur, Rgb shadow, double alpha) {
    // The motif runs once, and its picture serves both as the sharp top and, copied, as the source
    // of the shadow. A motif that draws random numbers would otherwise differ between the two.
    SurfacePtr layer = RenderLayer(cr, motif);
    SurfacePtr soft = RenderLayer(cr, [&](cairo_t* c) {
        // The layer is already in device pixels; keeping cr's transform would apply it twice.
        cairo_identity_matrix(c);
        cairo_set_source_surface(c, layer.get(), 0, 0);
        cairo_paint(c);
    });
    // At scale 1 a blur of 14 gives 14 / 1.7 = 8.2, so a box radius of 8. The floor of 1 keeps
    // even a tiny blur soft.
    Blur(soft.get(), std::max(1, static_cast<int>(std::lround(UserToDevice(cr, blur) / 1.7))));
    // The offset is given in user units but used under the identity matrix, so it is converted
    // first.
    double ddx = dx, ddy = dy;
    cairo_user_to_device_distance(cr, &ddx, &ddy);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    SetSource(cr, shadow, alpha);
    // A mask uses only the layer's alpha, so the shadow has one colour whatever the motif's
    // colours are. It goes down before the motif, which then covers it.
    cairo_mask_surface(cr, soft.get(), ddx, ddy);
    cairo_set_source_surface(cr, layer.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The sharp shape is never painted, just its blurred alpha as a mask for the given colour. Alpha
// drawn by the shape multiplies with the argument: 0.5 in the shape and 0.12 here give 0.06.
void Glow(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double blur, Rgb colour,
          double alpha) {
    SurfacePtr layer = RenderLayer(cr, shape);
    Blur(layer.get(), std::max(1, static_cast<int>(std::lround(UserToDevice(cr, blur) / 1.7))));
    cairo_save(cr);
    cairo_identity_matrix(cr);
    SetSource(cr, colour, alpha);
    cairo_mask_surface(cr, layer.get(), 0, 0);
    cairo_restore(cr);
}

// ---- Looks -----------------------------------------------------------------------------------

const Look kSelectedLook = {
    {looks::kSelectedMultiplyR, looks::kSelectedMultiplyG, looks::kSelectedMultiplyB},
    looks::kSelectedEmissionStrength,
    {looks::kSelectedEmissionR, looks::kSelectedEmissionG, looks::kSelectedEmissionB}};
// White turns into (0.58, 1, 1): red is 0.55 + 0.15 * 0.20, while green and blue pass 1 and are
// clamped.
const Look kHintedLook = {
    {looks::kHintedMultiplyR, looks::kHintedMultiplyG, looks::kHintedMultiplyB},
    looks::kHintedEmissionStrength,
    {looks::kHintedEmissionR, looks::kHintedEmissionG, looks::kHintedEmissionB}};

// On straight colour, as the renderer's face materials do.
SurfacePtr ApplyLook(cairo_surface_t* src, const Look& look) {
    const int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
    SurfacePtr out = NewSurface(w, h);
    cairo_surface_flush(src);
    const unsigned char* in = cairo_image_surface_get_data(src);
    unsigned char* dst = cairo_image_surface_get_data(out.get());
    const int sIn = cairo_image_surface_get_stride(src);
    const int sOut = cairo_image_surface_get_stride(out.get());
    for (int y = 0; y < h; ++y) {
        const auto* p = reinterpret_cast<const std::uint32_t*>(in + y * sIn);
        auto* q = reinterpret_cast<std::uint32_t*>(dst + y * sOut);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = p[x];
            const unsigned a = v >> 24;
            // Empty pixels stay empty: they have no colour to divide out, and the emission must
            // not tint the area around a picture.
            if (a == 0) {
                q[x] = 0;
                continue;
            }
            const float c[3] = {((v >> 16) & 0xff) / float(a), ((v >> 8) & 0xff) / float(a),
                                (v & 0xff) / float(a)};
            unsigned o[3];
            for (int k = 0; k < 3; ++k) {
                const float f = std::clamp(
                    c[k] * look.Mul[k] + look.EmissionStrength * look.Emission[k], 0.0f, 1.0f);
                // Multiplies alpha back in. As f is at most 1, no channel exceeds alpha, which
                // premultiplied pixels require.
                o[k] = static_cast<unsigned>(std::lround(f * a));
            }
            q[x] = (a << 24) | (o[0] << 16) | (o[1] << 8) | o[2];
        }
    }
    cairo_surface_mark_dirty(out.get());
    return out;
}

// ---- Text ------------------------------------------------------------------------------------

namespace {

// Pango layouts are GObjects, released by dropping a reference rather than by delete.
struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Hinting snaps glyph metrics to the device grid, which makes text laid out in scaled user
// spaces (every face is drawn in 256 design units) jitter between sizes; turn it off.
LayoutPtr MakeLayout(cairo_t* cr, const std::string& utf8, const Font& font) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), opts);
    cairo_font_options_destroy(opts);
    // The layout was made before the font options changed, so it must be told to drop what it
    // derived from the old ones.
    pango_layout_context_changed(layout.get());

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, font.Family);
    pango_font_description_set_weight(desc, font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in the units of the drawing space, not in points, so text scales with
    // the design units around it.
    pango_font_description_set_absolute_size(desc, font.Size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), desc);
    pango_font_description_free(desc);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout.get(), utf8.c_str(), -1);
    return layout;
}

// The ink box bounds the marks themselves, relative to the layout's top left corner. X and Y are
// seldom 0, as glyphs have side bearings and space above them.
InkBox InkOf(PangoLayout* layout) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    return {ink.x / double(PANGO_SCALE), ink.y / double(PANGO_SCALE),
            ink.width / double(PANGO_SCALE), ink.height / double(PANGO_SCALE)};
}

}  // namespace

// Measuring does not count as painting, so the text is not passed to the word check.
InkBox MeasureInk(cairo_t* cr, const std::string& utf8, const Font& font) {
    return InkOf(MakeLayout(cr, utf8, font).get());
}

void TextPathCentred(cairo_t* cr, const std::string& utf8, const Font& font, double cx, double cy) {
    CheckWords(utf8);
    LayoutPtr layout = MakeLayout(cr, utf8, font);
    const InkBox ink = InkOf(layout.get());
    // Moves the layout so that the middle of the ink, not of the line box, lands on (cx, cy). With
    // ink X = 2, W = 40 and cx = 100 it starts at 78, and the ink runs from 80 to 120.
    cairo_move_to(cr, cx - ink.X - ink.W / 2, cy - ink.Y - ink.H / 2);
    pango_cairo_layout_path(cr, layout.get());
}

double TextPathFitted(cairo_t* cr, const std::string& utf8, Font font, double cx, double cy,
                      double maxW, double maxH) {
    const InkBox ink = MeasureInk(cr, utf8, font);
    // Blank text has no ink and would divide by zero; it keeps its size.
    if (ink.W > 0 && ink.H > 0) {
        // The cap of 1 means text is only ever shrunk. Ink of 200 x 50 in a 100 x 40 box gives
        // min(1, 0.5, 0.8) = 0.5, so size 48 becomes 24. The size returned lets a caller match
        // other text to it.
        const double k = std::min({1.0, maxW / ink.W, maxH / ink.H});
        font.Size *= k;
    }
    TextPathCentred(cr, utf8, font, cx, cy);
    return font.Size;
}

// Here (x, y) is the top left of the line box, not of the ink. The height returned includes the
// line spacing, so adding it to y gives the place for the next paragraph.
double ParagraphPath(cairo_t* cr, const std::string& utf8, const Font& font, double x, double y,
                     double wrapWidth) {
    CheckWords(utf8);
    LayoutPtr layout = MakeLayout(cr, utf8, font);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT);
    // Breaks between words, and inside a word only when it doesn't fit on a line by itself.
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(layout.get(), static_cast<int>(wrapWidth * PANGO_SCALE));
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout.get());
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout.get(), &ink, &logical);
    return logical.height / double(PANGO_SCALE);
}

// ---- Randomness ------------------------------------------------------------------------------

double Rng::Next() {
    // A xorshift step, so the same seed repeats the same picture. State must not start at 0, since
    // shifts and exclusive ors of 0 stay 0.
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    // Drops the low 8 bits and scales the rest, which for a 32-bit State lies in [0, 1). A State
    // of 1 becomes 270369, and 270369 >> 8 = 1056 gives about 0.00006.
    return (State >> 8) / double(1u << 24);
}

}  // namespace assetgen
