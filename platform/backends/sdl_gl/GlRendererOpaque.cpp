// Depth and opaque (passes 6 and 7): the opaque meshes, first their inner boxes into depth,
// then shaded, one instanced draw per model.
// Reads: the picture's view, opaque batches (their instances uploaded), key light and shadow.
// Writes: the target's depth (both) and colour (opaque), draw calls and instances into `stats`;
// leaves depth testing on and culling set for the world's left-handed winding.
#include "platform/backends/sdl_gl/GlRendererLocal.h"

namespace tessera::gl {

using render::SetMat4;

namespace {
// Depth-tested, unblended, back faces culled. The world frame is left-handed and meshes wind
// outward by the right-hand rule, so front faces turn clockwise on the screen.
void OpaqueState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
}
}  // namespace

void GlRenderer::DepthPass(Picture& picture) {
    Picture& p = picture;
    if (!p.hasCamera) return;
    OpaqueState();
    if (!settings.occluders) return;
    // Cubes of one model are drawn nearest first, but the models follow one another, so
    // without this a far cube of one model is shaded before the near cube of another covers
    // it. Inner boxes are a tenth of the triangles.
    glUseProgram(shadowProgram_);
    SetMat4(shadowProgram_, "uLightViewProj", p.viewProj);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const Picture::MeshBatch& b : p.opaque)
        if (b.mesh->occluderVao) DrawMeshes(*b.mesh, b.instances, MeshPass::Occluder, p.stats);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (settings.flushMidway) glFlush();
}

void GlRenderer::OpaquePass(Picture& picture) {
    Picture& p = picture;
    if (!p.hasCamera) return;
    OpaqueState();
    MeshUniforms(p, false);
    size_t triangles = 0, drawn = 0;
    for (const Picture::MeshBatch& b : p.opaque)
        triangles += b.instances.size() * static_cast<size_t>(b.mesh->indexCount);
    bool flushed = !settings.flushMidway;
    for (const Picture::MeshBatch& b : p.opaque) {
        DrawMeshes(*b.mesh, b.instances, MeshPass::Shade, p.stats);
        drawn += b.instances.size() * static_cast<size_t>(b.mesh->indexCount);
        if (!flushed && drawn * 2 >= triangles) {
            glFlush();
            flushed = true;
        }
    }
}

}  // namespace tessera::gl
