// Changes (after collect): what a picture would show, as keys, so that Draw can tell a picture
// that would be the one drawn last from one that differs. The world key covers everything the
// world's passes read of the collected lists, the canvas key everything the canvas pass reads.
// The view and the poses of the blended items are kept whole beside them and compared with a
// tolerance, since a camera rig that holds still may still move its matrices, and what hangs
// from the camera (the play scene's backdrop), in the last bit from frame to frame. The opaque
// meshes count in any order (the nearest-first order only saves shading, and two cubes as far
// from the camera may swap places with such a last bit), without their distance. A running
// particle effect changes the world key in every picture: its particles move with time.
// Reads: the picture after Collect, the settings, the particle simulations. Writes: nothing.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/backends/sdl_gl/GlParticles.h"
#include "platform/backends/sdl_gl/GlRendererLocal.h"

namespace tessera::gl {

namespace {

// FNV-1a over the bytes of what is added: 64 bits make a false "unchanged" as good as never.
class KeyHash {
public:
    void Bytes(const void* data, size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Add(std::string_view s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

void AddCanvasNode(KeyHash& h, const GameObject& obj, Vec2 screen) {
    // As DrawCanvasNode walks: an inactive node hides its children.
    h.Add(obj.activeSelf());
    if (!obj.activeSelf()) return;
    if (obj.GetComponent<UIRect>()) {
        const ScreenRect r = UI::ComputeRect(obj, screen);
        h.Add(r.x), h.Add(r.y), h.Add(r.w), h.Add(r.h);
        if (auto* img = obj.GetComponent<UIImage>(); img && img->enabled) {
            h.Add(img->sprite.get());
            h.Add(img->color);
            h.Add(img->preserveAspect);
        }
        if (auto* txt = obj.GetComponent<UIText>(); txt && txt->enabled && !txt->text.empty()) {
            h.Add(std::string_view(txt->text));
            h.Add(txt->fontSize), h.Add(txt->bold), h.Add(txt->align);
            h.Add(txt->color);
        }
    }
    h.Add(obj.children().size());
    for (const GameObject* child : obj.children()) AddCanvasNode(h, *child, screen);
}

}  // namespace

// A hundred-thousandth of each value: a hundredth of a pixel on the largest screen, and far
// above the last bit of a float.
bool GlRenderer::PictureKeys::SamePoses(const PictureKeys& o) const {
    constexpr float kTolerance = 1e-5f;
    if (poses.size() != o.poses.size()) return false;
    for (size_t i = 0; i < poses.size(); ++i)
        if (std::abs(poses[i] - o.poses[i]) > kTolerance * std::max(1.0f, std::abs(poses[i])))
            return false;
    return true;
}

GlRenderer::PictureKeys GlRenderer::KeysOf(const Picture& picture) {
    const Picture& p = picture;
    PictureKeys keys;
    // An instance as the shader sees it: everything before its distance, which only sorts.
    auto instanceKey = [](const MeshInstance& inst) {
        KeyHash h;
        h.Bytes(&inst, offsetof(MeshInstance, depth));
        return h.Value();
    };
    KeyHash world;
    world.Add(p.width), world.Add(p.height), world.Add(p.hasCamera);
    world.Add(settings.instancing), world.Add(settings.shadows), world.Add(settings.occluders);
    world.Add(settings.backdropsFirst), world.Add(settings.backdropCopy);
    world.Add(settings.shadowMapSize);
    if (p.hasCamera) {
        auto pose = [&keys](const float* values, size_t n) {
            keys.poses.insert(keys.poses.end(), values, values + n);
        };
        pose(p.view.m, 16), pose(p.proj.m, 16);
        world.Add(p.background);
        // The unseen meshes count as well: they cast shadows onto the seen ones. With no mesh
        // seen there is nothing to cast onto (the menu turns boards it does not show).
        const bool anySeen = p.anyBounds;
        for (const auto* batches : {&p.opaque, &p.shadowOnly})
            for (const Picture::MeshBatch& b : *batches) {
                if (batches == &p.shadowOnly && !anySeen) break;
                world.Add(b.mesh);
                world.Add(b.instances.size());
                std::uint64_t instances = 0;
                for (const MeshInstance& inst : b.instances) instances += instanceKey(inst);
                world.Add(instances);
            }
        for (const Picture::BlendedItem& item : p.blended) {
            world.Add(item.kind), world.Add(item.order);
            const GameObject& obj = *item.object;
            switch (item.kind) {
                case Picture::BlendedItem::Kind::Sprite: {
                    auto& sr = *obj.GetComponent<SpriteRenderer>();
                    world.Add(sr.sprite.get()), world.Add(sr.color);
                    pose(obj.LocalToWorld().m, 16);
                    break;
                }
                case Picture::BlendedItem::Kind::Text: {
                    auto& tm = *obj.GetComponent<TextMesh>();
                    world.Add(std::string_view(tm.text));
                    world.Add(tm.characterSize), world.Add(tm.fontSize), world.Add(tm.color);
                    world.Add(tm.anchor), world.Add(tm.bold);
                    pose(obj.LocalToWorld().m, 16);
                    break;
                }
                case Picture::BlendedItem::Kind::Particles: {
                    auto& ps = *obj.GetComponent<ParticleSystem>();
                    if (!ParticlesSettled(ps)) {
                        keys.particlesRunning = true;
                        world.Add(++particleTicks_);
                    }
                    break;
                }
                case Picture::BlendedItem::Kind::Mesh:
                    world.Add(item.gpu);
                    pose(&item.mesh.row[0][0], 12);
                    world.Bytes(&item.mesh.tint0,
                                offsetof(MeshInstance, depth) - offsetof(MeshInstance, tint0));
                    break;
            }
        }
    }
    keys.world = world.Value();

    KeyHash canvas;
    const Vec2 screen{static_cast<float>(p.width), static_cast<float>(p.height)};
    canvas.Add(screen);
    for (const GameObject* c : p.canvases) AddCanvasNode(canvas, *c, screen);
    keys.canvas = canvas.Value();
    return keys;
}

}  // namespace tessera::gl
