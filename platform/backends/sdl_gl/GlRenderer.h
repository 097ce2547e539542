// The scene renderer of the sdl_gl backend, called in frame phase 8 with the GL context current.
// One Draw makes one picture of the engine's scene through its main camera:
//   1. collect   renderers of active objects: meshes, world sprites, 3D texts, particles, canvases
//   2. shadow    depth of every visible mesh from the key light, fitted to what the camera sees
//   3. backdrop  the solid sprites at the head of the blended order that lie behind every mesh,
//                with no depth test; when they fill the screen, copied from a picture of them
//   4. opaque    meshes: their inner boxes into depth, then one instanced draw per model (the
//                materials ride in the instances)
//   5. blended   the other sprites, texts, particles and see-through meshes, by sorting order,
//                far first
//   6. canvas    screen-space images, texts and buttons in hierarchy order, canvases by order
// Draw calls and instance counts of the last picture, and the pixels its meshes may cover, are
// kept in `stats`.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/backends/sdl_gl/GlParticles.h"
#include "platform/backends/sdl_gl/GlShaders.h"
#include "platform/backends/sdl_gl/GlText.h"
#include "platform/backends/sdl_gl/GlTextures.h"

namespace tessera {
class Engine;
class GameObject;
struct MeshData;
struct MaterialResource;
}  // namespace tessera

namespace tessera::gl {

struct RenderSettings {
    bool instancing = true;  // false: one draw per mesh instance (for comparison only)
    bool shadows = true;
    bool occluders = true;       // fill depth from the meshes' inner boxes before shading
    bool backdropsFirst = true;  // solid sprites behind every mesh go first, untested for depth
    // And when they fill the screen, from a copy kept while they stay the same; the backend
    // turns this off where it draws into a multisampled target, which cannot take the copy.
    bool backdropCopy = true;
    // Hands the depth pass, and then the models that make up the first half of the cubes'
    // triangles, to the rasteriser as soon as they are drawn. A rasteriser on the CPU then fills
    // pixels on its other threads while this one prepares the rest; each hand-over wakes all of
    // them, so there are only the two. A GPU that draws in tiles would pay for every flush.
    bool flushMidway = false;
    int shadowMapSize = 1024;
};

struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;  // meshes drawn in the main pass (cubes, on the board)
    int particles = 0;
    // The pixels any mesh of the picture may cover (empty with none): only there can the
    // picture have the hard edges that smoothing after drawing is for.
    PixelRect meshes;
};

class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds the programs and buffers; false with the reason in `error` (a shader that does not
    // compile in `dialect`, or no font rasteriser).
    [[nodiscard]] bool Init(Dialect dialect, std::string* error);
    // Draws the scene into framebuffer `target` of `width` × `height` pixels, advancing the
    // particle effects by the engine's scaled frame time.
    void Draw(Engine& engine, GLuint target, int width, int height);

    RenderSettings settings;
    RenderStats stats;
    TextureCache& Textures() { return textures_; }

private:
    struct GpuMesh {
        std::shared_ptr<const MeshData> data;  // keeps the key alive
        GLuint vao = 0, vbo = 0, ibo = 0, instances = 0;
        GLsizei indexCount = 0;
        GLuint occluderVao = 0, occluderVbo = 0, occluderIbo = 0;  // 0: the mesh has no box
        size_t instanceCapacity = 0;
    };
    struct MeshInstance {
        float row[3][4];
        float tint0[4], emission0[4], tint1[4], emission1[4];
        float layers[2];
        float depth;  // along the camera's view; sorts near first (not read by the shader)
    };
    struct MeshBatch {
        GpuMesh* mesh = nullptr;
        std::vector<MeshInstance> instances;
    };
    // Something drawn in the blended pass.
    struct BlendedItem {
        enum class Kind { Sprite, Text, Particles, Mesh } kind;
        int order = 0;
        float depth = 0;  // distance along the camera's view, far first
        GameObject* object = nullptr;
        MeshInstance mesh{};
        GpuMesh* gpu = nullptr;
    };

    GpuMesh* MeshFor(const std::shared_ptr<const MeshData>& data);
    void FillMaterial(const MaterialResource* m, Color color, float tint[4], float emission[4],
                      float& layer);
    void Collect(Engine& engine, const Mat4& viewProj, Vec3 cameraPos, Vec3 cameraForward);
    void ShadowPass(const Mat4& cameraView, Quat cameraRotation);
    enum class MeshPass { Shadow, Occluder, Shade };
    void UploadInstances(GpuMesh& mesh, const std::vector<MeshInstance>& instances);
    // Draws instances already uploaded with UploadInstances (instanced drawing only reads them
    // from there).
    void DrawMeshes(GpuMesh& mesh, const std::vector<MeshInstance>& instances, MeshPass pass);
    void MeshUniforms(const Mat4& viewProj, Vec3 cameraPos, bool blended);
    // Draws blended_ from `first` on.
    void DrawBlended(const Mat4& view, const Mat4& proj, const Mat4& viewProj, Vec3 cameraPos,
                     float dt, size_t first);
    // A sprite's quad: its corners are those of the unit square under `model`.
    struct SpriteQuad {
        Mat4 model;  // to the world
        Mat4 mvp;    // to the screen, what it is drawn with
        const Texture* texture = nullptr;
        Color premultiplied;
        bool solid = false;  // no pixel of it lets anything behind show through
    };
    SpriteQuad QuadOf(const GameObject& obj, const Mat4& viewProj);
    // Puts the sprites at the head of blended_ that can be drawn before the opaque meshes into
    // backdrops_ (empty before), and says whether the first of them covers the whole screen.
    void Backdrops(const Mat4& viewProj, Vec3 cameraPos, Vec3 cameraForward, bool& coversScreen);
    // Fills framebuffer `target` (bound, single-sampled) with backdrops_, screen-filling, from
    // the copy kept of them.
    void CopyBackdrops(GLuint target, int width, int height);
    void DrawQuad(const Mat4& mvp, const Texture& texture, Color premultiplied,
                  const float uvRect[4]);
    void DrawCanvases(Engine& engine, int width, int height);
    void DrawCanvasNode(const GameObject& obj, Vec2 screen, const Mat4& ortho);

    Dialect dialect_ = Dialect::Core330;
    GLuint meshProgram_ = 0, shadowProgram_ = 0, quadProgram_ = 0, particleProgram_ = 0;
    GLuint quadVao_ = 0, quadVbo_ = 0;
    GLuint particleVao_ = 0, particleCorners_ = 0, particleInstances_ = 0;
    size_t particleCapacity_ = 0;
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    // The screen-filling backdrops as last drawn (their quads on the screen), copied in while
    // they stay the same.
    GLuint backdropFbo_ = 0, backdropColor_ = 0;
    int backdropWidth_ = 0, backdropHeight_ = 0;
    struct DrawnBackdrop {
        GLuint texture;
        Mat4 mvp;
        Color premultiplied;
    };
    std::vector<DrawnBackdrop> backdropsDrawn_;
    int shadowSize_ = 0;

    TextureCache textures_;
    TextRaster raster_;
    std::unique_ptr<TextCache> texts_;
    std::unordered_map<const MeshData*, std::unique_ptr<GpuMesh>> meshes_;

    // Per picture.
    std::vector<MeshBatch> opaque_;
    std::unordered_map<GpuMesh*, size_t> batchOf_;
    std::vector<BlendedItem> blended_;
    std::vector<SpriteQuad> backdrops_;  // the head of blended_ that goes before the meshes
    std::vector<GameObject*> canvases_;
    std::vector<ParticleQuad> quads_;
    Vec3 boundsMin_, boundsMax_;
    bool anyBounds_ = false;
    Vec2 meshNdcMin_, meshNdcMax_;  // on the screen, from -1 to 1
    bool meshBehindEye_ = false;    // some mesh reaches behind the camera: any pixel may be one
    Mat4 shadowMatrix_;
    Vec3 lightDir_;
    float shadowWorldPerUv_ = 10, shadowDepthRange_ = 10;
    bool shadowReady_ = false;
    std::uint64_t shadowKey_ = 0;  // what the shadow map shows: light step and mesh poses
};

}  // namespace tessera::gl
