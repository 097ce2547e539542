// The command line of the tessera executable, one function per command.
#pragma once

#include <string>
#include <vector>

namespace tessera {

// Runs the command the arguments name; returns the process exit code.
int RunCommandLine(const std::vector<std::string>& args);

}  // namespace tessera
