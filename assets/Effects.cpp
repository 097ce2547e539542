// The particle templates. Each is a small set of emitters that the renderer simulates on the
// CPU; the board, the play scene and the final effects instantiate them by path and destroy
// the instances after a fixed time, so every non-looping template finishes within that time:
//   MyParticles/MyEliminateParticle  the sparkle burst of a matched cube (destroyed after 1 s)
//   Playing/MyShockwave              a ring at the tapped cube (lives until the next tap)
//   MyParticles/MyPathParticle       the trail of a flying cube (child of it, 2.5 s)
//   MyParticles/MyStartPariicle2     the burst at a level start (the spelling is the stored one)
//   MyParticles/MyFinalParticle      the celebration, parented to the camera
//   Effects/Fire                     the fire of the final effects; its instance lives for the
//                                    first emitter's particle lifetime
#include <memory>

#include "assets/Assets_local.h"
#include "board/BoardNames.h"
#include "platform/Resources.h"
#include "play/PlayScenePaths.h"

namespace tessera {

namespace {

using Shape = ParticleParams::Shape;
using Texture = ParticleParams::Texture;

constexpr Color kGold{1.0f, 0.84f, 0.45f, 1.0f};
constexpr Color kWarmWhite{1.0f, 0.96f, 0.86f, 1.0f};

Color Fade(Color c, float alpha = 0) {
    return {c.r, c.g, c.b, alpha};
}

void Register(const char* path, std::vector<ParticleParams> emitters) {
    Resources::Register(path, [emitters] {
        auto e = std::make_shared<EffectResource>();
        e->emitters = emitters;
        return e;
    });
}

std::vector<ParticleParams> Eliminate() {
    ParticleParams flash;  // a soft bloom where the cube was
    flash.duration = 0.05f;
    flash.burstCount = 1;
    flash.startLifetime = 0.35f;
    flash.startSpeed = 0;
    flash.startSize = 0.9f;
    flash.endSize = 1.9f;
    flash.startColor = {1.0f, 0.93f, 0.75f, 0.75f};
    flash.endColor = Fade({1.0f, 0.7f, 0.4f, 1});
    flash.shape = Shape::Point;
    flash.texture = Texture::SoftDot;
    flash.maxParticles = 1;

    ParticleParams sparks;  // fast streaks that fall away
    sparks.duration = 0.05f;
    sparks.burstCount = 26;
    sparks.startLifetime = 0.7f;
    sparks.lifetimeJitter = 0.3f;
    sparks.startSpeed = 3.4f;
    sparks.speedJitter = 0.45f;
    sparks.startSize = 0.15f;
    sparks.endSize = 0.02f;
    sparks.startColor = kGold;
    sparks.endColor = Fade({1.0f, 0.5f, 0.2f, 1});
    sparks.gravity = {0, -5.0f, 0};
    sparks.drag = 1.6f;
    sparks.shape = Shape::Sphere;
    sparks.shapeRadius = 0.25f;
    sparks.texture = Texture::Spark;
    sparks.worldSpace = true;
    sparks.maxParticles = 26;

    ParticleParams stars;  // a few twinkles that linger
    stars.duration = 0.05f;
    stars.burstCount = 7;
    stars.startLifetime = 0.8f;
    stars.lifetimeJitter = 0.15f;
    stars.startSpeed = 1.1f;
    stars.speedJitter = 0.5f;
    stars.startSize = 0.26f;
    stars.endSize = 0.04f;
    stars.startColor = kWarmWhite;
    stars.endColor = Fade(kGold);
    stars.gravity = {0, -0.8f, 0};
    stars.drag = 1.0f;
    stars.shape = Shape::Sphere;
    stars.shapeRadius = 0.3f;
    stars.texture = Texture::Star;
    stars.worldSpace = true;
    stars.maxParticles = 7;
    return {flash, sparks, stars};
}

std::vector<ParticleParams> Shockwave() {
    ParticleParams ring;
    ring.duration = 0.05f;
    ring.burstCount = 1;
    ring.startLifetime = 0.45f;
    ring.startSpeed = 0;
    ring.startSize = 0.5f;
    ring.endSize = 2.4f;
    ring.startColor = {1.0f, 0.93f, 0.72f, 0.9f};
    ring.endColor = Fade({1.0f, 0.78f, 0.45f, 1});
    ring.shape = Shape::Point;
    ring.texture = Texture::Ring;
    ring.maxParticles = 1;

    ParticleParams glint = ring;  // a quick inner glow under the ring
    glint.startLifetime = 0.25f;
    glint.startSize = 0.6f;
    glint.endSize = 1.0f;
    glint.startColor = {1.0f, 0.95f, 0.8f, 0.5f};
    glint.texture = Texture::SoftDot;
    return {ring, glint};
}

std::vector<ParticleParams> PathTrail() {
    // Left behind in the world, so the flight draws a line. The instance is destroyed 2.5 s after
    // it is attached: emission stops early enough for the last particles to fade out by then.
    ParticleParams trail;
    trail.duration = 1.8f;
    trail.rateOverTime = 45;
    trail.startLifetime = 0.55f;
    trail.lifetimeJitter = 0.25f;
    trail.startSpeed = 0.15f;
    trail.startSize = 0.3f;
    trail.endSize = 0.02f;
    trail.startColor = {1.0f, 0.88f, 0.6f, 0.55f};
    trail.endColor = Fade({1.0f, 0.6f, 0.3f, 1});
    trail.shape = Shape::Sphere;
    trail.shapeRadius = 0.18f;
    trail.texture = Texture::SoftDot;
    trail.worldSpace = true;
    trail.maxParticles = 40;

    ParticleParams glitter = trail;
    glitter.rateOverTime = 10;
    glitter.startLifetime = 0.55f;
    glitter.startSpeed = 0.5f;
    glitter.startSize = 0.16f;
    glitter.endSize = 0.0f;
    glitter.startColor = kWarmWhite;
    glitter.endColor = Fade(kGold);
    glitter.gravity = {0, -1.5f, 0};
    glitter.texture = Texture::Star;
    glitter.maxParticles = 12;
    return {trail, glitter};
}

std::vector<ParticleParams> StartBurst() {
    ParticleParams sparks;
    sparks.duration = 0.05f;
    sparks.burstCount = 70;
    sparks.startLifetime = 1.2f;
    sparks.lifetimeJitter = 0.3f;
    sparks.startSpeed = 6.5f;
    sparks.speedJitter = 0.5f;
    sparks.startSize = 0.22f;
    sparks.endSize = 0.02f;
    sparks.startColor = kGold;
    sparks.endColor = Fade({1.0f, 0.55f, 0.25f, 1});
    sparks.gravity = {0, -4.0f, 0};
    sparks.drag = 1.2f;
    sparks.shape = Shape::Sphere;
    sparks.shapeRadius = 0.8f;
    sparks.texture = Texture::Spark;
    sparks.worldSpace = true;
    sparks.maxParticles = 70;

    ParticleParams bloom;
    bloom.duration = 0.05f;
    bloom.burstCount = 1;
    bloom.startLifetime = 0.6f;
    bloom.startSpeed = 0;
    bloom.startSize = 2.0f;
    bloom.endSize = 5.5f;
    bloom.startColor = {1.0f, 0.92f, 0.7f, 0.6f};
    bloom.endColor = Fade({1.0f, 0.7f, 0.4f, 1});
    bloom.shape = Shape::Point;
    bloom.texture = Texture::SoftDot;
    bloom.maxParticles = 1;
    return {sparks, bloom};
}

std::vector<ParticleParams> Celebration() {
    // Four colours of falling glitter in front of the camera, in its frame so the camera can
    // turn without leaving the shower behind.
    std::vector<ParticleParams> out;
    const Color colours[] = {{1.0f, 0.82f, 0.35f, 1},
                             {1.0f, 0.45f, 0.55f, 1},
                             {0.45f, 0.85f, 1.0f, 1},
                             {0.6f, 1.0f, 0.55f, 1}};
    for (Color c : colours) {
        ParticleParams p;
        p.duration = 4.0f;
        p.rateOverTime = 18;
        p.startLifetime = 2.4f;
        p.lifetimeJitter = 0.3f;
        p.startSpeed = 7.0f;
        p.speedJitter = 0.35f;
        p.startSize = 0.28f;
        p.endSize = 0.12f;
        p.startColor = c;
        p.endColor = Fade(c);
        p.gravity = {0, -6.0f, 0};
        p.drag = 0.6f;
        p.shape = Shape::Cone;
        p.coneAngleDeg = 38;
        p.shapeRadius = 1.5f;
        p.texture = Texture::Star;
        p.maxParticles = 80;  // the first one's burst plus the stream it keeps alive
        out.push_back(p);
    }
    out.front().burstCount = 20;
    return out;
}

std::vector<ParticleParams> Fire() {
    ParticleParams core;  // first: its lifetime is how long the instance lives
    core.duration = 2.0f;
    core.burstCount = 1;
    core.startLifetime = 2.0f;
    core.startSpeed = 0;
    core.startSize = 3.0f;
    core.endSize = 2.0f;
    core.startColor = {1.0f, 0.55f, 0.2f, 0.45f};
    core.endColor = Fade({1.0f, 0.3f, 0.1f, 1});
    core.shape = Shape::Point;
    core.texture = Texture::SoftDot;
    core.maxParticles = 1;

    ParticleParams flames;  // ends, like everything after the core, within the core's life
    flames.duration = 0.9f;
    flames.rateOverTime = 70;
    flames.startLifetime = 0.8f;
    flames.lifetimeJitter = 0.3f;
    flames.startSpeed = 0.8f;
    flames.speedJitter = 0.5f;
    flames.startSize = 1.1f;
    flames.endSize = 0.15f;
    flames.startColor = {1.0f, 0.72f, 0.3f, 0.85f};
    flames.endColor = Fade({0.9f, 0.2f, 0.05f, 1});
    flames.gravity = {0, 4.5f, 0};  // hot gas rises
    flames.drag = 0.8f;
    flames.shape = Shape::Sphere;
    flames.shapeRadius = 0.7f;
    flames.texture = Texture::SoftDot;
    flames.worldSpace = true;
    flames.maxParticles = 120;

    ParticleParams embers = flames;
    embers.rateOverTime = 25;
    embers.startLifetime = 0.8f;
    embers.startSpeed = 2.0f;
    embers.startSize = 0.14f;
    embers.endSize = 0.02f;
    embers.startColor = {1.0f, 0.85f, 0.45f, 1};
    embers.gravity = {0, 2.5f, 0};
    embers.texture = Texture::Spark;
    embers.maxParticles = 40;
    return {core, flames, embers};
}

}  // namespace

void assets::RegisterEffects() {
    Register(BoardNames::kEliminateParticle, Eliminate());
    Register(BoardNames::kShockwave, Shockwave());
    Register(BoardNames::kPathParticle, PathTrail());
    Register(PlayPaths::kStartParticle, StartBurst());
    Register(PlayPaths::kFinalParticle, Celebration());
    Register(PlayPaths::kFireEffect, Fire());
}

}  // namespace tessera
