// Resources by path: models, materials, sprites, effect templates, path curves, sound clips and
// object templates. Asset code registers a factory per path at start-up; the first load runs
// it and the result is cached. An unknown path loads as nullptr, which every caller handles.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Curve.h"
#include "platform/Math.h"

namespace tessera {

class GameObject;

enum class ResourceKind { Model, Material, Sprite, Effect, Curve, Sound, Prefab };
const char* ToString(ResourceKind kind);

struct Resource {
    virtual ~Resource() = default;
    virtual ResourceKind Kind() const = 0;
    std::string path;  // the path it was registered under
};

// Geometry of a model: one vertex list and one index list per material slot.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::vector<unsigned>> slots;  // triangle lists, one per material slot
    Vec3 boundsMin, boundsMax;
    // A box wholly inside the surface, if the model has one: a renderer may fill depth with
    // it first, so that what lies behind a model is never shaded.
    bool hasOccluder = false;
    Vec3 occluderMin, occluderMax;
    // The triangles close the surface and face outward, so from any side what lies nearest is a
    // front face: a shadow map may leave out the back faces.
    bool closed = false;
};

struct ModelResource : Resource {
    ResourceKind Kind() const override { return ResourceKind::Model; }
    std::shared_ptr<const MeshData> mesh;  // may be null in a headless test registry
    int slotCount = 2;
    Vec3 colliderCenter;
    Vec3 colliderSize = Vec3::One();  // instances get a box collider of this size
};

struct MaterialResource : Resource {
    ResourceKind Kind() const override { return ResourceKind::Material; }
    std::string texture;  // file path relative to the asset directory; empty for a plain colour
    Color tint = Color::White();
    Color emission{0, 0, 0, 0};  // added after lighting, rgb × a
};

struct SpriteResource : Resource {
    ResourceKind Kind() const override { return ResourceKind::Sprite; }
    std::string texture;        // file path relative to the asset directory
    Vec2 sizePixels{100, 100};  // the picture's size
    float pixelsPerUnit = 100;  // world size = sizePixels / pixelsPerUnit
    Vec2 pivot{0.5f, 0.5f};
};

// Parameters of a CPU particle effect; the renderer simulates and draws it.
struct ParticleParams {
    float duration = 1;  // seconds of emission
    bool looping = false;
    float startDelay = 0;
    float startLifetime = 1;   // seconds each particle lives
    float lifetimeJitter = 0;  // ± fraction of startLifetime
    float rateOverTime = 0;    // particles per second while emitting
    int burstCount = 0;        // particles emitted at once at the start
    float startSpeed = 1;
    float speedJitter = 0;  // ± fraction
    float startSize = 0.2f;
    float endSize = 0.0f;  // size at the end of life (linear)
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    Vec3 gravity;    // world units per second²
    float drag = 0;  // fraction of speed lost per second
    enum class Shape { Point, Sphere, Cone, Ring } shape = Shape::Sphere;
    float shapeRadius = 0.1f;
    float coneAngleDeg = 25;  // around the emitter's forward (+Z) axis
    bool additive = true;     // additive blending, else alpha blending
    bool worldSpace = false;  // false: particles travel with the emitter
    enum class Texture { SoftDot, Spark, Ring, Star } texture = Texture::SoftDot;
    int maxParticles = 200;
};

struct EffectResource : Resource {
    ResourceKind Kind() const override { return ResourceKind::Effect; }
    std::vector<ParticleParams> emitters;  // one particle system per entry
};

struct CurveResource : Resource {
    ResourceKind Kind() const override { return ResourceKind::Curve; }
    std::shared_ptr<const Curve> curve;
};

struct SoundResource : Resource {
    ResourceKind Kind() const override { return ResourceKind::Sound; }
    std::string file;  // WAV path relative to the asset directory
};

// An object template: the builder fills a fresh object (already named and placed).
struct PrefabResource : Resource {
    ResourceKind Kind() const override { return ResourceKind::Prefab; }
    std::function<void(GameObject&)> build;
};

namespace Resources {
using Factory = std::function<std::shared_ptr<Resource>()>;
// Registers (or replaces) the factory for `path`; a cached result of the old one is dropped.
void Register(const std::string& path, Factory factory);
// The cached resource at `path`, made on first use; nullptr when nothing is registered there.
// With a variant suffix set, the resource at `path` + suffix comes instead where one is
// registered (its `path` field says which was loaded).
std::shared_ptr<Resource> Load(const std::string& path);
template <class T>
std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(Load(path));
}
bool Exists(const std::string& path);
// Pictures with words come in one version a language, "<path>" and "<path><suffix>": the suffix
// of the language in force, "" for none (the default). Main thread, before the scenes load.
void SetVariant(std::string suffix);
const std::string& VariantSuffix();
std::vector<std::string> Paths();
void Clear();
// Directory that texture, sound and font files are read from.
void SetAssetDirectory(std::string dir);
const std::string& AssetDirectory();
}  // namespace Resources

}  // namespace tessera
