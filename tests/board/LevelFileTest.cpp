// Reading level files with a bound: what is refused before it is read whole, what is read like
// a file, and the layout text of a file as a designer writes it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "board/LevelFile.h"

namespace tessera {
namespace {

namespace fs = std::filesystem;

TEST(LevelFileTest, AFileIsReadUpToTheBoundAndRefusedPastItOrWhenItIsNoFile) {
    const fs::path dir =
        fs::temp_directory_path() / ("tessera-levelfile-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string atBound = (dir / "at-bound.txt").string();
    const std::string pastBound = (dir / "past-bound.txt").string();
    const std::string fifo = (dir / "nobody-writes").string();
    std::ofstream(atBound) << std::string(LevelFile::kMaxBytes, 'a');
    std::ofstream(pastBound) << std::string(LevelFile::kMaxBytes + 1, 'a');
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* refusal;  // nullptr: read whole
    } cases[] = {
        {atBound, nullptr},
        {pastBound, "larger than"},
        {"/dev/zero", "is a device"},  // endless: read, it would fill the bound for nothing
        {"/dev/null", "is a device"},
        {fifo, "nothing written"},  // opened without waiting for a writer that never comes
        {dir.string(), "is a directory"},
        {(dir / "missing.txt").string(), "cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        auto contents = LevelFile::Read(c.path, why);
        if (!c.refusal) {
            ASSERT_TRUE(contents) << why;
            EXPECT_EQ(contents->size(), LevelFile::kMaxBytes);
        } else {
            EXPECT_FALSE(contents);
            EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
        }
    }
    fs::remove_all(dir);
}

TEST(LevelFileTest, APipeIsReadWholeAsAFileIsAndOnlyUpToTheBound) {
    for (const std::size_t size :
         {std::size_t{3}, LevelFile::kMaxBytes, LevelFile::kMaxBytes + 1}) {
        SCOPED_TRACE(size);
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        // Written in pieces with pauses, as a slow program writes: the reader must wait for the
        // end, not take the first piece for the whole file.
        std::thread writer([&] {
            const std::string bytes(size, 'a');
            for (std::size_t at = 0; at < size; at += 4096) {
                const std::size_t piece = std::min<std::size_t>(4096, size - at);
                if (write(ends[1], bytes.data() + at, piece) != static_cast<ssize_t>(piece)) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(at == 0 ? 50 : 0));
            }
            close(ends[1]);
        });
        std::string why;
        auto contents = LevelFile::Read("/dev/fd/" + std::to_string(ends[0]), why);
        writer.join();
        close(ends[0]);
        if (size <= LevelFile::kMaxBytes) {
            ASSERT_TRUE(contents) << why;
            EXPECT_EQ(contents->size(), size);
        } else {
            EXPECT_FALSE(contents);
            EXPECT_NE(why.find("larger than"), std::string::npos) << why;
        }
    }
}

TEST(LevelFileTest, TheLayoutTextDropsTheDecorationOfEachLineAndStopsAtTheZLine) {
    const struct {
        const char* what;
        std::string contents;
        std::string text;
    } cases[] = {
        {"quoted, joined and indented lines",
         "\n  \"aa-\" +\r\n\n\t\"aa/\",\n+ \"z\"\nignored after z\n", "aa-aa/z"},
        {"a last line without a newline", "ab-\nab/", "ab-ab/"},
        {"nothing but decoration", " \"\" ,\n\n", ""},
        {"a byte-order mark before the first line", "\xEF\xBB\xBF\"ab-\"\nab/", "ab-ab/"},
        {"old-style line ends, a lone CR each", "ab-\rab/\r\rz\rignored", "ab-ab/z"},
        {"CR LF and lone CR mixed", "ab-\r\nab/\rz", "ab-ab/z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        auto text = LevelFile::LayoutText(c.contents, why);
        ASSERT_TRUE(text) << why;
        EXPECT_EQ(*text, c.text);
    }
}

TEST(LevelFileTest, ANulByteIsRefusedWithItsLineAndColumnWhereverItIs) {
    using namespace std::string_literals;
    const struct {
        std::string contents;
        const char* where;
    } cases[] = {
        {"ab\0-\nab/z"s, "line 1, column 3"},
        {"\xEF\xBB\xBF\"ab-\"\r\n\"a\0b/\""s, "line 2, column 3"},  // the mark takes no column
        {"ab-\rab-\r\0ab/z"s, "line 3, column 1"},                  // a lone CR ends a line
        {"ab-ab/\nz\n\0"s, "line 3, column 1"},  // even after the z line: not a text file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        std::string why;
        EXPECT_FALSE(LevelFile::LayoutText(c.contents, why));
        EXPECT_NE(why.find(std::string("NUL byte at ") + c.where), std::string::npos) << why;
    }
}

}  // namespace
}  // namespace tessera
