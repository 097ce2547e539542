// PNG files of the window backend, through libpng: the asset pictures the texture cache reads
// and the screenshots the backend writes. Pure CPU code: no GL, no SDL.
#pragma once

#include <string>
#include <vector>

namespace tessera::gl {

// A picture as straight-alpha RGBA bytes, top row first, rows packed (pitch = width × 4).
struct RgbaImage {
    std::vector<unsigned char> pixels;
    int width = 0, height = 0;
};

// Reads any PNG (palette, grey, 16-bit and so on come out as 8-bit RGBA); false with libpng's
// reason in `error` for a missing or broken file, `image` then left empty.
[[nodiscard]] bool ReadPng(const std::string& path, RgbaImage& image, std::string* error);

// Writes RGBA rows (top row first, packed) as an 8-bit RGBA PNG, compressed for speed rather
// than size, since screenshots are written once and read by tools; false with the reason.
[[nodiscard]] bool WritePng(const std::string& path, const unsigned char* rgba, int width,
                            int height, std::string* error);

// Fills `count` packed RGBA rows of the picture, from row `first` on (top row first), into
// `rows`; `context` is the one given to WritePng.
using FillPngRows = void (*)(void* context, int first, int count, unsigned char* rows);
// The same for a picture that is handed over a strip of `stripRows` rows at a time, so that no
// copy of the whole picture is held at once (a screenshot read back from GL).
[[nodiscard]] bool WritePng(const std::string& path, int width, int height, int stripRows,
                            FillPngRows fill, void* context, std::string* error);

}  // namespace tessera::gl
