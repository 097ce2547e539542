/*
 * Turns strings into white-on-transparent surfaces and keeps the textures made from them.
 * TextCache::Get looks a text up by a composed key; on a miss TextRaster::Render splits it into
 * runs of one font each, draws and joins them, and the surface goes through TextureCache::Upload
 * and is freed. Init has to succeed first, since it fills the font paths that Render draws from.
 * Opened fonts stay open per size until the raster is destroyed, while textures age by a frame
 * counter that only EndFrame advances. Get, EndFrame and the cache's destructor make GL calls, so
 * they need the context current.
 */
#include "platform/backends/sdl_gl/GlText.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/Log.h"

namespace tessera::gl {

namespace {

// An entry last asked for at frame 10 survives while the counter is at most 100 and is freed when
// it reaches 101.
constexpr long kUnusedFrames = 90;

struct Candidate {
    const char* path;
    // Face within the file, handed to TTF_OpenFontIndex; 0 is the first or only one.
    long index;
};
#if defined(__EMSCRIPTEN__)
// The page brings its fonts along, cut to the characters the game draws (see scripts/web.sh).
constexpr Candidate kCjkRegular[] = {{"/fonts/cjk-regular.otf", 0}};
constexpr Candidate kCjkBold[] = {{"/fonts/cjk-bold.otf", 0}};
constexpr Candidate kLatinRegular[] = {{"/fonts/latin-regular.ttf", 0}};
constexpr Candidate kLatinBold[] = {{"/fonts/latin-bold.ttf", 0}};
#else
constexpr long kSimplifiedChineseFace = 2;  // the face of the Noto Sans CJK collection for zh-Hans
// First match wins; the collections hold every CJK face, the simplified one is picked by index.
constexpr Candidate kCjkRegular[] = {
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", kSimplifiedChineseFace},
    {"/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc", kSimplifiedChineseFace},
};
constexpr Candidate kCjkBold[] = {
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", kSimplifiedChineseFace},
    {"/usr/share/fonts/noto-cjk/NotoSansCJK-Bold.ttc", kSimplifiedChineseFace},
};
constexpr Candidate kLatinRegular[] = {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}};
constexpr Candidate kLatinBold[] = {{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0}};
#endif

// An empty result means that no candidate exists, and `index` then keeps its old value.
template <size_t N>
std::string FirstExisting(const Candidate (&list)[N], long& index) {
    // With an error code, exists() reports a path it cannot examine as absent instead of throwing.
    std::error_code ec;
    for (const Candidate& c : list)
        if (std::filesystem::exists(c.path, ec)) {
            index = c.index;
            return c.path;
        }
    return {};
}

// Decodes one UTF-8 sequence at `i`; malformed bytes read as U+FFFD, one byte at a time.
Uint32 NextCodepoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The top bits of the lead byte tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence, such as a stray continuation byte.
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    // A sequence cut off by the end of the string is caught here, before byte() could read past
    // it: a lone 0xC3 at i = 0 needs index 1 in a string of size 1. For plain ASCII the limit is
    // size + 1, so the test never fires.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // The mask drops the length bits of the lead byte. For C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 |
    // 0x29 gives U+00E9.
    Uint32 cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(i + static_cast<size_t>(k));
        // Only the lead byte is skipped, so the byte that broke the sequence is read afresh: C3 41
        // yields U+FFFD, then 'A'.
        if ((cc >> 6) != 0x2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace

// Fonts must be closed before TTF_Quit. A null entry records a font that failed to open.
TextRaster::~TextRaster() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    if (ttf_) TTF_Quit();
}

bool TextRaster::Init(std::string& why) {
    if (TTF_Init() != 0) {
        why = std::string("SDL_ttf does not start (") + TTF_GetError() + ")";
        return false;
    }
    // Set before the checks that can still fail, so that the destructor shuts SDL_ttf down even
    // when Init returns false.
    ttf_ = true;
    files_[0][0].path = FirstExisting(kCjkRegular, files_[0][0].index);
    files_[0][1].path = FirstExisting(kCjkBold, files_[0][1].index);
    files_[1][0].path = FirstExisting(kLatinRegular, files_[1][0].index);
    files_[1][1].path = FirstExisting(kLatinBold, files_[1][1].index);
    // Without a bold file the regular one stands in, path and face index together.
    for (int which = 0; which < 2; ++which)
        if (files_[which][1].path.empty()) files_[which][1] = files_[which][0];
    if (files_[0][0].path.empty() && files_[1][0].path.empty()) {
        why =
            "no font to draw the game's texts: install fonts-dejavu-core (and fonts-noto-cjk "
            "for Chinese)";
        return false;
    }
    if (files_[0][0].path.empty())
        Log::Error("Text: no Noto Sans CJK font (fonts-noto-cjk); Chinese text will show boxes");
    // Each font found is opened once now: a damaged one would otherwise fail at its first text,
    // in play, and leave the HUD blank with only a log line to say why.
    for (int which = 0; which < 2; ++which)
        for (int bold = 0; bold < 2; ++bold) {
            const FontFile& f = files_[which][bold];
            if (f.path.empty()) continue;
            // The size matters little here, as the handle is closed again at once; Font opens the
            // sizes really drawn.
            TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), 16, f.index);
            if (!font) {
                why = "the font " + f.path + " cannot be read (" + TTF_GetError() +
                      "): reinstall its package (" +
                      (which == 0 ? "fonts-noto-cjk" : "fonts-dejavu-core") + ")";
                return false;
            }
            TTF_CloseFont(font);
        }
    return true;
}

// The handle belongs to open_, so callers must not close it. Null means no file for this family or
// a failed open.
TTF_Font* TextRaster::Font(int which, bool bold, int pixelSize) {
    const FontFile& f = files_[which][bold ? 1 : 0];
    if (f.path.empty()) return nullptr;
    // One number per family, weight and size, distinct for sizes below 100000: CJK bold at 24 is
    // 100024, Latin regular at 24 is 200024.
    long key = (static_cast<long>(which) * 2 + (bold ? 1 : 0)) * 100000 + pixelSize;
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), pixelSize, f.index);
    if (!font)
        Log::Error("Text: cannot open " + f.path + " (" + TTF_GetError() + ")");
    else
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failure is stored as null too, so it is logged once and not tried again for each text.
    return open_[key] = font;
}

SDL_Surface* TextRaster::Render(const std::string& utf8, int pixelSize, bool bold,
                                TextAlign align) {
    if (!ttf_ || utf8.empty() || pixelSize <= 0) return nullptr;
    TTF_Font* fonts[2] = {Font(0, bold, pixelSize), Font(1, bold, pixelSize)};
    TTF_Font* primary = fonts[0] ? fonts[0] : fonts[1];
    if (!primary) return nullptr;

    // Lines of runs, each run one font.
    struct Run {
        TTF_Font* font;
        std::string text;
        SDL_Surface* surface = nullptr;
    };
    // Starts with one line, so lines.back() is valid and lines.size() - 1 cannot wrap below zero.
    std::vector<std::vector<Run>> lines(1);
    for (size_t i = 0; i < utf8.size();) {
        size_t start = i;
        Uint32 cp = NextCodepoint(utf8, i);
        if (cp == '\n') {
            lines.emplace_back();
            continue;
        }
        if (cp == '\r') continue;
        TTF_Font* font = primary;
        // A character that neither font has stays with the primary one, which draws its
        // missing-glyph shape.
        if (!TTF_GlyphIsProvided32(primary, cp) && fonts[1] && TTF_GlyphIsProvided32(fonts[1], cp))
            font = fonts[1];
        auto& line = lines.back();
        if (line.empty() || line.back().font != font) line.push_back({font, {}});
        line.back().text.append(utf8, start, i - start);
    }

    // Both fonts count even if the text uses one, so the line height does not depend on its
    // characters. SDL_ttf gives the descent as a negative number, hence the sign.
    int ascent = 0, descent = 0;
    for (TTF_Font* f : fonts)
        if (f) {
            ascent = std::max(ascent, TTF_FontAscent(f));
            descent = std::max(descent, -TTF_FontDescent(f));
        }
    const int lineHeight = ascent + descent;
    const int lineSkip = std::max(lineHeight, TTF_FontLineSkip(primary));
    std::vector<int> widths;
    int width = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (auto& line : lines) {
        int w = 0;
        for (Run& r : line) {
            r.surface = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), white);
            if (r.surface) w += r.surface->w;
        }
        widths.push_back(w);
        width = std::max(width, w);
    }
    // The last line adds its own height, not a full skip: three lines with skip 30 and height 26
    // make 86. Empty lines have no runs but still take their skip.
    int height = lineSkip * static_cast<int>(lines.size() - 1) + lineHeight;
    SDL_Surface* out = nullptr;
    if (width > 0 && height > 0) {
        out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (out) SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    }
    // Runs even when `out` is null, because the run surfaces are freed here.
    for (size_t l = 0; l < lines.size(); ++l) {
        // In a surface 100 wide, a line of 60 starts at 0, 40 or 20 for left, right and centre.
        int x = align == TextAlign::Left    ? 0
                : align == TextAlign::Right ? width - widths[l]
                                            : (width - widths[l]) / 2;
        for (Run& r : lines[l]) {
            if (!r.surface) continue;
            if (out) {
                // Runs sit on one baseline; their alpha is copied, not blended, since they abut.
                SDL_Rect dst{x, static_cast<int>(l) * lineSkip + ascent - TTF_FontAscent(r.font),
                             r.surface->w, r.surface->h};
                SDL_SetSurfaceBlendMode(r.surface, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(r.surface, nullptr, out, &dst);
            }
            x += r.surface->w;
            SDL_FreeSurface(r.surface);
        }
    }
    return out;
}

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.texture.id) glDeleteTextures(1, &e.texture.id);
}

// The reference points into the map: it survives later insertions, but not the EndFrame that drops
// its entry.
const Texture& TextCache::Get(const std::string& text, int pixelSize, bool bold, TextAlign align) {
    std::string key = text;
    // The separator keeps digits ending the text apart from the size: "Lv1" at 24, bold, centred,
    // ends in 0x1F and "24b1".
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    key += static_cast<char>('0' + static_cast<int>(align));
    Entry& e = entries_[key];
    e.lastUsed = frame_;
    // An entry still without a texture, after a failed Render for instance, is tried again at the
    // next call.
    if (!e.texture.id && !text.empty()) {
        if (SDL_Surface* s = raster_.Render(text, pixelSize, bold, align)) {
            e.texture = TextureCache::Upload(static_cast<const unsigned char*>(s->pixels), s->w,
                                             s->h, s->pitch);
            SDL_FreeSurface(s);
        }
    }
    return e.texture;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            if (it->second.texture.id) glDeleteTextures(1, &it->second.texture.id);
            // erase returns the next iterator; the erased one may not be advanced.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tessera::gl
