// Collect (pass 1): one walk over the scene's objects builds the picture.
// Reads: the engine's main camera and active objects; the renderer's models on the GPU (made
// here on first sight, see MeshFor) and material layers (the array made here, as large as the
// first picture with textured meshes needs).
// Writes: a new Picture, with its target, view, opaque batches, blended items, canvases,
// the bounds of the meshes and `stats.meshes`, the pixels they may cover.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/backends/sdl_gl/GlRendererLocal.h"

namespace tessera::gl {

namespace {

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

// The outline of the meshes on the screen, from −1 to 1, grown corner by corner.
struct ScreenOutline {
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    bool behindEye = false;  // some mesh reaches behind the camera: any pixel may be one

    void Add(const Mat4& viewProj, Vec3 corner) {
        float w = 0;
        Vec3 clip = viewProj.TransformPointW(corner, w);
        if (w <= 1e-4f) {
            behindEye = true;
            return;
        }
        min = {std::min(min.x, clip.x / w), std::min(min.y, clip.y / w)};
        max = {std::max(max.x, clip.x / w), std::max(max.y, clip.y / w)};
    }

    PixelRect Pixels(int width, int height) const {
        if (behindEye) return {0, 0, width, height};
        // A pixel of slack each way, and one more for the smoothing's neighbours.
        auto px = [](float ndc, int size) {
            return (ndc * 0.5f + 0.5f) * static_cast<float>(size);
        };
        const int x0 = std::max(0, static_cast<int>(std::floor(px(min.x, width))) - 2);
        const int y0 = std::max(0, static_cast<int>(std::floor(px(min.y, height))) - 2);
        const int x1 = std::min(width, static_cast<int>(std::ceil(px(max.x, width))) + 2);
        const int y1 = std::min(height, static_cast<int>(std::ceil(px(max.y, height))) + 2);
        if (x1 > x0 && y1 > y0) return {x0, y0, x1 - x0, y1 - y0};
        return {};
    }
};

// Where a mesh is (its world matrix, the centre and radius of its bounding sphere in the world),
// and whether the camera may see it.
bool InView(const GameObject& obj, const MeshData& data, const Frustum& frustum, Mat4& toWorld,
            Vec3& center, float& radius) {
    toWorld = obj.LocalToWorld();
    radius = (data.boundsMax - data.boundsMin).Length() * 0.5f * MaxColumnScale(toWorld);
    center = toWorld.TransformPoint((data.boundsMin + data.boundsMax) * 0.5f);
    return radius > 0 && frustum.Sees(center, radius);
}

// The distinct material pictures of the meshes the camera may see.
int MaterialPicturesOf(Engine& engine, const Frustum& frustum) {
    std::unordered_set<std::string_view> files;
    Mat4 m;
    Vec3 center;
    float radius = 0;
    for (GameObject* obj : engine.Objects()) {
        if (!obj->activeInHierarchy() || obj->GetComponent<Canvas>()) continue;
        auto* mr = obj->GetComponent<MeshRenderer>();
        if (!mr || !mr->enabled || !mr->model || !mr->model->mesh ||
            !InView(*obj, *mr->model->mesh, frustum, m, center, radius))
            continue;
        for (const auto& material : mr->sharedMaterials)
            if (material && !material->texture.empty()) files.insert(material->texture);
    }
    return static_cast<int>(files.size());
}

}  // namespace

GlRenderer::Picture GlRenderer::Collect(Engine& engine, GLuint target, int width, int height) {
    Picture p;
    p.target = target, p.width = width, p.height = height;
    p.dt = engine.time.deltaTime;
    if (Camera* camera = engine.MainCamera()) {
        const float aspect =
            height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
        p.hasCamera = true;
        p.view = camera->ViewMatrix();
        p.proj = camera->ProjectionMatrix(aspect);
        p.viewProj = p.proj * p.view;
        p.cameraPos = camera->gameObject().Position();
        p.cameraRotation = camera->gameObject().Rotation();
        p.background = camera->backgroundColor;
    }
    p.cameraForward = p.cameraRotation * Vec3::Forward();
    const Frustum frustum(p.viewProj);
    // The first board's faces make the material array just as large as they need: every
    // layer is memory from the start, filled or not.
    if (p.hasCamera && !textures_.MaterialArray())
        textures_.ReserveLayers(MaterialPicturesOf(engine, frustum));
    ScreenOutline outline;
    std::unordered_map<GpuMesh*, size_t> batchOf, shadowBatchOf;

    for (GameObject* obj : engine.Objects()) {
        if (!obj->activeInHierarchy()) continue;
        if (auto* c = obj->GetComponent<Canvas>(); c && c->enabled) {
            p.canvases.push_back(obj);
            continue;
        }
        if (!p.hasCamera) continue;
        if (auto* mr = obj->GetComponent<MeshRenderer>();
            mr && mr->enabled && mr->model && mr->model->mesh) {
            const MeshData& data = *mr->model->mesh;
            Mat4 m;
            Vec3 center;
            float radius = 0;
            const bool seen = InView(*obj, data, frustum, m, center, radius);
            MeshInstance inst{};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 4; ++c) inst.row[r][c] = m.At(r, c);
            if (mr->color.a >= 0.999f && radius > 0) {
                const Vec3 lo = center - Vec3{radius, radius, radius};
                const Vec3 hi = center + Vec3{radius, radius, radius};
                if (!p.anyCasters) p.castersMin = lo, p.castersMax = hi, p.anyCasters = true;
                p.castersMin = {std::min(p.castersMin.x, lo.x), std::min(p.castersMin.y, lo.y),
                                std::min(p.castersMin.z, lo.z)};
                p.castersMax = {std::max(p.castersMax.x, hi.x), std::max(p.castersMax.y, hi.y),
                                std::max(p.castersMax.z, hi.z)};
                if (!seen) {
                    GpuMesh* gpu = MeshFor(mr->model->mesh);
                    auto [it, fresh] = shadowBatchOf.try_emplace(gpu, p.shadowOnly.size());
                    if (fresh) p.shadowOnly.push_back({gpu, {}});
                    p.shadowOnly[it->second].instances.push_back(inst);
                }
            }
            if (!seen) continue;
            auto mat = [&](size_t s) {
                return s < mr->sharedMaterials.size() ? mr->sharedMaterials[s].get() : nullptr;
            };
            FillMaterial(mat(0), mr->color, inst.tint0, inst.emission0, inst.layers[0]);
            FillMaterial(mat(1), mr->color, inst.tint1, inst.emission1, inst.layers[1]);
            inst.depth = p.DepthOf(center);
            GpuMesh* gpu = MeshFor(mr->model->mesh);
            // The model's box holds its outline on the screen too, as long as all of it lies in
            // front of the eye.
            for (int i = 0; i < 8; ++i)
                outline.Add(p.viewProj,
                            m.TransformPoint(render::BoxCorner(data.boundsMin, data.boundsMax, i)));
            Vec3 ext{radius, radius, radius};
            if (!p.anyBounds) {
                p.boundsMin = center - ext, p.boundsMax = center + ext, p.anyBounds = true;
            } else {
                p.boundsMin = {std::min(p.boundsMin.x, center.x - radius),
                               std::min(p.boundsMin.y, center.y - radius),
                               std::min(p.boundsMin.z, center.z - radius)};
                p.boundsMax = {std::max(p.boundsMax.x, center.x + radius),
                               std::max(p.boundsMax.y, center.y + radius),
                               std::max(p.boundsMax.z, center.z + radius)};
            }
            if (mr->color.a < 0.999f) {
                p.blended.push_back({Picture::BlendedItem::Kind::Mesh, mr->sortingOrder,
                                     p.DepthOf(center), obj, inst, gpu});
                continue;
            }
            auto [it, fresh] = batchOf.try_emplace(gpu, p.opaque.size());
            if (fresh) p.opaque.push_back({gpu, {}});
            p.opaque[it->second].instances.push_back(inst);
            continue;
        }
        auto blend = [&](Picture::BlendedItem::Kind kind, int order) {
            p.blended.push_back({kind, order, p.DepthOf(obj->Position()), obj, {}, nullptr});
        };
        if (auto* sr = obj->GetComponent<SpriteRenderer>(); sr && sr->enabled && sr->sprite) {
            blend(Picture::BlendedItem::Kind::Sprite, sr->sortingOrder);
            continue;
        }
        if (auto* tm = obj->GetComponent<TextMesh>(); tm && tm->enabled && !tm->text.empty()) {
            blend(Picture::BlendedItem::Kind::Text, tm->sortingOrder);
            continue;
        }
        if (auto* ps = obj->GetComponent<ParticleSystem>(); ps && ps->enabled && ps->effect) {
            blend(Picture::BlendedItem::Kind::Particles, ps->sortingOrder);
            continue;
        }
    }
    for (Picture::MeshBatch& b : p.opaque)
        std::sort(b.instances.begin(), b.instances.end(),
                  [](const MeshInstance& a, const MeshInstance& c) { return a.depth < c.depth; });
    std::stable_sort(p.blended.begin(), p.blended.end(),
                     [](const Picture::BlendedItem& a, const Picture::BlendedItem& b) {
                         if (a.order != b.order) return a.order < b.order;
                         return a.depth > b.depth;
                     });
    std::stable_sort(p.canvases.begin(), p.canvases.end(), [](GameObject* a, GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    if (p.anyBounds) p.stats.meshes = outline.Pixels(width, height);
    return p;
}

}  // namespace tessera::gl
