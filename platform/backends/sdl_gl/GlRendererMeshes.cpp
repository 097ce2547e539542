// Meshes: the models on the GPU and their materials, and the draws that every mesh pass shares.
// MeshFor and FillMaterial run in the collect step: they make a model's buffers on first sight
// and turn a material into instance values (and its picture into a layer of the material
// array).
// UploadBatches (pass 3) reads the picture's opaque batches and writes each model's instance
// buffer, which the shadow, depth and opaque passes then draw from.
// DrawMeshes draws a batch for one of those passes, adding to the picture's `stats`;
// MeshUniforms sets the shading program from the picture's view, key light and shadow.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/backends/sdl_gl/GlRendererLocal.h"

namespace tessera::gl {

using namespace render;

namespace {
// A slot without a material draws in this plain ivory rather than in black.
constexpr Color kFallbackTint{0.93f, 0.90f, 0.84f, 1};
}  // namespace

GlRenderer::GpuMesh* GlRenderer::MeshFor(const std::shared_ptr<const MeshData>& data) {
    auto it = meshes_.find(data.get());
    if (it != meshes_.end()) return it->second.get();
    // Each slot gets its own copy of the vertices it uses, marked with the slot number, so one
    // draw covers both slots and the shader picks the slot's material per vertex.
    std::vector<float> verts;
    std::vector<unsigned> indices;
    for (size_t slot = 0; slot < data->slots.size(); ++slot) {
        std::unordered_map<unsigned, unsigned> remap;
        for (unsigned src : data->slots[slot]) {
            if (src >= data->vertices.size()) continue;
            auto [pos, fresh] = remap.try_emplace(src, static_cast<unsigned>(verts.size() / 9));
            if (fresh) {
                const MeshVertex& v = data->vertices[src];
                verts.insert(verts.end(), {v.position.x, v.position.y, v.position.z, v.normal.x,
                                           v.normal.y, v.normal.z, v.uv.x, v.uv.y,
                                           static_cast<float>(std::min<size_t>(slot, 1))});
            }
            indices.push_back(pos->second);
        }
    }
    auto m = std::make_unique<GpuMesh>();
    m->data = data;
    m->indexCount = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &m->vao);
    glBindVertexArray(m->vao);
    glGenBuffers(1, &m->vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)),
                 verts.data(), GL_STATIC_DRAW);
    const GLsizei vstride = 9 * sizeof(float);
    glEnableVertexAttribArray(loc::kPosition);
    glVertexAttribPointer(loc::kPosition, 3, GL_FLOAT, GL_FALSE, vstride, nullptr);
    glEnableVertexAttribArray(loc::kNormal);
    glVertexAttribPointer(loc::kNormal, 3, GL_FLOAT, GL_FALSE, vstride,
                          reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(loc::kUv);
    glVertexAttribPointer(loc::kUv, 2, GL_FLOAT, GL_FALSE, vstride,
                          reinterpret_cast<const void*>(24));
    glEnableVertexAttribArray(loc::kSlot);
    glVertexAttribPointer(loc::kSlot, 1, GL_FLOAT, GL_FALSE, vstride,
                          reinterpret_cast<const void*>(32));
    glGenBuffers(1, &m->ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m->instances);
    glBindBuffer(GL_ARRAY_BUFFER, m->instances);
    const auto istride = static_cast<GLsizei>(sizeof(MeshInstance));
    const struct {
        GLuint loc;
        GLint size;
        size_t offset;
    } iattrs[] = {{loc::kRow0, 4, offsetof(MeshInstance, row)},
                  {loc::kRow1, 4, offsetof(MeshInstance, row) + 16},
                  {loc::kRow2, 4, offsetof(MeshInstance, row) + 32},
                  {loc::kTint0, 4, offsetof(MeshInstance, tint0)},
                  {loc::kEmission0, 4, offsetof(MeshInstance, emission0)},
                  {loc::kTint1, 4, offsetof(MeshInstance, tint1)},
                  {loc::kEmission1, 4, offsetof(MeshInstance, emission1)},
                  {loc::kLayers, 2, offsetof(MeshInstance, layers)}};
    for (const auto& a : iattrs) {
        glEnableVertexAttribArray(a.loc);
        glVertexAttribPointer(a.loc, a.size, GL_FLOAT, GL_FALSE, istride,
                              reinterpret_cast<const void*>(a.offset));
        glVertexAttribDivisor(a.loc, 1);
    }
    if (data->hasOccluder) {
        // The inner box: its own corners, the same instance stream (only the rows are read).
        const Vec3 lo = data->occluderMin, hi = data->occluderMax;
        float corners[24];
        for (int i = 0; i < 8; ++i) {
            corners[i * 3] = (i & 1) ? hi.x : lo.x;
            corners[i * 3 + 1] = (i & 2) ? hi.y : lo.y;
            corners[i * 3 + 2] = (i & 4) ? hi.z : lo.z;
        }
        // Two triangles a side, wound as the meshes are: clockwise seen from outside.
        static constexpr unsigned kBox[kBoxIndices] = {0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5,
                                                       0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3,
                                                       0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6};
        glGenVertexArrays(1, &m->occluderVao);
        glBindVertexArray(m->occluderVao);
        glGenBuffers(1, &m->occluderVbo);
        glBindBuffer(GL_ARRAY_BUFFER, m->occluderVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(loc::kPosition);
        glVertexAttribPointer(loc::kPosition, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
        glGenBuffers(1, &m->occluderIbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->occluderIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof kBox, kBox, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, m->instances);
        for (const auto& a : iattrs)
            if (a.loc == loc::kRow0 || a.loc == loc::kRow1 || a.loc == loc::kRow2) {
                glEnableVertexAttribArray(a.loc);
                glVertexAttribPointer(a.loc, a.size, GL_FLOAT, GL_FALSE, istride,
                                      reinterpret_cast<const void*>(a.offset));
                glVertexAttribDivisor(a.loc, 1);
            }
    }
    glBindVertexArray(0);
    GpuMesh* raw = m.get();
    meshes_[data.get()] = std::move(m);
    return raw;
}

void GlRenderer::FillMaterial(const MaterialResource* m, Color color, float tint[4],
                              float emission[4], float& layer) {
    // Tints multiply in display space, as the art defines its looks; the shader lights in
    // linear space, so the product is converted here once per instance, not per vertex.
    Color t = m ? m->tint : kFallbackTint;
    Color e = m ? m->emission : Color{0, 0, 0, 0};
    auto linear = [](float display) { return std::pow(std::max(display, 0.0f), 2.2f); };
    tint[0] = linear(t.r * color.r), tint[1] = linear(t.g * color.g);
    tint[2] = linear(t.b * color.b), tint[3] = t.a * color.a;
    emission[0] = e.r, emission[1] = e.g, emission[2] = e.b, emission[3] = e.a;
    layer = (m && !m->texture.empty()) ? static_cast<float>(textures_.MaterialLayer(m->texture))
                                       : -1.0f;
}

void GlRenderer::UploadBatches(const Picture& picture) {
    for (const Picture::MeshBatch& b : picture.opaque) UploadInstances(*b.mesh, b.instances);
}

void GlRenderer::UploadInstances(GpuMesh& mesh, const std::vector<MeshInstance>& instances) {
    if (!settings.instancing) return;
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    if (instances.size() > mesh.instanceCapacity) {
        mesh.instanceCapacity = std::max(instances.size(), mesh.instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.instanceCapacity * sizeof(MeshInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                    instances.data());
}

void GlRenderer::DrawMeshes(GpuMesh& mesh, const std::vector<MeshInstance>& instances,
                            MeshPass pass, RenderStats& counts) {
    const bool occluder = pass == MeshPass::Occluder, shade = pass == MeshPass::Shade;
    const GLsizei count = occluder ? kBoxIndices : mesh.indexCount;
    glBindVertexArray(occluder ? mesh.occluderVao : mesh.vao);
    if (settings.instancing) {
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances.size()));
        ++counts.drawCalls;
    } else {
        // Constant attributes stand in for the instance stream, one draw each.
        const GLuint locs[] = {loc::kRow0,      loc::kRow1,  loc::kRow2,      loc::kTint0,
                               loc::kEmission0, loc::kTint1, loc::kEmission1, loc::kLayers};
        for (GLuint l : locs) glDisableVertexAttribArray(l);
        for (const MeshInstance& i : instances) {
            glVertexAttrib4fv(loc::kRow0, i.row[0]);
            glVertexAttrib4fv(loc::kRow1, i.row[1]);
            glVertexAttrib4fv(loc::kRow2, i.row[2]);
            if (shade) {
                glVertexAttrib4fv(loc::kTint0, i.tint0);
                glVertexAttrib4fv(loc::kEmission0, i.emission0);
                glVertexAttrib4fv(loc::kTint1, i.tint1);
                glVertexAttrib4fv(loc::kEmission1, i.emission1);
                glVertexAttrib2f(loc::kLayers, i.layers[0], i.layers[1]);
            }
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
            ++counts.drawCalls;
        }
        for (GLuint l : locs) glEnableVertexAttribArray(l);
    }
    if (shade) counts.meshInstances += static_cast<int>(instances.size());
}

void GlRenderer::MeshUniforms(const Picture& picture, bool blended) {
    GLuint p = meshProgram_;
    glUseProgram(p);
    SetMat4(p, "uViewProj", picture.viewProj);
    SetMat4(p, "uShadowMatrix", shadowMatrix_);
    // A texel of the map in the world: the shading point moves off its surface by one along its
    // normal, and the kernel's bias is counted in the depth a texel spans.
    const float texelWorld = shadowWorldPerUv_ / static_cast<float>(std::max(shadowSize_, 1));
    const float texelDepth = texelWorld / std::max(shadowDepthRange_, 0.1f);
    glUniform1f(U(p, "uShadowNormalOffset"), texelWorld);
    SetVec3(p, "uLightDir", picture.lightDir);
    SetVec3(p, "uLightColor", kLightColor);
    SetVec3(p, "uSkyColor", kSkyColor);
    SetVec3(p, "uGroundColor", kGroundColor);
    SetVec3(p, "uCameraPos", picture.cameraPos);
    glUniform1f(U(p, "uShadowOn"), picture.shadowReady ? 1.0f : 0.0f);
    glUniform3f(U(p, "uShadowKernel"), 1.0f / static_cast<float>(std::max(shadowSize_, 1)),
                texelDepth * 0.5f, texelDepth * 1.25f);
    glUniform1f(U(p, "uPremultiply"), blended ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, picture.shadowReady ? shadowMap_ : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures_.MaterialArray());
}

}  // namespace tessera::gl
