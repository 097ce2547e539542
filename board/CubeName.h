// Cube names: "MJ:" n ":" x ":" y ":" z, the only way a pick tells the board which cell it hit.
// The board composes them when it builds and places cubes and reads x, y and z back when a
// pick arrives ("SeledObject"); the number after "MJ:" is never read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessera {

struct CubeGridPos {
    int x = -1, y = -1, z = -1;
    constexpr bool operator==(const CubeGridPos&) const = default;
};

namespace CubeName {
inline constexpr std::string_view kPrefix = "MJ:";

// "MJ:" number ":" x ":" y ":" z.
inline std::string Compose(int number, int x, int y, int z) {
    return std::string(kPrefix) + std::to_string(number) + ":" + std::to_string(x) + ":" +
           std::to_string(y) + ":" + std::to_string(z);
}

// The grid position after the second, third and fourth ":" of `name`, each one decimal digit
// or two when the next character is a digit too. nullopt when the name has fewer than four
// ":", a digit is missing where an index stands, or an index lies outside the board grid
// (0 … 18): such a name never reads outside itself or the grid.
inline std::optional<CubeGridPos> Parse(std::string_view name) {
    constexpr int kGridSize = 19;
    int fields[3] = {};
    size_t colon = 0;
    for (int n = 0; n < 4; ++n) {
        colon = name.find(':', n == 0 ? 0 : colon + 1);
        if (colon == std::string_view::npos) return std::nullopt;
        if (n == 0) continue;
        auto digit = [&](size_t i) { return i < name.size() && name[i] >= '0' && name[i] <= '9'; };
        size_t at = colon + 1;
        if (!digit(at)) return std::nullopt;
        int value = name[at] - '0';
        if (digit(at + 1)) value = value * 10 + (name[at + 1] - '0');
        if (value >= kGridSize) return std::nullopt;
        fields[n - 1] = value;
    }
    return CubeGridPos{fields[0], fields[1], fields[2]};
}
}  // namespace CubeName

}  // namespace tessera
