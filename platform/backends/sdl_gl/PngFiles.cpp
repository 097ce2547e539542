#include "platform/backends/sdl_gl/PngFiles.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace tessera::gl {

namespace {

// libpng reports errors by longjmp; nothing with a destructor may live in the frames it skips,
// so the writer's state is plain data and the caller owns the file.
struct WriteJob {
    std::FILE* file;
    int width, height;
    int stripRows;
    unsigned char* strip;  // stripRows packed rows, owned by the caller
    FillPngRows fill;
    void* context;
    char message[200];
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* job = static_cast<WriteJob*>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof job->message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

bool WriteRows(WriteJob& job) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
    if (!png) {
        std::snprintf(job.message, sizeof job.message, "libpng does not start");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, job.file);
    // The default level spends most of a screenshot's time in zlib for a few per cent of size;
    // the sub filter alone keeps the smooth backdrops small, and after it the rows are mostly
    // runs, which zlib's run-length mode packs smaller and sooner than its fastest search.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(job.width),
                 static_cast<png_uint_32>(job.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const size_t row = static_cast<size_t>(job.width) * 4;
    for (int first = 0; first < job.height; first += job.stripRows) {
        const int count = std::min(job.stripRows, job.height - first);
        job.fill(job.context, first, count, job.strip);
        for (int y = 0; y < count; ++y)
            png_write_row(png, job.strip + static_cast<size_t>(y) * row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

const char* NotAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (!S_ISREG(mode)) return "is not a regular file";
    return nullptr;
}

// Opens `path` for a new picture: a file this run makes when nothing is there (`created` then
// says so: only such a file may be removed when the writing fails), or an existing regular file,
// emptied. Anything else is refused before it is opened for writing: a FIFO without a reader
// would hold the run for ever, and a device would be written into, or lost if it were replaced.
std::FILE* OpenForPicture(const std::string& path, bool& created, std::string& why) {
    created = false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        created = true;
    } else if (errno == EEXIST) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) {
            if (const char* kind = NotAFile(st.st_mode)) {
                why = kind;
                return nullptr;
            }
        }
        // Checked again on what was opened, in case the path changed in between; O_NONBLOCK
        // keeps a FIFO put there meanwhile from holding the open.
        fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 && ::fstat(fd, &st) == 0) {
            if (const char* kind = NotAFile(st.st_mode)) {
                ::close(fd);
                why = kind;
                return nullptr;
            }
            if (::fcntl(fd, F_SETFL, 0) != 0 || ::ftruncate(fd, 0) != 0) {
                why = std::string("cannot be emptied: ") + std::strerror(errno);
                ::close(fd);
                return nullptr;
            }
        }
    }
    if (fd < 0) {
        why = std::string("cannot open for writing: ") + std::strerror(errno);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        why = std::string("cannot open for writing: ") + std::strerror(errno);
        ::close(fd);
        if (created) ::unlink(path.c_str());
    }
    return file;
}

}  // namespace

bool ReadPng(const std::string& path, RgbaImage& image, std::string* error) {
    image = {};
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        if (error) *error = png.message;
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        if (error) *error = png.message;
        png_image_free(&png);
        return false;
    }
    image.pixels = std::move(pixels);
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    return true;
}

bool WritePng(const std::string& path, const unsigned char* rgba, int width, int height,
              std::string* error) {
    struct Whole {
        const unsigned char* rgba;
        size_t row;
    } whole{rgba, static_cast<size_t>(width) * 4};
    // The rows are there already: the strip is one row, copied from them.
    return WritePng(
        path, width, height, 1,
        [](void* context, int first, int, unsigned char* rows) {
            const auto* w = static_cast<const Whole*>(context);
            std::memcpy(rows, w->rgba + static_cast<size_t>(first) * w->row, w->row);
        },
        &whole, error);
}

bool WritePng(const std::string& path, int width, int height, int stripRows, FillPngRows fill,
              void* context, std::string* error) {
    stripRows = std::clamp(stripRows, 1, std::max(height, 1));
    std::vector<unsigned char> strip(static_cast<size_t>(width) * 4 *
                                     static_cast<size_t>(stripRows));
    bool created = false;
    std::string why;
    WriteJob job{OpenForPicture(path, created, why),
                 width,
                 height,
                 stripRows,
                 strip.data(),
                 fill,
                 context,
                 {}};
    if (!job.file) {
        if (error) *error = why;
        return false;
    }
    bool ok = WriteRows(job);
    if (std::fclose(job.file) != 0 && ok) {
        std::snprintf(job.message, sizeof job.message, "%s", std::strerror(errno));
        ok = false;
    }
    if (!ok && error) *error = job.message;
    // What this run did not make stays, even half written: the path may name what the player
    // keeps, and the message says the writing failed.
    if (!ok && created) ::unlink(path.c_str());
    return ok;
}

}  // namespace tessera::gl
