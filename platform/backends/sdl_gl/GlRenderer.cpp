// Index: set-up · meshes and materials · collect · shadow · meshes · blended pass · canvas · Draw
#include "platform/backends/sdl_gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"

namespace tessera::gl {

namespace {

// The look of the lit world. Colours are linear; the key light is warm and comes from the
// viewer's upper left, so the board reads the same from every side the player turns it to.
constexpr Vec3 kLightInView{-0.64f, 0.62f, -0.40f};
constexpr Vec3 kLightColor{1.38f, 1.22f, 1.00f};
constexpr Vec3 kSkyColor{0.40f, 0.45f, 0.56f};
constexpr Vec3 kGroundColor{0.22f, 0.19f, 0.17f};
constexpr GLsizei kBoxIndices = 36;  // an occluder box: two triangles a side
// The picture coordinates of a quad: pictures are stored top row first.
constexpr float kFlipV[4] = {0, 1, 1, -1};
// A slot without a material draws in this plain ivory rather than in black.
constexpr Color kFallbackTint{0.93f, 0.90f, 0.84f, 1};

GLint U(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

void SetVec3(GLuint program, const char* name, Vec3 v) {
    glUniform3f(U(program, name), v.x, v.y, v.z);
}

void SetMat4(GLuint program, const char* name, const Mat4& m) {
    glUniformMatrix4fv(U(program, name), 1, GL_FALSE, m.m);
}

Mat4 Translation(Vec3 t) {
    return Mat4::TRS(t, Quat::Identity(), Vec3::One());
}
Mat4 Scaling(Vec3 s) {
    return Mat4::TRS({}, Quat::Identity(), s);
}

Color Premultiply(Color c) {
    float a = std::clamp(c.a, 0.0f, 1.0f);
    return {c.r * a, c.g * a, c.b * a, a};
}

float MaxColumnScale(const Mat4& m) {
    float best = 0;
    for (int c = 0; c < 3; ++c)
        best = std::max(best, std::sqrt(m.At(0, c) * m.At(0, c) + m.At(1, c) * m.At(1, c) +
                                        m.At(2, c) * m.At(2, c)));
    return best;
}

// The six planes of a view-projection (ax + by + cz + d ≥ 0 inside), for sphere culling.
struct Frustum {
    float plane[6][4];
    explicit Frustum(const Mat4& vp) {
        for (int i = 0; i < 6; ++i) {
            int row = i / 2;
            float sign = (i % 2) ? -1.0f : 1.0f;
            float len = 0;
            for (int c = 0; c < 4; ++c) {
                plane[i][c] = vp.At(3, c) + sign * vp.At(row, c);
                if (c < 3) len += plane[i][c] * plane[i][c];
            }
            len = std::sqrt(len);
            if (len > 0)
                for (float& v : plane[i]) v /= len;
        }
    }
    bool Sees(Vec3 c, float r) const {
        for (const auto& p : plane)
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
        return true;
    }
};

}  // namespace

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
    if (!raster_.Init()) Log::Error("Renderer: texts stay blank");
    texts_ = std::make_unique<TextCache>(raster_);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Meshes and materials
// ---------------------------------------------------------------------------------------------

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

// ---------------------------------------------------------------------------------------------
// Collect: one walk over the scene's objects sorts every visible renderer into its pass.
// ---------------------------------------------------------------------------------------------

void GlRenderer::Collect(Engine& engine, const Mat4& viewProj, Vec3 cameraPos, Vec3 cameraForward) {
    for (MeshBatch& b : opaque_) b.instances.clear();
    blended_.clear();
    canvases_.clear();
    anyBounds_ = false;
    meshBehindEye_ = false;
    meshNdcMin_ = {1e30f, 1e30f};
    meshNdcMax_ = {-1e30f, -1e30f};
    const Frustum frustum(viewProj);
    auto depthOf = [&](Vec3 p) { return Dot(p - cameraPos, cameraForward); };

    for (GameObject* obj : engine.Objects()) {
        if (!obj->activeInHierarchy()) continue;
        if (auto* c = obj->GetComponent<Canvas>(); c && c->enabled) {
            canvases_.push_back(obj);
            continue;
        }
        if (auto* mr = obj->GetComponent<MeshRenderer>();
            mr && mr->enabled && mr->model && mr->model->mesh) {
            const MeshData& data = *mr->model->mesh;
            Mat4 m = obj->LocalToWorld();
            Vec3 localCenter = (data.boundsMin + data.boundsMax) * 0.5f;
            float radius = (data.boundsMax - data.boundsMin).Length() * 0.5f * MaxColumnScale(m);
            Vec3 center = m.TransformPoint(localCenter);
            if (radius <= 0 || !frustum.Sees(center, radius)) continue;
            MeshInstance inst{};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c) inst.row[r][c] = m.At(r, c);
            auto mat = [&](size_t s) {
                return s < mr->sharedMaterials.size() ? mr->sharedMaterials[s].get() : nullptr;
            };
            FillMaterial(mat(0), mr->color, inst.tint0, inst.emission0, inst.layers[0]);
            FillMaterial(mat(1), mr->color, inst.tint1, inst.emission1, inst.layers[1]);
            inst.depth = depthOf(center);
            GpuMesh* gpu = MeshFor(mr->model->mesh);
            // The model's box holds its outline on the screen too, as long as all of it lies in
            // front of the eye.
            for (int i = 0; i < 8; ++i) {
                Vec3 corner = m.TransformPoint({(i & 1) ? data.boundsMax.x : data.boundsMin.x,
                                                (i & 2) ? data.boundsMax.y : data.boundsMin.y,
                                                (i & 4) ? data.boundsMax.z : data.boundsMin.z});
                float w = 0;
                Vec3 clip = viewProj.TransformPointW(corner, w);
                if (w <= 1e-4f) {
                    meshBehindEye_ = true;
                    continue;
                }
                meshNdcMin_ = {std::min(meshNdcMin_.x, clip.x / w),
                               std::min(meshNdcMin_.y, clip.y / w)};
                meshNdcMax_ = {std::max(meshNdcMax_.x, clip.x / w),
                               std::max(meshNdcMax_.y, clip.y / w)};
            }
            Vec3 ext{radius, radius, radius};
            if (!anyBounds_) {
                boundsMin_ = center - ext, boundsMax_ = center + ext, anyBounds_ = true;
            } else {
                boundsMin_ = {std::min(boundsMin_.x, center.x - radius),
                              std::min(boundsMin_.y, center.y - radius),
                              std::min(boundsMin_.z, center.z - radius)};
                boundsMax_ = {std::max(boundsMax_.x, center.x + radius),
                              std::max(boundsMax_.y, center.y + radius),
                              std::max(boundsMax_.z, center.z + radius)};
            }
            if (mr->color.a < 0.999f) {
                BlendedItem item{
                    BlendedItem::Kind::Mesh, mr->sortingOrder, depthOf(center), obj, inst, gpu};
                blended_.push_back(item);
                continue;
            }
            auto [it, fresh] = batchOf_.try_emplace(gpu, opaque_.size());
            if (fresh) opaque_.push_back({gpu, {}});
            opaque_[it->second].instances.push_back(inst);
            continue;
        }
        if (auto* sr = obj->GetComponent<SpriteRenderer>(); sr && sr->enabled && sr->sprite) {
            blended_.push_back({BlendedItem::Kind::Sprite,
                                sr->sortingOrder,
                                depthOf(obj->Position()),
                                obj,
                                {},
                                nullptr});
            continue;
        }
        if (auto* tm = obj->GetComponent<TextMesh>(); tm && tm->enabled && !tm->text.empty()) {
            blended_.push_back({BlendedItem::Kind::Text,
                                tm->sortingOrder,
                                depthOf(obj->Position()),
                                obj,
                                {},
                                nullptr});
            continue;
        }
        if (auto* ps = obj->GetComponent<ParticleSystem>(); ps && ps->enabled && ps->effect) {
            blended_.push_back({BlendedItem::Kind::Particles,
                                ps->sortingOrder,
                                depthOf(obj->Position()),
                                obj,
                                {},
                                nullptr});
            continue;
        }
    }
    // Near cubes first: the depth test then rejects most hidden fragments before shading.
    for (MeshBatch& b : opaque_)
        std::sort(b.instances.begin(), b.instances.end(),
                  [](const MeshInstance& a, const MeshInstance& c) { return a.depth < c.depth; });
    // Lower sorting orders first; within one order the farther first, so blending composes.
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const BlendedItem& a, const BlendedItem& b) {
                         if (a.order != b.order) return a.order < b.order;
                         return a.depth > b.depth;
                     });
}

// ---------------------------------------------------------------------------------------------
// Shadow: an orthographic depth map from the key light, fitted around the visible meshes.
// ---------------------------------------------------------------------------------------------

void GlRenderer::ShadowPass(const Mat4& cameraView, Quat cameraRotation) {
    (void)cameraView;
    lightDir_ = (cameraRotation * kLightInView.Normalized()).Normalized();
    shadowReady_ = false;
    if (!settings.shadows || !anyBounds_) return;
    // The shadow map is only redrawn when a mesh moved or the camera turned by a step: a
    // board at rest under a still or slowly turning camera reuses it (a software renderer
    // spends half a frame on it). The step is small enough that the shadow does not jump.
    constexpr float kStepDegrees = 2;
    constexpr int kSteps = 180;  // per turn
    // Steps are counted modulo a turn, so 359.9999° and 0° are the same step.
    Vec3 e = cameraRotation.EulerAngles();
    auto step = [&](float a) {
        int n = static_cast<int>(std::lround(a / kStepDegrees)) % kSteps;
        return n < 0 ? n + kSteps : n;
    };
    const int sx = step(e.x), sy = step(e.y), sz = step(e.z);
    const Quat stepped =
        Quat::Euler(static_cast<float>(sx) * kStepDegrees, static_cast<float>(sy) * kStepDegrees,
                    static_cast<float>(sz) * kStepDegrees);
    Vec3 shadowLight = (stepped * kLightInView.Normalized()).Normalized();
    std::uint64_t key = 1469598103934665603ull;
    for (int v : {sx, sy, sz}) key = (key ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
    // Instances are sorted by distance from the camera, so their hashes are added up: the
    // order must not count, only the poses.
    std::uint64_t poses = 0;
    for (const MeshBatch& b : opaque_)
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
        shadowReady_ = true;
        return;
    }
    shadowKey_ = key;
    const Vec3 shadeLight = lightDir_;
    lightDir_ = shadowLight;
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
    // The light looks along −lightDir from beyond the bounds; its box holds all eight corners.
    Vec3 center = (boundsMin_ + boundsMax_) * 0.5f;
    float radius = (boundsMax_ - boundsMin_).Length() * 0.5f;
    Quat lightRot = LookRotation(-lightDir_, stepped * Vec3::Up());
    Mat4 lightView = Mat4::TRS(center + lightDir_ * (radius + 1), lightRot, Vec3::One()).Inverse();
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        Vec3 c{(i & 1) ? boundsMax_.x : boundsMin_.x, (i & 2) ? boundsMax_.y : boundsMin_.y,
               (i & 4) ? boundsMax_.z : boundsMin_.z};
        Vec3 p = lightView.TransformPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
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
    for (MeshBatch& b : opaque_) {
        if (b.instances.empty()) continue;
        // Half the triangles of a closed model, and the same depth: the nearest is a front face.
        if (b.mesh->data->closed)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        DrawMeshes(*b.mesh, b.instances, MeshPass::Shadow);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    lightDir_ = shadeLight;
    shadowReady_ = true;
}

// ---------------------------------------------------------------------------------------------
// Meshes: one instanced draw per model, or one draw per instance for comparison.
// ---------------------------------------------------------------------------------------------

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
                            MeshPass pass) {
    const bool occluder = pass == MeshPass::Occluder, shade = pass == MeshPass::Shade;
    const GLsizei count = occluder ? kBoxIndices : mesh.indexCount;
    glBindVertexArray(occluder ? mesh.occluderVao : mesh.vao);
    if (settings.instancing) {
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances.size()));
        ++stats.drawCalls;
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
            ++stats.drawCalls;
        }
        for (GLuint l : locs) glEnableVertexAttribArray(l);
    }
    if (shade) stats.meshInstances += static_cast<int>(instances.size());
}

void GlRenderer::MeshUniforms(const Mat4& viewProj, Vec3 cameraPos, bool blended) {
    GLuint p = meshProgram_;
    glUseProgram(p);
    SetMat4(p, "uViewProj", viewProj);
    SetMat4(p, "uShadowMatrix", shadowMatrix_);
    glUniform1f(U(p, "uShadowNormalOffset"), 0.015f);
    SetVec3(p, "uLightDir", lightDir_);
    SetVec3(p, "uLightColor", kLightColor);
    SetVec3(p, "uSkyColor", kSkyColor);
    SetVec3(p, "uGroundColor", kGroundColor);
    SetVec3(p, "uCameraPos", cameraPos);
    glUniform1f(U(p, "uShadowOn"), shadowReady_ ? 1.0f : 0.0f);
    // The contact term looks 0.34 units around a point, under half a cube.
    glUniform3f(U(p, "uContact"), 0.34f / shadowWorldPerUv_,
                0.12f / std::max(shadowDepthRange_, 0.1f),
                0.34f / std::max(shadowDepthRange_, 0.1f));
    glUniform1f(U(p, "uPremultiply"), blended ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowReady_ ? shadowMap_ : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures_.MaterialArray());
}

// ---------------------------------------------------------------------------------------------
// Blended pass: sprites, 3D texts, particles and see-through meshes in sorted order.
// ---------------------------------------------------------------------------------------------

void GlRenderer::DrawQuad(const Mat4& mvp, const Texture& texture, Color premultiplied,
                          const float uvRect[4]) {
    glUseProgram(quadProgram_);
    SetMat4(quadProgram_, "uMvp", mvp);
    glUniform4fv(U(quadProgram_, "uUvRect"), 1, uvRect);
    glUniform4f(U(quadProgram_, "uColor"), premultiplied.r, premultiplied.g, premultiplied.b,
                premultiplied.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id ? texture.id : textures_.White().id);
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats.drawCalls;
}

GlRenderer::SpriteQuad GlRenderer::QuadOf(const GameObject& obj, const Mat4& viewProj) {
    auto& sr = *obj.GetComponent<SpriteRenderer>();
    const SpriteResource& s = *sr.sprite;
    SpriteQuad q;
    q.texture = &textures_.Picture(s.texture);
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
    Vec3 size{s.sizePixels.x / ppu, s.sizePixels.y / ppu, 1};
    q.model = obj.LocalToWorld() * Translation({-s.pivot.x * size.x, -s.pivot.y * size.y, 0}) *
              Scaling(size);
    q.mvp = viewProj * q.model;
    q.premultiplied = Premultiply(sr.color);
    q.solid = q.texture->opaque && sr.color.a >= 1;
    return q;
}

void GlRenderer::Backdrops(const Mat4& viewProj, Vec3 cameraPos, Vec3 cameraForward,
                           bool& coversScreen) {
    coversScreen = false;
    auto depthOf = [&](Vec3 p) { return Dot(p - cameraPos, cameraForward); };
    // The farthest any mesh reaches: a backdrop wholly beyond it is hidden wherever a mesh is
    // drawn whether it comes first or after, and only what comes first can go without the
    // depth test.
    float meshFar = -1e30f;
    if (anyBounds_)
        for (int i = 0; i < 8; ++i)
            meshFar = std::max(meshFar, depthOf({(i & 1) ? boundsMax_.x : boundsMin_.x,
                                                 (i & 2) ? boundsMax_.y : boundsMin_.y,
                                                 (i & 4) ? boundsMax_.z : boundsMin_.z}));
    for (size_t n = 0; n < blended_.size() && blended_[n].kind == BlendedItem::Kind::Sprite; ++n) {
        SpriteQuad q = QuadOf(*blended_[n].object, viewProj);
        if (!q.solid) break;
        Vec2 screen[4];
        bool inFront = true;
        float nearest = 1e30f;
        for (int c = 0; c < 4; ++c) {
            const Vec3 unit{(c == 1 || c == 2) ? 1.0f : 0.0f, c >= 2 ? 1.0f : 0.0f, 0};
            nearest = std::min(nearest, depthOf(q.model.TransformPoint(unit)));
            float w = 0;
            Vec3 clip = q.mvp.TransformPointW(unit, w);
            inFront = inFront && w > 1e-6f;
            if (w > 1e-6f) screen[c] = {clip.x / w, clip.y / w};
        }
        if (nearest <= meshFar) break;
        if (n == 0 && inFront) {
            // The corners run round the quad, so each screen corner must lie on the same side
            // of all four edges.
            coversScreen = true;
            float turn = 0;
            for (int c = 0; c < 4; ++c) {
                Vec2 a = screen[c], b = screen[(c + 1) % 4];
                for (Vec2 p : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
                    float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                    if (turn == 0) turn = side;
                    if (side * turn <= 0) coversScreen = false;
                }
            }
        }
        backdrops_.push_back(q);
    }
}

void GlRenderer::CopyBackdrops(GLuint target, int width, int height) {
    const std::vector<SpriteQuad>& quads = backdrops_;
    // A backdrop that hangs from a still camera comes out of the matrices a few last bits
    // different each frame: that is far below a pixel and must not count as a move.
    auto same = [](const SpriteQuad& a, const DrawnBackdrop& b) {
        if (a.texture->id != b.texture || a.premultiplied != b.premultiplied) return false;
        float scale = 0, change = 0;
        for (int i = 0; i < 16; ++i) {
            scale = std::max(scale, std::abs(a.mvp.m[i]));
            change = std::max(change, std::abs(a.mvp.m[i] - b.mvp.m[i]));
        }
        return change <= scale * 1e-5f;
    };
    bool redraw = backdropWidth_ != width || backdropHeight_ != height ||
                  quads.size() != backdropsDrawn_.size();
    for (size_t i = 0; !redraw && i < quads.size(); ++i)
        redraw = !same(quads[i], backdropsDrawn_[i]);
    if (backdropWidth_ != width || backdropHeight_ != height) {
        if (!backdropFbo_) glGenFramebuffers(1, &backdropFbo_);
        if (backdropColor_) glDeleteRenderbuffers(1, &backdropColor_);
        glGenRenderbuffers(1, &backdropColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, backdropColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, backdropFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  backdropColor_);
        backdropWidth_ = width, backdropHeight_ = height;
    }
    if (redraw) {
        backdropsDrawn_.clear();
        for (const SpriteQuad& q : quads)
            backdropsDrawn_.push_back({q.texture->id, q.mvp, q.premultiplied});
        glBindFramebuffer(GL_FRAMEBUFFER, backdropFbo_);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        for (const SpriteQuad& q : quads) DrawQuad(q.mvp, *q.texture, q.premultiplied, kFlipV);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backdropFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ++stats.drawCalls;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void GlRenderer::DrawBlended(const Mat4& view, const Mat4& proj, const Mat4& viewProj,
                             Vec3 cameraPos, float dt, size_t first) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    quads_.clear();
    auto flushParticles = [&] {
        if (quads_.empty()) return;
        stats.particles += static_cast<int>(quads_.size());
        glUseProgram(particleProgram_);
        SetMat4(particleProgram_, "uView", view);
        SetMat4(particleProgram_, "uProj", proj);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures_.ParticleSheet().id);
        glBindVertexArray(particleVao_);
        glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
        if (quads_.size() > particleCapacity_) {
            particleCapacity_ = std::max(quads_.size(), particleCapacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(particleCapacity_ * sizeof(ParticleQuad)), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(quads_.size() * sizeof(ParticleQuad)),
                        quads_.data());
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads_.size()));
        ++stats.drawCalls;
        quads_.clear();
    };
    for (auto it = blended_.begin() + static_cast<std::ptrdiff_t>(first); it != blended_.end();
         ++it) {
        const BlendedItem& item = *it;
        const auto next = it + 1;
        GameObject& obj = *item.object;
        switch (item.kind) {
            case BlendedItem::Kind::Sprite: {
                SpriteQuad q = QuadOf(obj, viewProj);
                // A backdrop covers the screen: blending it would read every pixel back for
                // nothing.
                if (q.solid) glDisable(GL_BLEND);
                DrawQuad(q.mvp, *q.texture, q.premultiplied, kFlipV);
                if (q.solid) glEnable(GL_BLEND);
                break;
            }
            case BlendedItem::Kind::Text: {
                auto& tm = *obj.GetComponent<TextMesh>();
                TextAlign align = TextAlign::Center;
                if (tm.anchor == TextMesh::Anchor::UpperLeft ||
                    tm.anchor == TextMesh::Anchor::MiddleLeft)
                    align = TextAlign::Left;
                const Texture& tex =
                    texts_->Get(tm.text, std::clamp(tm.fontSize, 4, 256), tm.bold, align);
                if (!tex.id) break;
                float k = tm.characterSize * 0.1f;
                float w = static_cast<float>(tex.width) * k, h = static_cast<float>(tex.height) * k;
                float x = 0, y = 0;
                switch (tm.anchor) {
                    case TextMesh::Anchor::UpperLeft:
                        x = 0, y = -h;
                        break;
                    case TextMesh::Anchor::UpperCenter:
                        x = -w / 2, y = -h;
                        break;
                    case TextMesh::Anchor::MiddleLeft:
                        x = 0, y = -h / 2;
                        break;
                    case TextMesh::Anchor::MiddleCenter:
                        x = -w / 2, y = -h / 2;
                        break;
                    case TextMesh::Anchor::LowerCenter:
                        x = -w / 2, y = 0;
                        break;
                }
                Mat4 local = Translation({x, y, 0}) * Scaling({w, h, 1});
                DrawQuad(viewProj * obj.LocalToWorld() * local, tex, Premultiply(tm.color), kFlipV);
                break;
            }
            case BlendedItem::Kind::Particles: {
                auto& ps = *obj.GetComponent<ParticleSystem>();
                Mat4 toWorld = obj.LocalToWorld();
                ParticleSimulation& sim = SimulationOf(ps);
                sim.Step(ps, toWorld, dt);
                sim.AppendQuads(ps, toWorld, quads_);
                // Effects next to each other in the order share one draw.
                if (next == blended_.end() || next->kind != BlendedItem::Kind::Particles)
                    flushParticles();
                break;
            }
            case BlendedItem::Kind::Mesh: {
                MeshUniforms(viewProj, cameraPos, true);
                glEnable(GL_CULL_FACE);
                std::vector<MeshInstance> one{item.mesh};
                UploadInstances(*item.gpu, one);
                DrawMeshes(*item.gpu, one, MeshPass::Shade);
                glDisable(GL_CULL_FACE);
                break;
            }
        }
    }
    glDepthMask(GL_TRUE);
}

// ---------------------------------------------------------------------------------------------
// Canvas: screen pixels, origin bottom left, laid out by UI::ComputeRect.
// ---------------------------------------------------------------------------------------------

void GlRenderer::DrawCanvasNode(const GameObject& obj, Vec2 screen, const Mat4& ortho) {
    if (!obj.activeSelf()) return;
    if (obj.GetComponent<UIRect>()) {
        ScreenRect r = UI::ComputeRect(obj, screen);
        if (auto* img = obj.GetComponent<UIImage>(); img && img->enabled) {
            const Texture& tex =
                img->sprite ? textures_.Picture(img->sprite->texture) : textures_.White();
            ScreenRect d = r;
            if (img->preserveAspect && img->sprite && img->sprite->sizePixels.y > 0 && r.h > 0) {
                float aspect = img->sprite->sizePixels.x / img->sprite->sizePixels.y;
                if (r.w / r.h > aspect) {
                    d.w = r.h * aspect;
                    d.x = r.x + (r.w - d.w) * 0.5f;
                } else {
                    d.h = r.w / aspect;
                    d.y = r.y + (r.h - d.h) * 0.5f;
                }
            }
            DrawQuad(ortho * Translation({d.x, d.y, 0}) * Scaling({d.w, d.h, 1}), tex,
                     Premultiply(img->color), kFlipV);
        }
        if (auto* txt = obj.GetComponent<UIText>(); txt && txt->enabled && !txt->text.empty()) {
            float k = UI::ScaleFactor(screen);
            int px = std::clamp(
                static_cast<int>(std::lround(static_cast<float>(txt->fontSize) * k)), 4, 512);
            TextAlign align = txt->align == UIText::Align::Left    ? TextAlign::Left
                              : txt->align == UIText::Align::Right ? TextAlign::Right
                                                                   : TextAlign::Center;
            const Texture& tex = texts_->Get(txt->text, px, txt->bold, align);
            if (tex.id) {
                float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
                float x = align == TextAlign::Left    ? r.x
                          : align == TextAlign::Right ? r.x + r.w - w
                                                      : r.x + (r.w - w) * 0.5f;
                float y = r.y + (r.h - h) * 0.5f;
                // Whole pixels keep small text crisp.
                x = std::round(x), y = std::round(y);
                DrawQuad(ortho * Translation({x, y, 0}) * Scaling({w, h, 1}), tex,
                         Premultiply(txt->color), kFlipV);
            }
        }
    }
    for (const GameObject* child : obj.children()) DrawCanvasNode(*child, screen, ortho);
}

void GlRenderer::DrawCanvases(Engine& engine, int width, int height) {
    (void)engine;
    if (canvases_.empty()) return;
    std::stable_sort(canvases_.begin(), canvases_.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    Mat4 ortho = Mat4::OrthoLH(0, screen.x, 0, screen.y, -1, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (GameObject* c : canvases_) DrawCanvasNode(*c, screen, ortho);
}

// ---------------------------------------------------------------------------------------------
// Draw: the order of the passes is what makes blending and the shadow work; see the header.
// ---------------------------------------------------------------------------------------------

void GlRenderer::Draw(Engine& engine, GLuint target, int width, int height) {
    stats = {};
    Camera* camera = engine.MainCamera();
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    Mat4 view, proj, viewProj;
    Vec3 cameraPos;
    Quat cameraRot;
    Color background{0.08f, 0.08f, 0.1f, 1};
    if (camera) {
        view = camera->ViewMatrix();
        proj = camera->ProjectionMatrix(aspect);
        viewProj = proj * view;
        cameraPos = camera->gameObject().Position();
        cameraRot = camera->gameObject().Rotation();
        background = camera->backgroundColor;
    }
    // With no camera only the canvas shows: nothing in the world can be placed on the screen.
    Collect(engine, camera ? viewProj : Mat4::Identity(), cameraPos, cameraRot * Vec3::Forward());
    if (!camera) {
        for (MeshBatch& b : opaque_) b.instances.clear();
        blended_.clear();
    }

    if (anyBounds_ && camera) {
        PixelRect& r = stats.meshes;
        if (meshBehindEye_) {
            r = {0, 0, width, height};
        } else {
            // A pixel of slack each way, and one more for the smoothing's neighbours.
            auto px = [](float ndc, int size) {
                return (ndc * 0.5f + 0.5f) * static_cast<float>(size);
            };
            const int x0 = std::max(0, static_cast<int>(std::floor(px(meshNdcMin_.x, width))) - 2);
            const int y0 = std::max(0, static_cast<int>(std::floor(px(meshNdcMin_.y, height))) - 2);
            const int x1 =
                std::min(width, static_cast<int>(std::ceil(px(meshNdcMax_.x, width))) + 2);
            const int y1 =
                std::min(height, static_cast<int>(std::ceil(px(meshNdcMax_.y, height))) + 2);
            if (x1 > x0 && y1 > y0) r = {x0, y0, x1 - x0, y1 - y0};
        }
    }

    // Each batch's instances go up once: the shadow, depth and shading passes all draw them.
    for (MeshBatch& b : opaque_)
        if (!b.instances.empty()) UploadInstances(*b.mesh, b.instances);
    ShadowPass(view, cameraRot);

    // Backdrops behind every mesh go first, with no depth test: a rasteriser on the CPU copies
    // a plain picture far faster that way, and one that fills the screen saves the colour clear.
    bool coversScreen = false;
    backdrops_.clear();
    if (camera && settings.backdropsFirst)
        Backdrops(viewProj, cameraPos, cameraRot * Vec3::Forward(), coversScreen);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // Backdrops that fill the screen usually stay as they are from one picture to the next while
    // the board turns in front of them: they are copied in, a plain copy of memory on a CPU
    // rasteriser where drawing them samples a picture for every pixel.
    const bool copied = coversScreen && settings.backdropCopy;
    if (copied) CopyBackdrops(target, width, height);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(coversScreen ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        if (!backdrops_.empty() && !copied) {
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            for (const SpriteQuad& q : backdrops_)
                DrawQuad(q.mvp, *q.texture, q.premultiplied, kFlipV);
            glDepthMask(GL_TRUE);
        }
        // Opaque meshes write depth so everything blended afterwards sorts against them.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The world frame is left-handed and meshes wind outward by the right-hand rule, so
        // front faces turn clockwise on the screen.
        glFrontFace(GL_CW);
        if (settings.occluders) {
            // Cubes of one model are drawn nearest first, but the models follow one another,
            // so without this a far cube of one model is shaded before the near cube of
            // another covers it. Inner boxes are a tenth of the triangles.
            glUseProgram(shadowProgram_);
            SetMat4(shadowProgram_, "uLightViewProj", viewProj);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            for (MeshBatch& b : opaque_)
                if (!b.instances.empty() && b.mesh->occluderVao)
                    DrawMeshes(*b.mesh, b.instances, MeshPass::Occluder);
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            if (settings.flushMidway) glFlush();
        }
        MeshUniforms(viewProj, cameraPos, false);
        size_t triangles = 0, drawn = 0;
        for (const MeshBatch& b : opaque_)
            triangles += b.instances.size() * static_cast<size_t>(b.mesh->indexCount);
        bool flushed = !settings.flushMidway;
        for (MeshBatch& b : opaque_) {
            if (b.instances.empty()) continue;
            DrawMeshes(*b.mesh, b.instances, MeshPass::Shade);
            drawn += b.instances.size() * static_cast<size_t>(b.mesh->indexCount);
            if (!flushed && drawn * 2 >= triangles) {
                glFlush();
                flushed = true;
            }
        }
        DrawBlended(view, proj, viewProj, cameraPos, engine.time.deltaTime, backdrops_.size());
    }
    DrawCanvases(engine, width, height);
    glBindVertexArray(0);
    glUseProgram(0);
    texts_->EndFrame();
}

}  // namespace tessera::gl
