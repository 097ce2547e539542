// Index: set-up · Draw (the passes in order, with why)
#include "platform/backends/sdl_gl/GlRenderer.h"

#include <cstddef>
#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/backends/sdl_gl/GlParticles.h"
#include "platform/backends/sdl_gl/GlRendererLocal.h"

namespace tessera::gl {

using render::U;

// ---------------------------------------------------------------------------------------------
// Set-up
// ---------------------------------------------------------------------------------------------

GlRenderer::~GlRenderer() {
    texts_.reset();
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ibo);
        if (m->occluderVao) {
            glDeleteVertexArrays(1, &m->occluderVao);
            glDeleteBuffers(1, &m->occluderVbo);
            glDeleteBuffers(1, &m->occluderIbo);
        }
        glDeleteBuffers(1, &m->instances);
    }
    for (GLuint p : {meshProgram_, shadowProgram_, quadProgram_, particleProgram_})
        if (p) glDeleteProgram(p);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleCorners_);
    glDeleteBuffers(1, &particleInstances_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    if (backdropFbo_) glDeleteFramebuffers(1, &backdropFbo_);
    if (backdropColor_) glDeleteRenderbuffers(1, &backdropColor_);
    FreeWorldImage();
}

bool GlRenderer::Init(Dialect dialect, std::string* error) {
    dialect_ = dialect;
    struct Build {
        GLuint* out;
        const char* vs;
        const char* fs;
        const char* name;
    } builds[] = {{&meshProgram_, kMeshVertex, kMeshFragment, "mesh"},
                  {&shadowProgram_, kShadowVertex, kShadowFragment, "shadow"},
                  {&quadProgram_, kQuadVertex, kQuadFragment, "quad"},
                  {&particleProgram_, kParticleVertex, kParticleFragment, "particle"}};
    for (const Build& b : builds) {
        std::string log;
        *b.out = BuildProgram(b.vs, b.fs, dialect, &log);
        if (!*b.out) {
            if (error) *error = std::string("the ") + b.name + " shader does not build: " + log;
            return false;
        }
    }
    glUseProgram(meshProgram_);
    glUniform1i(U(meshProgram_, "uFaces"), 0);
    glUniform1i(U(meshProgram_, "uShadowMap"), 1);
    glUseProgram(quadProgram_);
    glUniform1i(U(quadProgram_, "uTexture"), 0);
    glUseProgram(particleProgram_);
    glUniform1i(U(particleProgram_, "uAtlas"), 0);
    glUseProgram(0);

    // The sprite/text/canvas quad: corners 0 … 1, as a strip.
    const float corners01[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners01), corners01, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    // The particle quad: corners −1 … 1, one instance per particle.
    const float cornersPm[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(cornersPm), cornersPm, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleQuad));
    const struct {
        GLuint loc;
        GLint size;
        size_t offset;
    } pattrs[] = {{1, 4, offsetof(ParticleQuad, centerSize)},
                  {2, 4, offsetof(ParticleQuad, color)},
                  {3, 4, offsetof(ParticleQuad, axisStretch)},
                  {4, 2, offsetof(ParticleQuad, spinTile)}};
    for (const auto& a : pattrs) {
        glEnableVertexAttribArray(a.loc);
        glVertexAttribPointer(a.loc, a.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(a.offset));
        glVertexAttribDivisor(a.loc, 1);
    }
    glBindVertexArray(0);

    textures_.Init();
    if (std::string why; !raster_.Init(why)) {
        if (error) *error = why;
        return false;
    }
    texts_ = std::make_unique<TextCache>(raster_);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Draw: one picture, pass after pass. The order is what makes blending and the shadow work;
// each pass receives the picture and leaves in it only what its file's head says.
// ---------------------------------------------------------------------------------------------

bool GlRenderer::Draw(Engine& engine, const DrawTargets& targets, bool redraw) {
    const int width = targets.width, height = targets.height;
    // 1. Collect: one walk over the scene's objects sorts every visible renderer into its list,
    //    with the camera, the bounds of the meshes and the pixels they may cover. Its keys say
    //    whether the picture would be the one the target holds: a screen at rest costs this walk
    //    and nothing more.
    Picture picture = Collect(engine, targets.world, width, height);
    PictureKeys keys = KeysOf(picture);
    const bool worldAsDrawn = !redraw && targets.picture == drawnTarget_ &&
                              !keys.particlesRunning && keys.world == drawnKeys_.world &&
                              keys.SamePoses(drawnKeys_);
    if (worldAsDrawn && keys.canvas == drawnKeys_.canvas) return false;
    drawnKeys_ = std::move(keys);
    drawnTarget_ = targets.picture;

    // Only the canvas changed (the clock's second, a pressed button) and the world's picture is
    // kept: it is put back and the canvas drawn over it, the cost of a copy and a few quads.
    if (worldAsDrawn && worldImageHolds_) {
        RestoreWorldImage(targets.picture, width, height);
        picture.target = targets.picture;
        CanvasPass(picture);
        glBindVertexArray(0);
        glUseProgram(0);
        texts_->EndFrame();
        stats = worldStats_;
        stats.drawCalls += picture.stats.drawCalls;
        stats.worldKept = true;
        return true;
    }
    worldImageHolds_ = false;

    // 2. Backdrops: the solid sprites at the head of the blended order that lie behind every
    //    mesh go first, with no depth test; a rasteriser on the CPU copies a plain picture far
    //    faster that way, and one that fills the screen saves the colour clear.
    ChooseBackdrops(picture);

    // 3. Upload: each batch's instances go up once, for the shadow, depth and shading passes
    //    that all draw them.
    UploadBatches(picture);

    // 4. Shadow: before any pass that shades a mesh, which samples the map; it decides the key
    //    light the picture is shaded with.
    ShadowPass(picture);

    // 5. Backdrop: into the target before anything else, since nothing is depth-tested against
    //    them; then the clear of what they do not cover.
    BackdropPass(picture);

    // 6. Depth: the inner boxes of the opaque meshes, so that shading meets a filled depth
    //    buffer whatever order the models come in.
    DepthPass(picture);

    // 7. Opaque: the meshes write depth so everything blended afterwards sorts against them.
    OpaquePass(picture);

    // 8. Blended: over the opaque meshes, tested against their depth, far first.
    BlendedPass(picture);

    // The world is done: the backend makes it the picture (resolved, smoothed), which the
    //    canvas then goes over unsmoothed. A world that is as it was in the last picture, with
    //    only the canvas new, is holding still: it is kept for the canvas pictures after this.
    stats = picture.stats;
    if (targets.worldDone) targets.worldDone();
    worldStats_ = picture.stats;
    if (worldAsDrawn) KeepWorldImage(targets.picture, width, height);

    // 9. Canvas: last, over the whole world, in screen pixels.
    picture.target = targets.picture;
    CanvasPass(picture);

    glBindVertexArray(0);
    glUseProgram(0);
    texts_->EndFrame();
    stats = picture.stats;
    return true;
}

}  // namespace tessera::gl
