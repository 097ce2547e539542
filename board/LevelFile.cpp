/*
 * Turns a level file's bytes into one layout string in a single pass that takes lines off the
 * front of the contents. Only a NUL byte makes that pass fail; whether the text forms a playable
 * board is not judged here.
 */
#include "board/LevelFile.h"

#include "board/LayoutDecoder.h"
#include "platform/TextFile.h"

namespace tessera::LevelFile {

// Room for the largest layout several times over, in whatever way its lines are written.
static_assert(kMaxBytes > 8 * LayoutDecoder::kMaxText);

std::optional<std::string> Read(const std::string& path, std::string& why) {
    return ReadTextFile(path, kMaxBytes, "any level layout", why);
}

std::optional<std::string> LayoutText(std::string_view contents, std::string& why) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (contents.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        contents.remove_prefix(kByteOrderMark.size());
    auto strip = [](char c) { return c == '"' || c == ' ' || c == ',' || c == '+' || c == '\t'; };
    std::string text;
    bool ended = false;  // the "z" line was read; the lines after it are only checked
    for (std::size_t lineNumber = 1; !contents.empty(); ++lineNumber) {
        const std::size_t eol = contents.find_first_of("\r\n");
        std::string_view line = contents.substr(0, eol);
        std::size_t next = eol == std::string_view::npos ? contents.size() : eol + 1;
        // Taken as two line ends, a CR LF would double the line numbers reported in `why`.
        if (eol != std::string_view::npos && contents[eol] == '\r' && next < contents.size() &&
            contents[next] == '\n')
            ++next;
        contents.remove_prefix(next);
        // Runs before the `ended` test and the stripping, so a NUL after the "z" line is still
        // found and the column counts from the unstripped line.
        if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
            why = "has a NUL byte at line " + std::to_string(lineNumber) + ", column " +
                  std::to_string(nul + 1) + "; a level file is plain text";
            return std::nullopt;
        }
        if (ended) continue;
        while (!line.empty() && strip(line.front())) line.remove_prefix(1);
        while (!line.empty() && strip(line.back())) line.remove_suffix(1);
        if (line.empty()) continue;
        // A line `"a.a-" +` arrives here as `a.a-`; characters inside the line are kept.
        text += line;
        ended = line.front() == 'z';
    }
    // Without a "z" line this is everything joined, and an empty string for empty contents, not
    // nullopt.
    return text;
}

}  // namespace tessera::LevelFile
