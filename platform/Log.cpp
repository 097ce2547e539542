/*
 * Sends log lines to stderr when the terminal is enabled and to the innermost live LogCapture when
 * one exists.
 */
#include "platform/Log.h"

#include <cstdio>

namespace tessera {

namespace {
bool gTerminal = false;
LogCapture* gCapture = nullptr;
}  // namespace

void Log::Write(std::string_view line) {
    if (gTerminal) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (gCapture) gCapture->lines_.emplace_back(line);
}

void Log::Error(std::string_view line) {
    if (gTerminal)
        std::fprintf(stderr, "Error: %.*s\n", static_cast<int>(line.size()), line.data());
    // Stored without the "Error: " prefix that the terminal shows.
    if (gCapture) gCapture->lines_.emplace_back(line);
}

void Log::SetTerminal(bool enabled) {
    gTerminal = enabled;
}
bool Log::TerminalEnabled() {
    return gTerminal;
}

// Captures nest as a stack: the inner one takes the lines until it ends, so they must be destroyed
// in reverse order of creation.
LogCapture::LogCapture() : previous_(gCapture) {
    gCapture = this;
}
LogCapture::~LogCapture() {
    gCapture = previous_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace tessera
