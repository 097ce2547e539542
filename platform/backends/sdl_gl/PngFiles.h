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

}  // namespace tessera::gl
