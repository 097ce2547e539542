// Reading level files with a bound: what is refused before it is read whole, and the layout
// text of a file as a designer writes it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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
    std::ofstream(atBound) << std::string(LevelFile::kMaxBytes, 'a');
    std::ofstream(pastBound) << std::string(LevelFile::kMaxBytes + 1, 'a');
    const struct {
        std::string path;
        const char* refusal;  // nullptr: read whole
    } cases[] = {
        {atBound, nullptr},
        {pastBound, "larger than"},
        {"/dev/zero", "larger than"},  // no size to go by: the read itself stops at the bound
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

TEST(LevelFileTest, TheLayoutTextDropsTheDecorationOfEachLineAndStopsAtTheZLine) {
    EXPECT_EQ(LevelFile::LayoutText("\n  \"aa-\" +\r\n\n\t\"aa/\",\n+ \"z\"\nignored after z\n"),
              "aa-aa/z");
    EXPECT_EQ(LevelFile::LayoutText("ab-\nab/"), "ab-ab/") << "a last line without a newline";
    EXPECT_EQ(LevelFile::LayoutText(" \"\" ,\n\n"), "");
}

}  // namespace
}  // namespace tessera
