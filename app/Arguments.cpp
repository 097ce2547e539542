/*
 * Reads whole numbers from command-line text and keeps them inside a caller's range. Int calls
 * Number, which calls Whole, so a refusal starts in Whole as an empty optional, gets its message
 * in Number and passes through Int unchanged. Whole itself prints nothing, which lets a caller put
 * NumberError's text elsewhere.
 */
#include "app/Arguments.h"

#include <cassert>
#include <charconv>
#include <cstdio>
#include <string>

namespace tessera::Arguments {

std::optional<std::uint64_t> Whole(std::string_view text, std::uint64_t lo, std::uint64_t hi) {
    // from_chars takes no sign for an unsigned value and stops at the first non-digit; the end
    // check refuses anything after the digits, and an overflow is reported, not wrapped.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Both bounds are inclusive. Leading zeros are digits like others: "007" with a range of 1 to
    // 10 gives 7 and passes.
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

std::string NumberError(std::string_view what, std::string_view text, std::uint64_t lo,
                        std::uint64_t hi) {
    return "tessera: " + std::string(what) + " wants a whole number from " + std::to_string(lo) +
           " to " + std::to_string(hi) + ", not \"" + std::string(text) + "\"";
}

std::optional<std::uint64_t> Number(std::string_view what, std::string_view text, std::uint64_t lo,
                                    std::uint64_t hi) {
    auto value = Whole(text, lo, hi);
    if (!value) std::fprintf(stderr, "%s\n", NumberError(what, text, lo, hi).c_str());
    return value;
}

std::optional<int> Int(std::string_view what, std::string_view text, int lo, int hi) {
    // Stands before the casts because they would turn a lo of -1 into 2^64 - 1, a lower bound that
    // no int reaches.
    assert(lo >= 0 && lo <= hi && "command-line numbers are counts and indices");
    auto value = Number(what, text, static_cast<std::uint64_t>(lo), static_cast<std::uint64_t>(hi));
    if (!value) return std::nullopt;
    // The narrowing loses nothing: the value is at most hi, itself an int.
    return static_cast<int>(*value);
}

}  // namespace tessera::Arguments
