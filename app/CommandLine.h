// The command line of the tessera executable: one table of options that both parses the
// arguments and prints the usage, and one table of commands, each run by a function of its own
// (Commands.h). Called by main, which alone ends the process.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"

namespace tessera {

constexpr int kMaxSamples = 16;  // the most multisampling a GL implementation offers
constexpr int kMinSide = kMinWindowSide, kMaxSide = kMaxWindowSide;  // --size, in pixels

// The options the arguments give, or why they give none (one line, without a newline; with
// `withUsage` the usage belongs after it).
struct ParsedArguments {
    std::optional<Options> options;
    std::string error;
    bool withUsage = false;
};

// Reads the arguments against the option table; changes nothing outside the value it returns.
[[nodiscard]] ParsedArguments Parse(const std::vector<std::string>& args);

// The usage text, made from the command and option tables.
[[nodiscard]] std::string Usage();

// Runs the command the arguments name; returns the process exit code.
[[nodiscard]] int RunCommandLine(const std::vector<std::string>& args);

}  // namespace tessera
