// CPU particles for the renderer: each ParticleSystem component gets a simulation (kept in the
// component's `simulation` slot, so it goes with the object) that the render phase advances by
// the frame's scaled time and turns into camera-facing quads. Pure CPU code: no GL here, so the
// simulation can be tested without a context.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"

namespace tessera::gl {

// One quad for the particle program (see kParticleVertex): centre and size, premultiplied
// colour (alpha 0 for additive), the velocity axis with a stretch (sparks) and spin and tile.
struct ParticleQuad {
    float centerSize[4];
    float color[4];
    float axisStretch[4];
    float spinTile[2];
};

class ParticleSimulation {
public:
    struct Particle {
        Vec3 position;  // the emitter's frame for local particles, the world for world-space ones
        Vec3 velocity;  // same frame, units per second
        float age = 0, lifetime = 1;
        float sizeScale = 1, spin = 0, spinSpeed = 0;
    };
    struct Emitter {
        std::vector<Particle> particles;
        float emitCarry = 0;  // fractional particles owed by the emission rate
        int cycle = -1;       // the loop cycle whose burst has been emitted
    };

    explicit ParticleSimulation(std::uint32_t seed) : rng_(seed ? seed : 1) {}

    // Advances the effect of `ps` by `dt` seconds (ps.age too); `toWorld` is the emitter's
    // frame this frame.
    void Step(ParticleSystem& ps, const Mat4& toWorld, float dt);
    // Appends the live particles as quads in world space.
    void AppendQuads(const ParticleSystem& ps, const Mat4& toWorld,
                     std::vector<ParticleQuad>& out) const;
    size_t LiveCount() const;
    // No particle lives and none will be emitted any more (stopped, or every emitter past its
    // duration without looping): the effect shows nothing from now on.
    bool Settled(const ParticleSystem& ps) const;
    const std::vector<Emitter>& Emitters() const { return emitters_; }

private:
    float Random01();
    float Jitter(float fraction);  // 1 ± fraction, uniform
    Vec3 RandomUnit();
    void Emit(const ParticleParams& p, float lifetime, Emitter& e, const Mat4& toWorld, int count);

    std::vector<Emitter> emitters_;
    std::uint32_t rng_;
};

// The simulation of `ps`, made on first use.
ParticleSimulation& SimulationOf(ParticleSystem& ps);
// Whether the effect of `ps` shows nothing from now on; an effect not yet simulated has not
// begun, so it is not settled.
bool ParticlesSettled(const ParticleSystem& ps);

}  // namespace tessera::gl
