#include "board/LevelFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "board/LayoutDecoder.h"

namespace tessera::LevelFile {

// Room for the largest layout several times over, in whatever way its lines are written.
static_assert(kMaxBytes > 8 * LayoutDecoder::kMaxText);

namespace {

// Closes the descriptor on every way out of Read.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory, not a level file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a level file";
    if (S_ISSOCK(mode)) return "is a socket, not a level file";
    return nullptr;
}

}  // namespace

std::optional<std::string> Read(const std::string& path, std::string& why) {
    const std::string tooLarge =
        "is larger than " + std::to_string(kMaxBytes) + " bytes, more than any level layout needs";
    // Without O_NONBLOCK, opening a FIFO waits for a writer and opening some devices waits for
    // the device; the kind is checked on what was opened, so nothing is looked up twice.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        why = errno == ENOENT ? "cannot be opened (it does not exist)"
                              : std::string("cannot be opened (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) {
        why = std::string("cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (const char* kind = KindOf(st.st_mode)) {
        why = kind;
        return std::nullopt;
    }
    const bool pipe = S_ISFIFO(st.st_mode);
    if (!pipe && static_cast<std::uintmax_t>(st.st_size) > kMaxBytes) {
        why = tooLarge;
        return std::nullopt;
    }
    std::string contents(kMaxBytes + 1, '\0');
    std::size_t got = 0;
    bool writerSeen = false;  // a pipe's writer has sent bytes or closed its end
    while (got < contents.size()) {
        const ssize_t n = ::read(file.fd, contents.data() + got, contents.size() - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
            writerSeen = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            why = std::string("cannot be read (") + std::strerror(errno) + ")";
            return std::nullopt;
        }
        // The end of a file, or of a pipe whose writer has gone; a FIFO whose writer has not
        // come yet reads as an end too, and gets a short wait for it.
        if (n == 0 && (!pipe || writerSeen)) break;
        const bool waitingForWriter = n == 0;
        pollfd ready{file.fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, waitingForWriter ? kWriterWaitMs : kPipeWaitMs);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) {
            why = waitingForWriter ? "is a pipe with nothing written to it"
                                   : "is a pipe that sent nothing for " +
                                         std::to_string(kPipeWaitMs / 1000) + " seconds";
            return std::nullopt;
        }
        writerSeen = writerSeen || waitingForWriter;
    }
    contents.resize(got);
    if (contents.size() > kMaxBytes) {
        why = tooLarge;
        return std::nullopt;
    }
    if (pipe && contents.empty()) {
        why = "is a pipe with nothing written to it";
        return std::nullopt;
    }
    return contents;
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
        if (eol != std::string_view::npos && contents[eol] == '\r' && next < contents.size() &&
            contents[next] == '\n')
            ++next;
        contents.remove_prefix(next);
        if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
            why = "has a NUL byte at line " + std::to_string(lineNumber) + ", column " +
                  std::to_string(nul + 1) + "; a level file is plain text";
            return std::nullopt;
        }
        if (ended) continue;
        while (!line.empty() && strip(line.front())) line.remove_prefix(1);
        while (!line.empty() && strip(line.back())) line.remove_suffix(1);
        if (line.empty()) continue;
        text += line;
        ended = line.front() == 'z';
    }
    return text;
}

}  // namespace tessera::LevelFile
