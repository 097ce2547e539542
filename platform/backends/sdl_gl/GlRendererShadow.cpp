// Shadow (pass 4): an orthographic depth map from the key light, fitted around the visible
// meshes, and kept while neither they nor the light's step move.
// Reads: the picture's camera turn, mesh bounds and opaque batches (their instances uploaded).
// Writes: the picture's `lightDir` (the key light the meshes are shaded with) and
// `shadowReady`, draw calls into `stats`; the kept shadow map with its key, matrix and ranges.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/backends/sdl_gl/GlRendererLocal.h"

namespace tessera::gl {

using namespace render;

void GlRenderer::ShadowPass(Picture& picture) {
    Picture& p = picture;
    p.lightDir = (p.cameraRotation * kLightInView.Normalized()).Normalized();
    p.shadowReady = false;
    if (!settings.shadows || !p.anyBounds || !p.anyCasters) return;
    // The shadow map is only redrawn when a mesh moved or the camera turned by a step: a
    // board at rest under a still or slowly turning camera reuses it (a software renderer
    // spends half a frame on it). The step is small enough that the shadow does not jump.
    constexpr float kStepDegrees = 2;
    constexpr int kSteps = 180;  // per turn
    // Steps are counted modulo a turn, so 359.9999° and 0° are the same step.
    Vec3 e = p.cameraRotation.EulerAngles();
    auto step = [&](float a) {
        int n = static_cast<int>(std::lround(a / kStepDegrees)) % kSteps;
        return n < 0 ? n + kSteps : n;
    };
    const int sx = step(e.x), sy = step(e.y), sz = step(e.z);
    const Quat stepped =
        Quat::Euler(static_cast<float>(sx) * kStepDegrees, static_cast<float>(sy) * kStepDegrees,
                    static_cast<float>(sz) * kStepDegrees);
    // The map is drawn from the stepped light, the meshes are shaded with the exact one.
    const Vec3 shadowLight = (stepped * kLightInView.Normalized()).Normalized();
    std::uint64_t key = 1469598103934665603ull;
    for (int v : {sx, sy, sz}) key = (key ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
    // Instances are sorted by distance from the camera, so their hashes are added up: the
    // order must not count, only the poses.
    std::uint64_t poses = 0;
    for (const auto* batches : {&p.opaque, &p.shadowOnly})
        for (const Picture::MeshBatch& b : *batches)
            for (const MeshInstance& i : b.instances) {
                std::uint64_t h = 1469598103934665603ull ^ reinterpret_cast<std::uintptr_t>(b.mesh);
                for (const auto& row : i.row)
                    for (float v : row) {
                        std::uint32_t bits = 0;
                        std::memcpy(&bits, &v, sizeof bits);
                        h = (h ^ bits) * 1099511628211ull;
                    }
                poses += h;
            }
    key ^= poses;
    if (shadowSize_ == settings.shadowMapSize && key == shadowKey_) {
        p.shadowReady = true;
        return;
    }
    shadowKey_ = key;
    if (shadowSize_ != settings.shadowMapSize) {
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        if (shadowMap_) glDeleteTextures(1, &shadowMap_);
        glGenTextures(1, &shadowMap_);
        glBindTexture(GL_TEXTURE_2D, shadowMap_);
        shadowSize_ = settings.shadowMapSize;
        // Sixteen bits resolve a board's depth to well under a thousandth of a unit, and half the
        // bytes of 24 keep more of the map in cache for the five taps every pixel takes.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    // The map holds every mesh that casts, seen or not, so a shadow does not come and go as
    // the view turns and zooms. The light looks along −lightDir from beyond the bounds; its box
    // holds all eight corners.
    Vec3 center = (p.castersMin + p.castersMax) * 0.5f;
    float radius = (p.castersMax - p.castersMin).Length() * 0.5f;
    Quat lightRot = LookRotation(-shadowLight, stepped * Vec3::Up());
    Mat4 lightView =
        Mat4::TRS(center + shadowLight * (radius + 1), lightRot, Vec3::One()).Inverse();
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        Vec3 c = lightView.TransformPoint(BoxCorner(p.castersMin, p.castersMax, i));
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    // The corners of the bounding box overstate a rounded board: the sphere is tighter sideways.
    float side = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f;
    side = std::min(side, radius) + 0.05f;
    Vec3 mid = lightView.TransformPoint(center);
    Mat4 lightProj = Mat4::OrthoLH(mid.x - side, mid.x + side, mid.y - side, mid.y + side,
                                   std::max(0.01f, lo.z - 0.5f), hi.z + 0.5f);
    Mat4 lightViewProj = lightProj * lightView;
    Mat4 bias = Mat4::TRS({0.5f, 0.5f, 0.5f}, Quat::Identity(), {0.5f, 0.5f, 0.5f});
    shadowMatrix_ = bias * lightViewProj;
    shadowWorldPerUv_ = side * 2;
    shadowDepthRange_ = (hi.z + 0.5f) - std::max(0.01f, lo.z - 0.5f);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(shadowProgram_);
    SetMat4(shadowProgram_, "uLightViewProj", lightViewProj);
    // The light's view is left-handed like the camera's: front faces turn clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    for (const Picture::MeshBatch& b : p.opaque) {
        // Half the triangles of a closed model, and the same depth: the nearest is a front face.
        if (b.mesh->data->closed)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        DrawMeshes(*b.mesh, b.instances, MeshPass::Shadow, p.stats);
    }
    // The unseen casters go through their model's instance buffer too, which then takes back
    // the seen instances that the later passes draw.
    for (const Picture::MeshBatch& b : p.shadowOnly) {
        if (b.mesh->data->closed)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        UploadInstances(*b.mesh, b.instances);
        DrawMeshes(*b.mesh, b.instances, MeshPass::Shadow, p.stats);
        for (const Picture::MeshBatch& seen : p.opaque)
            if (seen.mesh == b.mesh) UploadInstances(*seen.mesh, seen.instances);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    p.shadowReady = true;
}

}  // namespace tessera::gl
