// The tessera executable: plays the game in a window, or runs scenes headless, probes levels,
// writes screenshots and galleries. See `tessera --help`.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return tessera::RunCommandLine(args);
}
