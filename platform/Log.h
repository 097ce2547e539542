// The engine log: plain diagnostic lines, never shown to the player.
// Off on the terminal by default (`--log` turns it on); tests capture lines with LogCapture.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

namespace Log {
// Writes one line to every sink (the terminal when enabled, captures in tests).
void Write(std::string_view line);
// An error line: same sinks, prefixed "Error: " on the terminal only.
void Error(std::string_view line);
void SetTerminal(bool enabled);
bool TerminalEnabled();

// Joins the arguments with operator<< into one line.
template <class... Args>
void Line(const Args&... args) {
    std::ostringstream os;
    (os << ... << args);
    Write(os.str());
}
}  // namespace Log

// Collects every line written while it lives (one capture at a time is enough for tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogCapture* previous_;
    friend void Log::Write(std::string_view);
    friend void Log::Error(std::string_view);
};

}  // namespace tessera
