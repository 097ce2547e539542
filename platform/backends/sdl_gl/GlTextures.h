// Textures of the renderer, made on first use and kept: pictures read with SDL2_image from the
// asset directory (mipmapped, anisotropic, premultiplied alpha), the material array that holds
// every material picture as one layer, and the particle sprite sheet drawn in code.
// Lives as long as the GL context; call only with that context current.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>
#include <vector>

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
    const Texture& White() const { return white_; }
    // Particle shapes in a 2 × 2 sheet: soft dot, spark, ring, star (ParticleParams::Texture).
    const Texture& ParticleSheet() const { return particles_; }

    // The layer of a material picture in the material array; -1 for an unreadable file.
    int MaterialLayer(const std::string& file);
    // The material array (sRGB, mipmapped), with any new layers' mipmaps made.
    GLuint MaterialArray();

    // Uploads straight-alpha RGBA rows (top row first) as a premultiplied, mipmapped texture.
    static Texture Upload(const unsigned char* rgba, int width, int height, int pitchBytes);

private:
    void GrowArray(int capacity);
    bool UploadLayer(const std::string& file, int layer);

    std::unordered_map<std::string, Texture> pictures_;
    Texture white_, particles_;
    GLuint array_ = 0;
    int arrayCapacity_ = 0;
    bool arrayMipsDirty_ = false;
    std::vector<std::string> layers_;  // file of each layer
    std::unordered_map<std::string, int> layerOf_;
};

// Sets the strongest anisotropic filtering the driver offers (up to 8×) on the bound texture.
void ApplyAnisotropy(GLenum target);

}  // namespace tessera::gl
