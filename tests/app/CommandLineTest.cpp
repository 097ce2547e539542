#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace tessera {
namespace {

struct ProcessResult {
    int code;
    std::string out;
};

ProcessResult RunTessera(const std::string& args) {
    std::string cmd = std::string(TESSERA_BINARY) + " " + args + " 2>/dev/null";
    ProcessResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CommandLineTest, HeadlessRunsAScenePerFrameCountAndExitsCleanly) {
    EXPECT_EQ(RunTessera("--headless --scene Start --frames 10").code, 0);
    EXPECT_EQ(RunTessera("--headless --scene NoSuchScene --frames 1").code, 2);
    EXPECT_EQ(RunTessera("--headless --frames minus").code, 2);
    EXPECT_EQ(RunTessera("--bogus").code, 2);
    EXPECT_EQ(RunTessera("--headless --scene Start --frames 1 --style oracle").code, 0);
    EXPECT_EQ(RunTessera("--headless --scene Start --frames 1 --style fruit").code, 2);
}

TEST(CommandLineTest, ProbePrintsTheExtentsAndTilesOfABuiltInLevel) {
    ProcessResult r = RunTessera("probe level challenge 0");
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "level challenge 0 extents 10 8 10 tiles 40");
    EXPECT_NE(RunTessera("probe level challenge 240").code, 0);
    EXPECT_NE(RunTessera("probe level medium 1").code, 0);
    EXPECT_NE(RunTessera("probe file /nonexistent/mjdef.txt").code, 0);
}

}  // namespace
}  // namespace tessera
