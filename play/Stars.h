// The end panel's stars: what a cleared level earns from the way it was played. The help page
// states the same rule in words (TextId::HelpStars in shell/Texts.h); the two change together.
#pragma once

#include <algorithm>

namespace tessera::Stars {

inline constexpr int kMost = 3;
inline constexpr int kLeast = 1;  // a cleared level always earns one
// The clock's allowance: this many seconds for every tile the level began with.
inline constexpr float kSecondsPerTile = 3;

// Three, one fewer for each hint or reshuffle the player asked for (the board's own reshuffle
// when no pair is left costs nothing) and one fewer when the time passes the allowance; never
// below one. `tiles` 0 (unknown) takes no star for the time.
constexpr int Earned(int aidsUsed, float seconds, int tiles) {
    int stars = kMost - std::max(aidsUsed, 0);
    if (tiles > 0 && seconds > kSecondsPerTile * static_cast<float>(tiles)) --stars;
    return std::max(stars, kLeast);
}

}  // namespace tessera::Stars
