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
// level, and reading it whole (a device, a log, a disk image) would only stall the start.
constexpr std::size_t kMaxBytes = 64 * 1024;

// The contents of the file at `path`, or nothing with the reason in `why` ("cannot be opened",
// "is a directory", "is larger than …"): a file over kMaxBytes is refused from its size, and
// one without a size (a device, a pipe) after reading one byte past the bound.
[[nodiscard]] std::optional<std::string> Read(const std::string& path, std::string& why);

// The layout text of a level file's contents: each line with every double quote, space, comma,
// plus sign, carriage return and tab removed from both of its ends, the non-empty ones joined,
// up to and including the first that begins with "z".
std::string LayoutText(std::string_view contents);

}  // namespace tessera::LevelFile
