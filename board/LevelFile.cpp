/*
 * Brings a hand-written level file into the unbroken text the decoder expects. Read fetches the
 * raw bytes under a size limit; LayoutText then trims each line and joins what is left. The
 * joining matters because the decoder takes a leftover quote or line break for an empty cell.
 */
#include "board/LevelFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "board/LayoutDecoder.h"

namespace tessera::LevelFile {

namespace fs = std::filesystem;

// Room for the largest layout several times over, in whatever way its lines are written.
static_assert(kMaxBytes > 8 * LayoutDecoder::kMaxText);

std::optional<std::string> Read(const std::string& path, std::string& why) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        why = "cannot be opened (it does not exist)";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        why = "is a directory, not a level file";
        return std::nullopt;
    }
    const std::string tooLarge =
        "is larger than " + std::to_string(kMaxBytes) + " bytes, more than any level layout needs";
    if (fs::is_regular_file(status)) {
        const std::uintmax_t size = fs::file_size(path, ec);
        if (!ec && size > kMaxBytes) {
            why = tooLarge;
            return std::nullopt;
        }
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        why = "cannot be opened";
        return std::nullopt;
    }
    // The extra byte tells a full file from an oversized one: 65536 bytes pass, 65537 do not, even
    // if the file grew after the size check.
    std::string contents(kMaxBytes + 1, '\0');
    file.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    contents.resize(static_cast<std::size_t>(file.gcount()));
    if (contents.size() > kMaxBytes) {
        why = tooLarge;
        return std::nullopt;
    }
    // A file shorter than the buffer sets eofbit and failbit, so only bad() marks a real read
    // error.
    if (file.bad()) {
        why = "cannot be read";
        return std::nullopt;
    }
    return contents;
}

std::string LayoutText(std::string_view contents) {
    auto strip = [](char c) {
        return c == '"' || c == ' ' || c == ',' || c == '+' || c == '\r' || c == '\t';
    };
    std::string text;
    while (!contents.empty()) {
        const size_t eol = contents.find('\n');
        std::string_view line = contents.substr(0, eol);
        // A last line without a newline consumes everything left, which ends the loop.
        contents.remove_prefix(eol == std::string_view::npos ? contents.size() : eol + 1);
        while (!line.empty() && strip(line.front())) line.remove_prefix(1);
        while (!line.empty() && strip(line.back())) line.remove_suffix(1);
        // Blank or punctuation-only lines must stop here, since front() below needs a character.
        if (line.empty()) continue;
        text += line;
        if (line.front() == 'z') break;
    }
    return text;
}

}  // namespace tessera::LevelFile
