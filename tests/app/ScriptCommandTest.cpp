#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/TesseraProcess.h"

namespace tessera {
namespace {

// A script file of its own for each test, removed at the end.
class ScriptCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("tessera-script-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Write(const std::string& text) {
        const std::string path = (dir_ / "script.txt").string();
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(ScriptCommandTest, AMalformedLineIsRefusedWithItsNumberBeforeAnythingRuns) {
    const struct {
        const char* text;
        const char* said;
    } bad[] = {
        {"wait 1\ntap 10\n", ":3: tap wants X Y"},
        {"# comment\n\ndrag 1 2 3 4 0\n", ":4: drag wants FRAMES"},
        {"drag 1 2 3 x 5\n", ":2: drag wants X1 Y1 X2 Y2 as numbers"},
        {"key home\n", ":2: no key named \"home\""},
        {"wheel up\n", ":2: wheel wants N as a number"},
        {"resize 10 100\n", ":2: resize wants W H"},
        {"wait -1\n", ":2: wait wants FRAMES"},
        {"dump now\n", ":2: dump wants nothing after it"},
        {"screenshot\n", ":2: screenshot wants PATH"},
        {"tap 1 2\nfly 3\n", ":3: unknown command \"fly\""},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        // A dump first (line 1): a line that was run would print the scene tree before the refusal.
        ProcessResult r = RunTessera("--script " + Write(std::string("dump\n") + c.text), " 2>&1");
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("obj "), std::string::npos) << r.out;
    }
    EXPECT_EQ(RunTessera("--script " + (dir_ / "none.txt").string()).code, 2);
}

// The script is read like a level file: once, never waited on, bounded; through a pipe too.
TEST_F(ScriptCommandTest, AScriptThatIsNoFileIsRefusedAtOnceAndOneThroughAPipeRuns) {
    const std::string fifo = (dir_ / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string args;
        int code;
        const char* said;
    } cases[] = {
        {"--script " + fifo, 2, "is a pipe with nothing written to it"},
        {"--script /dev/zero", 2, "is a device, not a file"},
        {"--script " + dir_.string(), 2, "is a directory, not a file"},
        {"--script /dev/stdin < " + Write("dump\n"), 0, "obj "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ProcessResult r = RunTessera(c.args, " 2>&1", "timeout 60");
        EXPECT_EQ(r.code, c.code) << r.out;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
    }
}

TEST_F(ScriptCommandTest, TapsActThroughTheScreenAndTheGamesQuitEndsTheScriptEarly) {
    // The splash, then Easy in the menu (a portrait screen, points from the top left).
    ProcessResult r = RunTessera("--script " + Write("wait 120\ntap 270 345\nwait 60\ndump\n") +
                                 " --size 540x960");
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("obj LevelScript"), std::string::npos) << r.out.substr(0, 2000);

    // Escape on the menu's main view quits the game; what follows never runs.
    r = RunTessera("--script " + Write("wait 120\nkey escape\nwait 30\ndump\n"));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(ScriptCommandTest, StartsInTheNamedSceneOrLevel) {
    ProcessResult r = RunTessera("--script " + Write("dump\n") + " --scene Menu");
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("obj TarMenuObjects "), std::string::npos);
    r = RunTessera("--script " + Write("wait 2\ndump\n") + " --play easy 3");
    ASSERT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("text \"1-4\""), std::string::npos) << r.out.substr(0, 3000);
    EXPECT_EQ(RunTessera("--script " + Write("dump\n") + " --scene Nowhere").code, 2);
    EXPECT_EQ(RunTessera("--script " + Write("dump\n") + " --play easy 150").code, 2);
}

}  // namespace
}  // namespace tessera
