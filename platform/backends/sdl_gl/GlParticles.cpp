/*
 * Simulates particle effects on the CPU and turns them into quads. Step ages and moves the living
 * particles of each emitter, drops the expired ones and then emits bursts and the steady rate
 * through Emit; AppendQuads reads the result without changing it. World-space particles are stored
 * in world coordinates, local ones in the emitter's frame, and both methods must branch on that
 * alike. Random draws share one generator state, so the order of draws is part of what makes a run
 * repeat.
 */
#include "platform/backends/sdl_gl/GlParticles.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tessera::gl {

namespace {

Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

float ColumnLength(const Mat4& m, int col) {
    return std::sqrt(m.At(0, col) * m.At(0, col) + m.At(1, col) * m.At(1, col) +
                     m.At(2, col) * m.At(2, col));
}

// The emitter frame's mean scale, which local particles' sizes follow.
float FrameScale(const Mat4& m) {
    return (ColumnLength(m, 0) + ColumnLength(m, 1) + ColumnLength(m, 2)) / 3;
}

}  // namespace

// The state must never be zero, since the shifts would keep it there; the constructor turns a zero
// seed into 1.
float ParticleSimulation::Random01() {
    // xorshift32: cheap and the same on every machine, so screenshots repeat.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The 24 bits kept fit a float exactly, so the result can be 0 but never rounds up to 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

float ParticleSimulation::Jitter(float fraction) {
    return 1 + fraction * (Random01() * 2 - 1);
}

// A uniform height and a uniform angle round the z axis spread directions evenly over the sphere,
// because bands of equal height have equal area.
Vec3 ParticleSimulation::RandomUnit() {
    float z = Random01() * 2 - 1;
    float a = Random01() * 2 * kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

void ParticleSimulation::Emit(const ParticleParams& p, float lifetime, Emitter& e,
                              const Mat4& toWorld, int count) {
    using Shape = ParticleParams::Shape;
    // Particles beyond maxParticles are dropped, not owed to a later step.
    for (int i = 0; i < count && static_cast<int>(e.particles.size()) < p.maxParticles; ++i) {
        Vec3 pos, dir;
        switch (p.shape) {
            case Shape::Point:
                dir = RandomUnit();
                break;
            case Shape::Sphere:
                dir = RandomUnit();
                // The cube root fills the ball evenly by volume; a plain uniform radius would
                // crowd the centre.
                pos = dir * (p.shapeRadius * std::cbrt(Random01()));
                break;
            case Shape::Cone: {
                // The square root keeps the middle of the cone from crowding: a draw of 0.25 gives
                // half the cone angle, so a quarter of the particles fall in the inner half.
                float theta = p.coneAngleDeg * kDegToRad * std::sqrt(Random01());
                float phi = Random01() * 2 * kPi;
                dir = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                       std::cos(theta)};
                float r = p.shapeRadius * std::sqrt(Random01());
                // The base point uses the direction's own phi, so particles lean outwards from the
                // axis and their paths do not cross it.
                pos = {r * std::cos(phi), r * std::sin(phi), 0};
                break;
            }
            case Shape::Ring: {
                float phi = Random01() * 2 * kPi;
                dir = {std::cos(phi), std::sin(phi), 0};
                pos = dir * p.shapeRadius;
                break;
            }
        }
        Particle q;
        q.velocity = dir * (p.startSpeed * Jitter(p.speedJitter));
        q.position = pos;
        // Converted once at birth, so the emitter can move on without dragging these particles
        // along; its scale is kept with each for the same reason.
        if (p.worldSpace) {
            q.position = toWorld.TransformPoint(pos);
            q.velocity = toWorld.TransformDir(q.velocity);
            q.sizeScale = FrameScale(toWorld);
        }
        // The floor keeps the lifetime above zero, which AppendQuads divides by.
        q.lifetime = std::max(0.01f, lifetime * Jitter(p.lifetimeJitter));
        q.spin = Random01() * 2 * kPi;
        q.spinSpeed = p.texture == ParticleParams::Texture::Star ? (Random01() * 2 - 1) * 3 : 0;
        e.particles.push_back(q);
    }
}

void ParticleSimulation::Step(ParticleSystem& ps, const Mat4& toWorld, float dt) {
    if (!ps.effect) return;
    const auto& params = ps.effect->emitters;
    emitters_.resize(params.size());
    const float t0 = ps.age;
    ps.age += dt;
    const Mat4 toLocal = toWorld.Inverse();
    for (size_t i = 0; i < params.size(); ++i) {
        const ParticleParams& p = params[i];
        Emitter& e = emitters_[i];
        // The first emitter takes its lifetime from the component, the others from their own
        // parameters.
        const float lifetime = i == 0 ? ps.startLifetime : p.startLifetime;

        // Move and age what lives; gravity is a world acceleration, so local particles get it
        // turned into the emitter's frame.
        Vec3 gravity = p.worldSpace ? p.gravity : toLocal.TransformDir(p.gravity);
        // Clamped so that strong drag or a long step stops a particle instead of reversing it:
        // drag 20 over 0.1 s would give a factor of -1.
        float keep = std::max(0.0f, 1 - p.drag * dt);
        for (Particle& q : e.particles) {
            q.age += dt;
            q.velocity = (q.velocity + gravity * dt) * keep;
            q.position += q.velocity * dt;
            q.spin += q.spinSpeed * dt;
        }
        e.particles.erase(std::remove_if(e.particles.begin(), e.particles.end(),
                                         [](const Particle& q) { return q.age >= q.lifetime; }),
                          e.particles.end());

        // A stopped effect emits nothing more, but its living particles have been moved above and
        // finish their lives.
        if (!ps.playing) continue;
        float t = ps.age - p.startDelay;
        if (t < 0) continue;
        float duration = std::max(p.duration, 1e-3f);
        // Tested against the step's start, so the step that crosses the end still emits its share.
        if (!p.looping && t0 - p.startDelay >= duration) continue;
        int cycle = p.looping ? static_cast<int>(std::floor(t / duration)) : 0;
        // The cycle starts at -1, so the first step past the delay fires the burst of cycle 0.
        // With a duration of 2, a looping emitter at t = 4.5 is in cycle 2.
        if (cycle != e.cycle) {
            e.cycle = cycle;
            Emit(p, lifetime, e, toWorld, p.burstCount);
        }
        float span = dt;
        // Counts only the part of the step inside the emitting window: with no delay and a
        // duration of 1, a step from 0.9 to 1.05 counts 0.1.
        if (!p.looping) span = std::min(t, duration) - std::max(0.0f, t0 - p.startDelay);
        // The fraction is carried over, so low rates still emit: 10 per second at 60 steps per
        // second adds about 0.17 a step, one particle roughly every sixth step.
        e.emitCarry += p.rateOverTime * std::max(0.0f, span);
        int n = static_cast<int>(e.emitCarry);
        e.emitCarry -= static_cast<float>(n);
        Emit(p, lifetime, e, toWorld, n);
    }
}

void ParticleSimulation::AppendQuads(const ParticleSystem& ps, const Mat4& toWorld,
                                     std::vector<ParticleQuad>& out) const {
    if (!ps.effect) return;
    const auto& params = ps.effect->emitters;
    const float frameScale = FrameScale(toWorld);
    // Bounded by both lists, since before the first Step there are no emitters to match the
    // effect's.
    for (size_t i = 0; i < emitters_.size() && i < params.size(); ++i) {
        const ParticleParams& p = params[i];
        for (const Particle& q : emitters_[i].particles) {
            float life = std::clamp(q.age / q.lifetime, 0.0f, 1.0f);
            Vec3 pos = p.worldSpace ? q.position : toWorld.TransformPoint(q.position);
            Vec3 vel = p.worldSpace ? q.velocity : toWorld.TransformDir(q.velocity);
            float size = (p.startSize + (p.endSize - p.startSize) * life) *
                         (p.worldSpace ? q.sizeScale : frameScale);
            Color c = LerpColor(p.startColor, p.endColor, life);
            float a = std::clamp(c.a, 0.0f, 1.0f);
            ParticleQuad quad{};
            quad.centerSize[0] = pos.x;
            quad.centerSize[1] = pos.y;
            quad.centerSize[2] = pos.z;
            quad.centerSize[3] = size;
            quad.color[0] = c.r * a;
            quad.color[1] = c.g * a;
            quad.color[2] = c.b * a;
            quad.color[3] = p.additive ? 0.0f : a;
            bool spark = p.texture == ParticleParams::Texture::Spark;
            float speed = vel.Length();
            quad.axisStretch[0] = vel.x;
            quad.axisStretch[1] = vel.y;
            quad.axisStretch[2] = vel.z;
            // Only sparks stretch along their velocity: speed 4 gives 1.4, and the cap of 3 is
            // reached at about 8.6.
            quad.axisStretch[3] = spark ? std::min(speed * 0.35f, 3.0f) : 0.0f;
            quad.spinTile[0] = q.spin;
            quad.spinTile[1] = static_cast<float>(static_cast<int>(p.texture));
            out.push_back(quad);
        }
    }
}

size_t ParticleSimulation::LiveCount() const {
    size_t n = 0;
    for (const Emitter& e : emitters_) n += e.particles.size();
    return n;
}

bool ParticleSimulation::Settled(const ParticleSystem& ps) const {
    // Checked first, because particles outlive both a stop and the end of emission.
    if (LiveCount() > 0) return false;
    if (!ps.playing || !ps.effect) return true;
    // The duration has the same floor as in Step, so both agree on when emission ends.
    for (const ParticleParams& p : ps.effect->emitters)
        if (p.looping || ps.age - p.startDelay < std::max(p.duration, 1e-3f)) return false;
    return true;
}

bool ParticlesSettled(const ParticleSystem& ps) {
    // Without a simulation, only a component that has no effect counts as settled.
    if (!ps.simulation) return !ps.effect;
    return static_cast<const ParticleSimulation*>(ps.simulation.get())->Settled(ps);
}

ParticleSimulation& SimulationOf(ParticleSystem& ps) {
    if (!ps.simulation) {
        // Seeded from the object, so two effects made in one frame do not look the same.
        auto seed = static_cast<std::uint32_t>(ps.gameObject().Id() * 2654435761u);
        ps.simulation = std::make_shared<ParticleSimulation>(seed);
    }
    // The cast relies on the slot holding nothing but a ParticleSimulation, as ParticlesSettled
    // does too.
    return *static_cast<ParticleSimulation*>(ps.simulation.get());
}

}  // namespace tessera::gl
