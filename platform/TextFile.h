// Reading a text file the player names (a level file, a script): opened once, never waited on,
// and bounded. Used at a command's start, never per frame.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tessera {

// How long a pipe may stay silent before its reader gives up, in milliseconds: a writer that
// holds the pipe open and sends nothing would otherwise hold the start for ever.
constexpr int kPipeWaitMs = 10'000;
// How long a named FIFO that nothing has opened for writing yet is waited for: long enough for
// a writer started beside the reader (`cat level.txt > fifo & tessera …`), not for a person.
constexpr int kWriterWaitMs = 3'000;

// The contents of the file at `path`, or nothing with the reason in `why` ("cannot be opened",
// "is a directory, not a file", "is a device, not a file", "is larger than …"). A regular file
// over `maxBytes` is refused from its size; a pipe (`<(cat level.txt)`, a named FIFO with a
// writer) is read like a file, up to one byte past the bound, and refused when nothing writes
// to it. Opening never waits for a writer. `what` names the contents for the message on size
// ("a level layout").
[[nodiscard]] std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes,
                                                      const char* what, std::string& why);

}  // namespace tessera
