// What a fuzz target does when an input breaks a promise of the code it drives: says which,
// then aborts, so that libFuzzer keeps the input as a finding (the sanitizers catch the rest).
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tessera::fuzz {

inline void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

}  // namespace tessera::fuzz
