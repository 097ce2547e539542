#include "platform/backends/sdl_gl/GlTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace tessera::gl {

namespace {

constexpr int kInitialLayers = 48;  // one style's faces and the blank, with room to spare
constexpr int kSheetTile = 128;     // pixels per particle shape

// Reads a picture as RGBA bytes; nullptr (logged) when it cannot be read.
SDL_Surface* LoadRgba(const std::string& file) {
    std::string full = Resources::AssetDirectory() + "/" + file;
    SDL_Surface* raw = IMG_Load(full.c_str());
    if (!raw) {
        Log::Error("Renderer: cannot read the picture " + full + " (" + IMG_GetError() +
                   "); drawing it plain white");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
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
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"))) {
            Log::Line("Renderer: software rasteriser, no anisotropic filtering");
            return 0.0f;
        }
        if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") &&
            !epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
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

Texture TextureCache::Upload(const unsigned char* rgba, int width, int height, int pitchBytes) {
    // Premultiplied, so that mipmaps and filtering do not pull dark fringes out of the fully
    // transparent pixels around a shape.
    std::vector<unsigned char> pm(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = rgba + static_cast<ptrdiff_t>(y) * pitchBytes;
        unsigned char* dst = pm.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            unsigned a = src[x * 4 + 3];
            opaque = opaque && a == 255;
            for (int c = 0; c < 3; ++c)
                dst[x * 4 + c] = static_cast<unsigned char>((src[x * 4 + c] * a + 127) / 255);
            dst[x * 4 + 3] = static_cast<unsigned char>(a);
        }
    }
    Texture t;
    t.width = width;
    t.height = height;
    t.opaque = opaque;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pm.data());
    glGenerateMipmap(GL_TEXTURE_2D);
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
    particles_ = Upload(sheet.data(), size, size, size * 4);
    GrowArray(kInitialLayers);
}

const Texture& TextureCache::Picture(const std::string& file) {
    auto it = pictures_.find(file);
    if (it != pictures_.end()) return it->second;
    Texture t = white_;
    if (SDL_Surface* s = LoadRgba(file)) {
        t = Upload(static_cast<const unsigned char*>(s->pixels), s->w, s->h, s->pitch);
        SDL_FreeSurface(s);
    }
    return pictures_[file] = t;
}

void TextureCache::GrowArray(int capacity) {
    GLuint next = 0;
    glGenTextures(1, &next);
    glBindTexture(GL_TEXTURE_2D_ARRAY, next);
    int levels = 1 + static_cast<int>(std::floor(std::log2(static_cast<double>(kMaterialSize))));
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, levels, GL_SRGB8_ALPHA8, kMaterialSize, kMaterialSize,
                   capacity);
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
    arrayMipsDirty_ = true;
}

bool TextureCache::UploadLayer(const std::string& file, int layer) {
    SDL_Surface* s = LoadRgba(file);
    if (!s) return false;
    if (s->w != kMaterialSize || s->h != kMaterialSize) {
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, kMaterialSize, kMaterialSize, 32,
                                                             SDL_PIXELFORMAT_RGBA32);
        if (scaled && SDL_SoftStretchLinear(s, nullptr, scaled, nullptr) == 0) {
            SDL_FreeSurface(s);
            s = scaled;
        } else if (scaled) {
            SDL_FreeSurface(scaled);
        }
    }
    if (s->w != kMaterialSize || s->h != kMaterialSize) {
        Log::Error("Renderer: cannot scale " + file + " to the material size; drawing it plain");
        SDL_FreeSurface(s);
        return false;
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, s->pitch / 4);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kMaterialSize, kMaterialSize, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, s->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    SDL_FreeSurface(s);
    arrayMipsDirty_ = true;
    return true;
}

int TextureCache::MaterialLayer(const std::string& file) {
    auto it = layerOf_.find(file);
    if (it != layerOf_.end()) return it->second;
    int layer = static_cast<int>(layers_.size());
    if (layer >= arrayCapacity_) GrowArray(arrayCapacity_ * 2);
    if (!UploadLayer(file, layer)) return layerOf_[file] = -1;
    layers_.push_back(file);
    return layerOf_[file] = layer;
}

GLuint TextureCache::MaterialArray() {
    if (arrayMipsDirty_) {
        glBindTexture(GL_TEXTURE_2D_ARRAY, array_);
        glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
        arrayMipsDirty_ = false;
    }
    return array_;
}

}  // namespace tessera::gl
