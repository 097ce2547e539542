// Textures of the renderer, made on first use and kept: PNG pictures from the asset directory
// (mipmapped, premultiplied alpha), the material array that holds every material picture as one
// layer (sRGB, mipmapped, anisotropic), and the particle sprite sheet drawn in code.
// Lives as long as the GL context; call only with that context current.
//
// Mipmaps are made here on the CPU, not with glGenerateMipmap: on a rasteriser that runs on the
// CPU each generation is a chain of draws per level and per layer, and the first one of each
// format compiles a shader, which made up most of the time to the first picture. A picture's
// pixels live on the CPU side only until they are uploaded: decoded, premultiplied and halved
// in one buffer, which is freed once GL holds its copy.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl_gl/GlApi.h"

namespace tessera::gl {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;  // pixels of the picture
    bool opaque = false;        // every pixel fully covered: drawn without blending
};

class TextureCache {
public:
    static constexpr int kMaterialSize = 256;  // material pictures are stored at this size

    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void Init();

    // `file` relative to the asset directory. An unreadable file logs one line and gives the
    // white texture from then on.
    const Texture& Picture(const std::string& file);
    // True once Picture has been asked for `file` (read, or found unreadable).
    bool Holds(const std::string& file) const { return pictures_.count(file) > 0; }
    const Texture& White() const { return white_; }
    // Particle shapes in a 2 × 2 sheet: soft dot, spark, ring, star (ParticleParams::Texture),
    // drawn on the first call: a scene without particles never pays for it.
    const Texture& ParticleSheet();

    // The layer of a material picture in the material array; -1 for an unreadable file. The
    // array is made with the first layer, so that scenes without textured meshes (the splash,
    // the menus) hold none of its memory.
    int MaterialLayer(const std::string& file);
    // The material array (sRGB, mipmapped; every layer has its mipmaps from its upload on);
    // 0 before the first layer, which a shader may sample but no visible texel reads.
    GLuint MaterialArray() const { return array_; }
    // Makes the material array with room for `count` layers, when there is none yet: the first
    // board's faces then fill it exactly, and only later layers grow it, by a step.
    void ReserveLayers(int count);
    int LayerCapacity() const { return arrayCapacity_; }

    // Uploads straight-alpha RGBA rows (top row first) as a premultiplied, mipmapped texture.
    static Texture Upload(const unsigned char* rgba, int width, int height, int pitchBytes);
    // The same for packed rows the caller gives up: premultiplied and halved in place.
    static Texture Upload(std::vector<unsigned char>&& rgba, int width, int height);

private:
    void GrowArray(int capacity);
    bool UploadLayer(const std::string& file, int layer);

    std::unordered_map<std::string, Texture> pictures_;
    Texture white_, particles_;
    GLuint array_ = 0;
    int arrayCapacity_ = 0;
    std::vector<std::string> layers_;  // file of each layer
    std::unordered_map<std::string, int> layerOf_;
};

// Sets the strongest anisotropic filtering the driver offers (up to 8×) on the bound texture.
void ApplyAnisotropy(GLenum target);

// The next mip level of packed RGBA rows, in place: `width` × `height` becomes
// max(width / 2, 1) × max(height / 2, 1), each texel the mean of the 2 × 2 (or 2 × 1, 1 × 2)
// block above it, rounded to nearest. `srgb`: colour is averaged in linear light and encoded
// again, alpha as it is; otherwise every channel is averaged as stored (premultiplied).
void HalveInPlace(unsigned char* rgba, int& width, int& height, bool srgb);

}  // namespace tessera::gl
