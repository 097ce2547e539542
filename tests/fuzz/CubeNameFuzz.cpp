// Picked names through the cube-name parser, against a plain reading of its contract (split at
// ":", one or two leading digits per index, inside the grid), and composed names read back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/CubeName.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace tessera;
using fuzz::Require;

namespace {

constexpr int kGridSize = 19;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The contract read literally: the fields after the second, third and fourth ":" (the text up
// to the next ":" or the end), each starting with one or two digits naming an index below 19.
std::optional<CubeGridPos> Reference(std::string_view name) {
    std::vector<std::string_view> fields;
    size_t from = 0;
    for (size_t at; (at = name.find(':', from)) != std::string_view::npos; from = at + 1)
        fields.push_back(name.substr(from, at - from));
    fields.push_back(name.substr(from));
    if (fields.size() < 5) return std::nullopt;
    int index[3] = {};
    for (int n = 0; n < 3; ++n) {
        const std::string_view f = fields[static_cast<size_t>(n) + 2];
        if (f.empty() || !IsDigit(f[0])) return std::nullopt;
        int value = f[0] - '0';
        if (f.size() > 1 && IsDigit(f[1])) value = value * 10 + (f[1] - '0');
        if (value >= kGridSize) return std::nullopt;
        index[n] = value;
    }
    return CubeGridPos{index[0], index[1], index[2]};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const std::optional<CubeGridPos> parsed = CubeName::Parse(name);
    Require(parsed == Reference(name), "the parser reads a name as its contract says");
    if (parsed)
        Require(parsed->x >= 0 && parsed->x < kGridSize && parsed->y >= 0 &&
                    parsed->y < kGridSize && parsed->z >= 0 && parsed->z < kGridSize,
                "a parsed position lies in the grid");

    // Every name the board composes for a cell of the grid reads back as that cell.
    FuzzedDataProvider in(data, size);
    const int number = in.ConsumeIntegral<int>();
    const int x = in.ConsumeIntegralInRange(0, kGridSize - 1);
    const int y = in.ConsumeIntegralInRange(0, kGridSize - 1);
    const int z = in.ConsumeIntegralInRange(0, kGridSize - 1);
    Require(CubeName::Parse(CubeName::Compose(number, x, y, z)) == CubeGridPos{x, y, z},
            "a composed name reads back as its cell");
    return 0;
}
