// Components that the renderer draws: meshes with material slots, world sprites, 3D text,
// particle effects and path curves placed as objects. The headless backend draws nothing, so
// these hold state only; the sdl_gl backend reads them in the render phase.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace tessera {

// A model instance. `sharedMaterials` has one entry per material slot; an empty entry draws
// that slot with the renderer's fallback look.
class MeshRenderer : public Component {
public:
    std::shared_ptr<const ModelResource> model;
    std::vector<std::shared_ptr<const MaterialResource>> sharedMaterials;
    Color color = Color::White();  // multiplies every slot's tint
    int sortingOrder = 0;
};

class SpriteRenderer : public Component {
public:
    std::shared_ptr<const SpriteResource> sprite;
    Color color = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
};

// Text drawn in the world as a mesh facing the object's -Z axis, like a sign.
class TextMesh : public Component {
public:
    enum class Anchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter };
    std::string text;
    float characterSize = 0.1f;  // world units per font pixel / 10
    int fontSize = 64;           // raster size in pixels
    Color color = Color::White();
    Anchor anchor = Anchor::MiddleCenter;
    bool bold = true;
    int sortingOrder = 0;
};

// A running particle effect made from an EffectResource. The renderer owns the particles.
class ParticleSystem : public Component {
public:
    std::shared_ptr<const EffectResource> effect;
    float startLifetime = 1;  // the first emitter's particle lifetime, adjustable by callers
    float age = 0;            // seconds since the effect started (advanced by the renderer)
    bool playing = true;
    std::string sortingLayerName = "Default";  // kept for the scene; the renderer ignores layers
    int sortingOrder = 0;              // blended items draw in increasing order, as sprites do
    std::shared_ptr<void> simulation;  // renderer-owned particle state
};

// A path curve placed as an object: its points are in this object's frame.
class PathCurve : public Component {
public:
    std::shared_ptr<const Curve> curve;
    float Length() const { return curve ? curve->Length() : 0.0f; }
    Vec3 WorldPointAt(float distance) const;
    float ClosestDistance(Vec3 worldPoint) const;
};

}  // namespace tessera
