// The CPU particle simulation of the renderer, without a GL context: emission, lifetime and
// whether particles travel with their emitter.
#include <gtest/gtest.h>

#include <memory>

#include "platform/backends/sdl_gl/GlParticles.h"

namespace tessera {
namespace {

// Wraps a copy of the parameters as the sole, and so first, emitter of a new effect; changing `p`
// afterwards does not reach it.
std::shared_ptr<EffectResource> Effect(ParticleParams p) {
    auto e = std::make_shared<EffectResource>();
    e->emitters.push_back(p);
    return e;
}

// The 1 s lifetime far outlasts the 0.05 s that the travel test simulates, so all 12 particles are
// still there to be measured.
ParticleParams Burst(bool worldSpace) {
    ParticleParams p;
    p.duration = 0.1f;
    p.burstCount = 12;
    p.startLifetime = 1;
    p.startSpeed = 0.5f;
    p.shape = ParticleParams::Shape::Point;
    p.worldSpace = worldSpace;
    return p;
}

// Needs at least one quad, since the sum is divided by their count.
Vec3 MeanCenter(const std::vector<gl::ParticleQuad>& quads) {
    Vec3 sum;
    for (const auto& q : quads) sum += Vec3{q.centerSize[0], q.centerSize[1], q.centerSize[2]};
    return sum / static_cast<float>(quads.size());
}

TEST(ParticlesTest, LocalParticlesTravelWithTheirEmitterAndWorldParticlesStayBehind) {
    for (bool worldSpace : {false, true}) {
        ParticleSystem ps;
        ps.effect = Effect(Burst(worldSpace));
        gl::ParticleSimulation sim(7);
        Mat4 here = Mat4::TRS({0, 0, 0}, {}, Vec3::One());
        Mat4 there = Mat4::TRS({5, 0, 0}, {}, Vec3::One());
        sim.Step(ps, here, 0.05f);
        std::vector<gl::ParticleQuad> before, after;
        sim.AppendQuads(ps, here, before);
        ASSERT_EQ(before.size(), 12u);
        // A step of zero seconds hands over the new emitter position without letting the particles
        // fly on, so any shift in the mean comes from the emitter's move: 5 for local particles, 0
        // for world ones.
        sim.Step(ps, there, 0.0f);
        sim.AppendQuads(ps, there, after);
        float moved = MeanCenter(after).x - MeanCenter(before).x;
        EXPECT_NEAR(moved, worldSpace ? 0.0f : 5.0f, 0.01f) << (worldSpace ? "world" : "local");
    }
}

TEST(ParticlesTest, AnEffectEmitsForItsDurationAndItsParticlesDieAtTheirLifetime) {
    ParticleParams p;
    p.duration = 0.5f;
    p.rateOverTime = 40;
    p.startLifetime = 0.3f;
    ParticleSystem ps;
    ps.effect = Effect(p);
    // With the emitter's own 0.3 s, only about 40 * 0.3 = 12 particles would be live at 0.5 s
    // instead of 20.
    ps.startLifetime = 0.6f;  // callers may lengthen the first emitter's lifetime
    gl::ParticleSimulation sim(3);
    const Mat4 frame = Mat4::Identity();
    for (int i = 0; i < 30; ++i) sim.Step(ps, frame, 1.0f / 60);    // 0.5 s
    EXPECT_NEAR(static_cast<float>(sim.LiveCount()), 20.0f, 2.0f);  // 40/s for 0.5 s, none dead yet
    for (int i = 0; i < 30; ++i) sim.Step(ps, frame, 1.0f / 60);    // 1.0 s: emission over at 0.5
    EXPECT_GT(sim.LiveCount(), 0u);                                 // the last ones live to 1.1 s
    // 72 frames make 1.2 s, past the 1.1 s at which the last particle dies.
    for (int i = 0; i < 12; ++i) sim.Step(ps, frame, 1.0f / 60);
    EXPECT_EQ(sim.LiveCount(), 0u);
}

TEST(ParticlesTest, ALoopingEmitterBurstsOnceEveryCycle) {
    ParticleParams p = Burst(false);
    p.looping = true;
    p.duration = 0.25f;
    p.burstCount = 5;
    p.startLifetime = 10;
    ParticleSystem ps;
    ps.effect = Effect(p);
    ps.startLifetime = 10;
    gl::ParticleSimulation sim(1);
    // 59 frames end at about 0.98 s, just short of a fifth cycle at 1.0 s. Bursts at 0, 0.25, 0.5
    // and 0.75 s give 4 * 5 = 20, and the 10 s lifetime keeps them all countable.
    for (int i = 0; i < 59; ++i) sim.Step(ps, Mat4::Identity(), 1.0f / 60);  // cycles 0 to 3
    EXPECT_EQ(sim.LiveCount(), 20u);
}

}  // namespace
}  // namespace tessera
