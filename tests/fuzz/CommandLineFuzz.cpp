// Argument lists through the command-line parser and the number reader: parsing only, no
// command ever runs. The input is the arguments separated by NUL bytes. The parser must refuse
// or give options inside their ranges; the number reader must agree with plain arithmetic.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Arguments.h"
#include "app/CommandLine.h"
#include "tests/fuzz/FuzzCheck.h"

using namespace tessera;
using fuzz::Require;

namespace {

// Whole's contract read literally: decimal digits only, compared without any overflow.
std::optional<std::uint64_t> WholeReference(std::string_view text, std::uint64_t lo,
                                            std::uint64_t hi) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    bool past = false;  // past 64 bits, so past any range
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) past = true;
        value = value * 10 + digit;
    }
    if (past || value < lo || value > hi) return std::nullopt;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    for (size_t from = 0;;) {
        const size_t nul = bytes.find('\0', from);
        args.emplace_back(bytes.substr(from, nul - from));
        if (nul == std::string_view::npos) break;
        from = nul + 1;
    }
    const ParsedArguments parsed = Parse(args);
    Require(parsed.options.has_value() == parsed.error.empty(), "a refusal says why");
    if (const std::optional<Options>& o = parsed.options) {
        Require(o->frames >= 0 && o->levelIndex >= 0 && o->playIndex >= 0,
                "counts and indices are never negative");
        Require(o->samples >= -1 && o->samples <= kMaxSamples, "--samples stays in range");
        Require(o->width >= kMinSide && o->width <= kMaxSide && o->height >= kMinSide &&
                    o->height <= kMaxSide,
                "--size stays in range");
        Require(o->style >= -1 && o->style <= 2, "--style names a style");
        Require(o->atFrame >= -1, "--at-frame is a frame");
    }

    // Each argument as a number, within bounds taken from the input itself.
    FuzzedDataProvider in(data, size);
    std::uint64_t lo = in.ConsumeIntegral<std::uint64_t>();
    std::uint64_t hi = in.ConsumeIntegral<std::uint64_t>();
    if (lo > hi) std::swap(lo, hi);
    for (const std::string& a : args)
        Require(Arguments::Whole(a, lo, hi) == WholeReference(a, lo, hi),
                "a number is read whole and checked against its range");
    return 0;
}
