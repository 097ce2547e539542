// The one random generator of the game. Seeded by tests and by `--seed N`; game code never
// seeds it. A small PCG so that a seed gives the same sequence on every platform.
#pragma once

#include <cstdint>

namespace tessera {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(std::uint64_t seed);
    // Uniform integer in [low, high); an empty or inverted range gives low.
    int Range(int low, int high);
    // Uniform float in [low, high].
    float Range(float low, float high);
    // Uniform float in [0, 1].
    float Value();
    std::uint32_t Next();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace tessera
