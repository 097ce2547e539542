// Reading a level file: the layout text a designer writes by hand, spread over lines and
// written as quoted, comma- or plus-joined pieces. Used by the board's file level start
// (MakeCube::LoadData) and by `tessera probe file`, at a level start, never per frame.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessera::LevelFile {

// The largest level file read, in bytes. The largest layout the board holds (17 cells a row,
// 17 rows, 16 layers) is under the decoder's 5000 characters; written with every row on a line
// of its own, quoted, indented and joined, it stays far below this. Anything larger is not a
// level, and reading it whole (a log, a disk image) would only stall the start.
constexpr std::size_t kMaxBytes = 64 * 1024;

// The contents of the file at `path` as ReadTextFile (platform/TextFile.h) gives them, bounded
// by kMaxBytes.
[[nodiscard]] std::optional<std::string> Read(const std::string& path, std::string& why);

// The layout text of a level file's contents: each line with every double quote, space, comma,
// plus sign and tab removed from both of its ends, the non-empty ones joined, up to and
// including the first that begins with "z". A UTF-8 byte-order mark at the start is skipped;
// a lone carriage return ends a line as a line feed does (an editor wrote old-style line ends),
// and a CR LF pair is one line end. Nothing, with the line and column in `why`, when the file
// holds a NUL byte anywhere: no editor writes one into a text, so the file is not the layout it
// seems.
[[nodiscard]] std::optional<std::string> LayoutText(std::string_view contents, std::string& why);

}  // namespace tessera::LevelFile
