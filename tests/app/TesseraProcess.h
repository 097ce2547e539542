// The built executable run as a shell runs it, for the tests of its commands and their exit
// codes.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace tessera {

struct ProcessResult {
    int code;         // the exit status, or -1 when the process did not exit by itself
    std::string out;  // what `streams` let through
};

// `streams` picks what is read back: " 2>/dev/null" the output, " 2>&1" both, " 2>&1 >/dev/null"
// the messages; `env` (VAR=value …) goes before the command.
inline ProcessResult RunTessera(const std::string& args, const char* streams = " 2>/dev/null",
                                const std::string& env = "") {
    const std::string cmd = env + " " + std::string(TESSERA_BINARY) + " " + args + streams;
    ProcessResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace tessera
