// Whole numbers on the command line: every option and command that takes a number reads it
// here, so that each is parsed whole and checked against its range in one way. A bad number is
// the user's mistake: a message on stderr naming the option, and the caller exits with 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessera::Arguments {

// `text` as a decimal number from `lo` to `hi`: digits only, nothing before or after them, no
// sign, and a value past the range (even past 64 bits) is out of range, never wrapped around.
[[nodiscard]] std::optional<std::uint64_t> Whole(std::string_view text, std::uint64_t lo,
                                                 std::uint64_t hi);

// The message for `text` that Whole refused: what `what` (an option or argument name) wants.
[[nodiscard]] std::string NumberError(std::string_view what, std::string_view text,
                                      std::uint64_t lo, std::uint64_t hi);

// As Whole, saying on stderr what `what` (an option or argument name) wants when `text` is not.
[[nodiscard]] std::optional<std::uint64_t> Number(std::string_view what, std::string_view text,
                                                  std::uint64_t lo, std::uint64_t hi);

// As Number, for a value that goes into an int.
[[nodiscard]] std::optional<int> Int(std::string_view what, std::string_view text, int lo, int hi);

}  // namespace tessera::Arguments
