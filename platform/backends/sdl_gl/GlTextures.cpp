#include "platform/backends/sdl_gl/GlTextures.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/backends/sdl_gl/PngFiles.h"

namespace tessera::gl {

namespace {

// Every layer the array can hold is memory from the start, filled or not, so it starts at what
// the first board shows (see ReserveLayers) or this step, and grows by the step: a style's faces
// and the blank are up to 48.
constexpr int kLayerStep = 16;
constexpr int kSheetTile = 128;  // pixels per particle shape

// Reads a picture of the asset directory as RGBA bytes; false (logged) when it cannot be read.
bool LoadRgba(const std::string& file, RgbaImage& image) {
    std::string full = Resources::AssetDirectory() + "/" + file;
    std::string why;
    if (ReadPng(full, image, &why)) return true;
    Log::Error("Renderer: cannot read the picture " + full + " (" + why +
               "); drawing it plain white");
    return false;
}

int MipLevels(int width, int height) {
    int levels = 1;
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

// sRGB bytes to linear light in 16 bits, and back: a mean of up to four such values indexes the
// byte nearest it straight, where a search or a power per texel made most of a face's upload.
// 16 bits keep the darkest steps apart (byte 1 is 20 units above byte 0), so a colour averaged
// with itself comes back as that colour.
struct SrgbTables {
    std::array<std::uint16_t, 256> toLinear;
    std::vector<unsigned char> fromLinear;  // 65536 entries
};

const SrgbTables& Srgb() {
    static const SrgbTables tables = [] {
        auto decode = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        SrgbTables t{};
        for (int i = 0; i < 256; ++i)
            t.toLinear[static_cast<size_t>(i)] =
                static_cast<std::uint16_t>(std::lround(decode(i / 255.0) * 65535));
        // crossings[i]: the linear value of sRGB (i + 0.5) / 255, where byte i gives way to i + 1
        std::array<double, 255> crossings{};
        for (int i = 0; i < 255; ++i)
            crossings[static_cast<size_t>(i)] = decode((i + 0.5) / 255.0) * 65535;
        t.fromLinear.resize(65536);
        size_t byte = 0;
        for (size_t v = 0; v < t.fromLinear.size(); ++v) {
            while (byte < crossings.size() && static_cast<double>(v) >= crossings[byte]) ++byte;
            t.fromLinear[v] = static_cast<unsigned char>(byte);
        }
        return t;
    }();
    return tables;
}

// Uploads every level of the packed picture in `rgba` into the bound 2D texture (or layer
// `layer` of the bound array when it is 0 or more), halving it in place level by level. The
// storage is made before: level by level, GL would keep each level apart and copy them all
// into one texture at its first use, twice the memory for a moment.
void UploadLevels(GLenum target, int layer, unsigned char* rgba, int width, int height, bool srgb) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    const int levels = MipLevels(width, height);
    if (layer < 0) glTexStorage2D(target, levels, GL_RGBA8, width, height);
    for (int level = 0; level < levels; ++level) {
        if (level > 0) HalveInPlace(rgba, width, height, srgb);
        if (layer < 0)
            glTexSubImage2D(target, level, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        else
            glTexSubImage3D(target, level, 0, 0, layer, width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            rgba);
    }
}

float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Coverage of particle shape `tile` at (x, y) in −1 … 1.
float SheetShape(int tile, float x, float y) {
    float r = std::sqrt(x * x + y * y);
    float edge = 1 - Smooth(0.82f, 1.0f, r);  // nothing reaches the tile border (mipmaps)
    switch (tile) {
        case 0:
            return std::exp(-r * r * 4.5f) * edge;
        case 1:
            return std::min(1.0f, std::exp(-r * r * 16) + 0.35f * std::exp(-r * r * 4)) * edge;
        case 2: {
            float ring = std::exp(-std::pow((r - 0.72f) / 0.085f, 2.0f));
            float halo = 0.18f * std::exp(-std::pow((r - 0.7f) / 0.22f, 2.0f));
            return std::min(1.0f, ring + halo) * edge;
        }
        default: {
            float ax = std::fabs(x), ay = std::fabs(y);
            float rays = std::exp(-ax * 22) * std::exp(-ay * 2.6f) +
                         std::exp(-ay * 22) * std::exp(-ax * 2.6f);
            float core = std::exp(-r * r * 22);
            return std::min(1.0f, core + rays * 0.9f) * edge;
        }
    }
}

}  // namespace

void ApplyAnisotropy(GLenum target) {
    static const float maxAniso = [] {
        // Mesa's software rasteriser samples anisotropically at several times the cost of a
        // trilinear lookup and, with faces seen edge-on, has stalled a frame for minutes; the
        // faces there are filtered trilinearly.
        const std::string renderer = RendererName();
        if (renderer.find("llvmpipe") != std::string::npos ||
            renderer.find("softpipe") != std::string::npos) {
            Log::Line("Renderer: software rasteriser, no anisotropic filtering");
            return 0.0f;
        }
        if (!HasExtension("GL_EXT_texture_filter_anisotropic") &&
            !HasExtension("GL_ARB_texture_filter_anisotropic"))
            return 0.0f;
        GLfloat m = 0;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &m);
        return std::min(m, 8.0f);
    }();
    if (maxAniso > 1) glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAniso);
}

TextureCache::~TextureCache() {
    for (auto& [file, t] : pictures_)
        if (t.id && t.id != white_.id) glDeleteTextures(1, &t.id);
    if (white_.id) glDeleteTextures(1, &white_.id);
    if (particles_.id) glDeleteTextures(1, &particles_.id);
    if (array_) glDeleteTextures(1, &array_);
}

void HalveInPlace(unsigned char* rgba, int& width, int& height, bool srgb) {
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    const size_t dx = width > 1 ? 4 : 0;
    const size_t dy = height > 1 ? static_cast<size_t>(width) * 4 : 0;
    const SrgbTables& table = Srgb();
    // In a picture one texel wide or high, each texel stands in for its missing partner: the
    // mean of four is then the mean of the two there are, rounded the same way.
    // Texel (x, y) of the new level lies at or before the first texel of its block in the old
    // one, and rows are written in order, so no texel is overwritten before it has been read.
    for (int y = 0; y < h; ++y) {
        const unsigned char* top =
            rgba + static_cast<size_t>(2 * y) * static_cast<size_t>(width) * 4;
        unsigned char* out = rgba + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
        for (int x = 0; x < w; ++x, top += 2 * 4, out += 4) {
            const unsigned char* a = top;
            const unsigned char* b = top + dx;
            const unsigned char* c = top + dy;
            const unsigned char* d = top + dy + dx;
            for (int k = 0; k < 4; ++k) {
                if (srgb && k < 3) {
                    const unsigned sum = table.toLinear[a[k]] + table.toLinear[b[k]] +
                                         table.toLinear[c[k]] + table.toLinear[d[k]];
                    out[k] = table.fromLinear[(sum + 2) / 4];
                } else {
                    out[k] = static_cast<unsigned char>((a[k] + b[k] + c[k] + d[k] + 2u) / 4);
                }
            }
        }
    }
    width = w;
    height = h;
}

Texture TextureCache::Upload(const unsigned char* rgba, int width, int height, int pitchBytes) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> packed(row * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(packed.data() + static_cast<size_t>(y) * row,
                    rgba + static_cast<ptrdiff_t>(y) * pitchBytes, row);
    return Upload(std::move(packed), width, height);
}

Texture TextureCache::Upload(std::vector<unsigned char>&& rgba, int width, int height) {
    // Premultiplied, so that mipmaps and filtering do not pull dark fringes out of the fully
    // transparent pixels around a shape.
    std::vector<unsigned char> pm = std::move(rgba);
    bool opaque = true;
    for (size_t i = 0; i < pm.size(); i += 4) {
        unsigned a = pm[i + 3];
        opaque = opaque && a == 255;
        for (size_t c = 0; c < 3; ++c)
            pm[i + c] = static_cast<unsigned char>((pm[i + c] * a + 127) / 255);
    }
    Texture t;
    t.width = width;
    t.height = height;
    t.opaque = opaque;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    UploadLevels(GL_TEXTURE_2D, -1, pm.data(), width, height, false);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // No anisotropy here: pictures, texts and particles face the camera, and Mesa's software
    // sampler can spin for seconds on the extreme footprints of tiny or stretched quads.
    return t;
}

void TextureCache::Init() {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = Upload(white, 1, 1, 4);
}

const Texture& TextureCache::ParticleSheet() {
    if (particles_.id) return particles_;
    const int size = kSheetTile * 2;
    std::vector<unsigned char> sheet(static_cast<size_t>(size * size * 4));
    for (int tile = 0; tile < 4; ++tile) {
        int ox = (tile % 2) * kSheetTile, oy = (tile / 2) * kSheetTile;
        for (int y = 0; y < kSheetTile; ++y)
            for (int x = 0; x < kSheetTile; ++x) {
                float fx = (static_cast<float>(x) + 0.5f) / kSheetTile * 2 - 1;
                float fy = (static_cast<float>(y) + 0.5f) / kSheetTile * 2 - 1;
                auto a = static_cast<unsigned char>(std::lround(SheetShape(tile, fx, fy) * 255));
                unsigned char* p = &sheet[static_cast<size_t>(((oy + y) * size + ox + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                p[3] = a;
            }
    }
    particles_ = Upload(std::move(sheet), size, size);
    return particles_;
}

const Texture& TextureCache::Picture(const std::string& file) {
    auto it = pictures_.find(file);
    if (it != pictures_.end()) return it->second;
    Texture t = white_;
    RgbaImage image;
    if (LoadRgba(file, image)) t = Upload(std::move(image.pixels), image.width, image.height);
    return pictures_[file] = t;
}

void TextureCache::GrowArray(int capacity) {
    GLuint next = 0;
    glGenTextures(1, &next);
    glBindTexture(GL_TEXTURE_2D_ARRAY, next);
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, MipLevels(kMaterialSize, kMaterialSize), GL_SRGB8_ALPHA8,
                   kMaterialSize, kMaterialSize, capacity);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ApplyAnisotropy(GL_TEXTURE_2D_ARRAY);
    if (array_) glDeleteTextures(1, &array_);
    array_ = next;
    arrayCapacity_ = capacity;
    // The old layers are read again from their files: copying between textures is not in
    // the ES 3.0 core, and growing happens once or twice in a run.
    for (size_t i = 0; i < layers_.size(); ++i) UploadLayer(layers_[i], static_cast<int>(i));
}

bool TextureCache::UploadLayer(const std::string& file, int layer) {
    RgbaImage image;
    if (!LoadRgba(file, image)) return false;
    if (image.width != kMaterialSize || image.height != kMaterialSize) {
        std::vector<unsigned char> scaled(static_cast<size_t>(kMaterialSize) * kMaterialSize * 4);
        SDL_Surface* from =
            SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                               image.width * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* to =
            SDL_CreateRGBSurfaceWithFormatFrom(scaled.data(), kMaterialSize, kMaterialSize, 32,
                                               kMaterialSize * 4, SDL_PIXELFORMAT_RGBA32);
        const bool done = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
        if (!done) {
            Log::Error("Renderer: cannot scale " + file +
                       " to the material size; drawing it plain");
            return false;
        }
        image.pixels = std::move(scaled);
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
    UploadLevels(GL_TEXTURE_2D_ARRAY, layer, image.pixels.data(), kMaterialSize, kMaterialSize,
                 true);
    return true;
}

void TextureCache::ReserveLayers(int count) {
    if (!array_ && count > 0) GrowArray(count);
}

int TextureCache::MaterialLayer(const std::string& file) {
    auto it = layerOf_.find(file);
    if (it != layerOf_.end()) return it->second;
    int layer = static_cast<int>(layers_.size());
    if (layer >= arrayCapacity_) GrowArray(arrayCapacity_ + kLayerStep);
    if (!UploadLayer(file, layer)) return layerOf_[file] = -1;
    layers_.push_back(file);
    return layerOf_[file] = layer;
}

}  // namespace tessera::gl
