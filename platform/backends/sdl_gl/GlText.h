// Text as textures: SDL2_ttf rasterises a string with a CJK font (Noto Sans CJK, the
// simplified-Chinese face of the collection) and a Latin fallback (DejaVu Sans) for any
// character the first lacks; lines split at '\n' and are aligned left, centred or right.
// The cache keeps one texture per (text, pixel size, weight, alignment) for as long as it is
// drawn, and frees those not drawn for a while, so a ticking clock does not pile them up.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>

#include "platform/backends/sdl_gl/GlTextures.h"

namespace tessera::gl {

enum class TextAlign { Left, Center, Right };

class TextRaster {
public:
    TextRaster() = default;
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // Finds the fonts and opens each once.
    // False with the reason in `why` when the game's texts cannot be drawn: no font at all, or
    // a font file found that does not open (cut short, damaged). A missing CJK font only costs
    // the Chinese texts and is logged.
    bool Init(std::string& why);
    // White text with straight alpha, RGBA bytes, top row first; nullptr for empty text or
    // without fonts. The caller frees the surface.
    SDL_Surface* Render(const std::string& utf8, int pixelSize, bool bold, TextAlign align);

private:
    TTF_Font* Font(int which, bool bold, int pixelSize);  // which: 0 CJK, 1 Latin

    struct FontFile {
        std::string path;
        long index = 0;
    };
    FontFile files_[2][2];  // [which][bold]
    std::map<long, TTF_Font*> open_;
    bool ttf_ = false;
};

class TextCache {
public:
    explicit TextCache(TextRaster& raster) : raster_(raster) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of a text; id 0 for empty text.
    const Texture& Get(const std::string& text, int pixelSize, bool bold, TextAlign align);
    // Once per frame: frees what has not been drawn for a second or so.
    void EndFrame();

private:
    struct Entry {
        Texture texture;
        long lastUsed = 0;
    };
    TextRaster& raster_;
    std::unordered_map<std::string, Entry> entries_;
    long frame_ = 0;
};

}  // namespace tessera::gl
