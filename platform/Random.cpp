/*
 * Steps a 64-bit linear state and scrambles each old state into 32 bits. Integer and float draws
 * share that one sequence, so adding a draw shifts all later ones.
 */
#include "platform/Random.h"

namespace tessera {

void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    inc_ = (seed << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
}

std::uint32_t Random::Next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // Widened first because high - low can overflow int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    // Multiply-shift keeps the draw uniform enough for spans far below 2^32.
    std::uint64_t r = (static_cast<std::uint64_t>(Next()) * span) >> 32u;
    return static_cast<int>(low + static_cast<std::int64_t>(r));
}

float Random::Value() {
    return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
}

float Random::Range(float low, float high) {
    return low + (high - low) * Value();
}

}  // namespace tessera
