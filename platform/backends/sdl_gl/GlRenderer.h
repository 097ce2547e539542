// The scene renderer of the sdl_gl backend, called in frame phase 8 with the GL context current.
// One Draw makes one picture of the engine's scene through its main camera. The picture's state
// is one value (GlRenderer::Picture, in GlRendererLocal.h), built by the collect step and handed
// to every pass in turn; the members below are only what outlives a picture: programs, buffers,
// the models on the GPU, the shadow map and the kept backdrop picture.
//   1. collect   renderers of active objects: meshes, world sprites, 3D texts, particles, canvases;
//                and the keys of what they show: a picture that would be the last one is skipped
//   2. backdrops which solid sprites at the head of the blended order lie behind every mesh
//   3. upload    each model's instances, once for the three passes that draw them
//   4. shadow    depth of every visible mesh from the key light, fitted to what the camera sees
//   5. backdrop  those sprites with no depth test; when they fill the screen, copied from a
//                picture of them; then the clear
//   6. depth     the meshes' inner boxes into depth
//   7. opaque    one instanced draw per model (the materials ride in the instances)
//   8. blended   the other sprites, texts, particles and see-through meshes, by sorting order,
//                far first
//   9. canvas    screen-space images, texts and buttons in hierarchy order, canvases by order,
//                over the world's picture once the backend has resolved or smoothed it; when
//                only the canvas changed, over a kept copy of the world's picture instead
// Draw calls and instance counts of the last picture, and the pixels its meshes may cover, are
// kept in `stats`.
//
// Files: GlRenderer.cpp (set-up, Draw), GlRendererCollect.cpp (1), GlRendererChanges.cpp (the
// keys of 1), GlRendererBackdrop.cpp (2, 5),
// GlRendererMeshes.cpp (models on the GPU, materials, 3, mesh draws and uniforms),
// GlRendererShadow.cpp (4), GlRendererOpaque.cpp (6, 7), GlRendererBlended.cpp (8, and the
// quads that sprites and texts are), GlRendererCanvas.cpp (9), GlRendererWorldImage.cpp (the
// kept world picture of 9).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/backends/sdl_gl/GlApi.h"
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
    // The world was not drawn: the picture is the kept copy of the last one's with a new canvas.
    bool worldKept = false;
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
    // Where a picture is drawn: the world into `world`, then the canvas over it in `picture`,
    // single-sampled (the same framebuffer as `world` where that is single-sampled), after
    // `worldDone`, which makes the world's picture there (resolving, smoothing). Both are
    // `width` × `height` pixels.
    struct DrawTargets {
        GLuint world = 0, picture = 0;
        int width = 0, height = 0;
        std::function<void()> worldDone;  // may be empty: `world` is `picture`, as drawn
    };
    // Draws the scene, advancing the particle effects by the engine's scaled frame time, and
    // true. When the picture would be the one last drawn into `targets.picture` (same size,
    // view, objects and looks, texts and canvas, no particle effect running), nothing is drawn
    // and it returns false, unless `redraw`. When only the canvas differs, and the world's
    // picture of the last one was kept, only the canvas is drawn, over a copy of it.
    bool Draw(Engine& engine, const DrawTargets& targets, bool redraw = false);

    RenderSettings settings;
    RenderStats stats;  // of the last picture
    TextureCache& Textures() { return textures_; }

private:
    // Defined in GlRendererLocal.h: what one picture is made of.
    struct Picture;
    struct MeshInstance;
    struct SpriteQuad;

    // A model on the GPU, made on first sight and kept while the renderer lives.
    struct GpuMesh {
        std::shared_ptr<const MeshData> data;  // keeps the key alive
        GLuint vao = 0, vbo = 0, ibo = 0, instances = 0;
        GLsizei indexCount = 0;
        GLuint occluderVao = 0, occluderVbo = 0, occluderIbo = 0;  // 0: the mesh has no box
        size_t instanceCapacity = 0;
    };
    enum class MeshPass { Shadow, Occluder, Shade };

    // What a picture would show, as keys (see GlRendererChanges.cpp).
    struct PictureKeys {
        std::uint64_t world = 0, canvas = 0;
        std::vector<float> poses;  // the view, then the blended items' matrices
        bool particlesRunning = false;
        bool SamePoses(const PictureKeys& other) const;
    };

    // ---- the passes, in the order Draw runs them; each file's head says what it reads and
    // writes of the picture ----
    Picture Collect(Engine& engine, GLuint target, int width, int height);
    PictureKeys KeysOf(const Picture& picture);
    void ChooseBackdrops(Picture& picture);
    void UploadBatches(const Picture& picture);
    void ShadowPass(Picture& picture);
    void BackdropPass(Picture& picture);
    void DepthPass(Picture& picture);
    void OpaquePass(Picture& picture);
    void BlendedPass(Picture& picture);
    void CanvasPass(Picture& picture);

    // ---- what the passes share ----
    GpuMesh* MeshFor(const std::shared_ptr<const MeshData>& data);
    void FillMaterial(const MaterialResource* m, Color color, float tint[4], float emission[4],
                      float& layer);
    void UploadInstances(GpuMesh& mesh, const std::vector<MeshInstance>& instances);
    // Draws instances already uploaded with UploadInstances (instanced drawing only reads them
    // from there).
    void DrawMeshes(GpuMesh& mesh, const std::vector<MeshInstance>& instances, MeshPass pass,
                    RenderStats& counts);
    void MeshUniforms(const Picture& picture, bool blended);
    // A sprite's quad under the picture's camera.
    SpriteQuad QuadOf(const GameObject& obj, const Mat4& viewProj);
    void DrawQuad(const Mat4& mvp, const Texture& texture, Color premultiplied,
                  const float uvRect[4], RenderStats& counts);
    // Fills the picture's target (bound, single-sampled) with its backdrops, screen-filling,
    // from the copy kept of them, and true; false, with nothing drawn, for backdrops that the
    // last picture did not show, which are only remembered.
    bool CopyBackdrops(Picture& picture);
    void DrawCanvasNode(const GameObject& obj, Vec2 screen, const Mat4& ortho, RenderStats& counts);
    // The world's picture without the canvas, kept from `picture` and put back into it (see
    // GlRendererWorldImage.cpp).
    void KeepWorldImage(GLuint picture, int width, int height);
    void RestoreWorldImage(GLuint picture, int width, int height);
    void FreeWorldImage();

    Dialect dialect_ = Dialect::Core330;
    GLuint meshProgram_ = 0, shadowProgram_ = 0, quadProgram_ = 0, particleProgram_ = 0;
    GLuint quadVao_ = 0, quadVbo_ = 0;
    GLuint particleVao_ = 0, particleCorners_ = 0, particleInstances_ = 0;
    size_t particleCapacity_ = 0;

    // The shadow map and how it was drawn: it is kept while the light's step and the poses of
    // the meshes stay the same, so its matrix and ranges are kept with it.
    GLuint shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 0;
    std::uint64_t shadowKey_ = 0;  // what the shadow map shows: light step and mesh poses
    Mat4 shadowMatrix_;            // world to the map's texture coordinates and depth
    float shadowWorldPerUv_ = 10, shadowDepthRange_ = 10;

    // The screen-filling backdrops as last drawn (their quads on the screen, in a picture of
    // backdropsSeen… pixels), copied in while they stay the same; the copy is made at their
    // second picture and `backdropCopyHolds_` while it shows them.
    GLuint backdropFbo_ = 0, backdropColor_ = 0;
    int backdropWidth_ = 0, backdropHeight_ = 0;  // of the copy's storage
    int backdropsSeenWidth_ = 0, backdropsSeenHeight_ = 0;
    bool backdropCopyHolds_ = false;
    struct DrawnBackdrop {
        GLuint texture;
        Mat4 mvp;
        Color premultiplied;
    };
    std::vector<DrawnBackdrop> backdropsDrawn_;

    // The keys of the last picture drawn, and its target (0: none yet).
    PictureKeys drawnKeys_;
    GLuint drawnTarget_ = 0;
    // The world's picture of the last one drawn, while `worldImageHolds_`, and its counts.
    GLuint worldImageFbo_ = 0, worldImageColor_ = 0;
    int worldImageWidth_ = 0, worldImageHeight_ = 0;
    bool worldImageHolds_ = false;
    RenderStats worldStats_;
    std::uint64_t particleTicks_ = 0;  // a running effect's part of the world key

    TextureCache textures_;
    TextRaster raster_;
    std::unique_ptr<TextCache> texts_;
    std::unordered_map<const MeshData*, std::unique_ptr<GpuMesh>> meshes_;
};

}  // namespace tessera::gl
