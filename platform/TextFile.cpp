#include "platform/TextFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace tessera {

namespace {

// Closes the descriptor on every way out of Read.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
    if (S_ISSOCK(mode)) return "is a socket";
    return nullptr;
}

}  // namespace

std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes,
                                        const char* what, std::string& why) {
    const std::string tooLarge =
        "is larger than " + std::to_string(maxBytes) + " bytes, more than " + what + " needs";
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
        why = std::string(kind) + ", not a file";
        return std::nullopt;
    }
    const bool pipe = S_ISFIFO(st.st_mode);
    if (!pipe && static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        why = tooLarge;
        return std::nullopt;
    }
    std::string contents(maxBytes + 1, '\0');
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
    if (contents.size() > maxBytes) {
        why = tooLarge;
        return std::nullopt;
    }
    if (pipe && contents.empty()) {
        why = "is a pipe with nothing written to it";
        return std::nullopt;
    }
    return contents;
}

}  // namespace tessera
