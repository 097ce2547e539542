// The level probe as a user runs it: the executable, its printed lines and its exit code.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tessera {
namespace {

struct Probe {
    int code = -1;
    std::vector<std::string> lines;
};

Probe RunProbe(const std::string& args) {
    std::string cmd = std::string(TESSERA_BINARY) + " probe " + args + " 2>/dev/null";
    Probe r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::string out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}

// Two layers of 9 × 9; the cells given by (row, text) in each, the rest empty.
std::string TwoLayers(const std::vector<std::string>& top, const std::vector<std::string>& bottom) {
    std::string text;
    for (const auto* layer : {&top, &bottom})
        for (size_t row = 0; row < 9; ++row) {
            std::string cells = row < layer->size() ? (*layer)[row] : "";
            cells.resize(9, '.');
            text += cells + (row < 8 ? "-" : "/");
        }
    return text + "z";
}

TEST(ProbeCommandTest, PrintsOneLinePerCubeInBuildOrderWithNameModelTurnGridPointAndFaceSlot) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tessera-probe-" + std::to_string(getpid()) + ".txt"))
                                 .string();
    // Build order is z (row) outermost, then y (layer, the bottom layer first), then x.
    std::ofstream(path) << TwoLayers({"y.a"}, {"a", ".y"});
    Probe r = RunProbe("file " + path);
    std::filesystem::remove(path);
    ASSERT_EQ(r.code, 0);
    const std::vector<std::string> expected = {
        "file " + path + " extents 10 4 10 tiles 4",
        "cube 1 MJ:0:1:1:1 CubeTriSa0 270 0 0 -3.200 1.600 3.200 1",
        "cube 2 MJ:1:1:2:1 CubeTriTa0 270 0 90 -3.200 2.400 3.200 0",
        "cube 3 MJ:2:3:2:1 CubeTriSa0 270 0 0 -1.600 2.400 3.200 1",
        "cube 4 MJ:3:2:1:2 CubeTriTa0 270 0 90 -2.400 1.600 2.400 0",
    };
    EXPECT_EQ(r.lines, expected);
}

TEST(ProbeCommandTest, ABuiltInLevelGetsOneCubeLinePerTile) {
    Probe r = RunProbe("level challenge 0");
    ASSERT_EQ(r.code, 0);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines[0], "level challenge 0 extents 10 8 10 tiles 40");
    EXPECT_EQ(r.lines.size(), 41u);
    for (size_t i = 1; i < r.lines.size(); ++i)
        EXPECT_EQ(
            r.lines[i].rfind("cube " + std::to_string(i) + " MJ:" + std::to_string(i - 1) + ":", 0),
            0u)
            << r.lines[i];
}

TEST(ProbeCommandTest, APathThatIsNoFileEndsAtOnceWithAMessageAndAPipeReadsLikeAFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("tessera-probe-pipes-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.txt").string();
    const std::string fifo = (dir / "fifo").string();
    std::ofstream(good) << TwoLayers({"y.a"}, {"a", ".y"});
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string probe = std::string(TESSERA_BINARY) + " probe file ";
    const struct {
        const char* what;
        std::string shell;  // run by bash, for its process substitution
        int code;
        std::string said;  // in the output on success, in the messages on a refusal
    } cases[] = {
        {"a device, which has no end", probe + "/dev/zero", 1, "\"/dev/zero\" is a device"},
        {"a FIFO nothing writes to", probe + fifo, 1, "is a pipe with nothing written to it"},
        {"a directory", probe + dir.string(), 1, "is a directory"},
        {"a process substitution", probe + "<(cat " + good + ")", 0, "extents 10 4 10 tiles 4"},
        {"a pipe on standard input", "cat " + good + " | " + probe + "/dev/stdin", 0,
         "extents 10 4 10 tiles 4"},
        // Read once: a second read would find the FIFO empty, or wait for a writer.
        // The writer has a bound and streams of its own: were the reader to give up first, a
        // writer left waiting on the FIFO would hold this test's output open for ever.
        {"a FIFO with a writer",
         "timeout 20 sh -c \"cat " + good + " > " + fifo + "\" </dev/null >/dev/null 2>&1 & " +
             probe + fifo,
         0, "extents 10 4 10 tiles 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string streams = c.code == 0 ? " 2>/dev/null" : " 2>&1 >/dev/null";
        const std::string cmd = "timeout 20 bash -c '" + c.shell + streams + "'";
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_TRUE(p);
        std::string said;
        std::array<char, 4096> buf{};
        for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) said.append(buf.data(), n);
        const int status = pclose(p);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.code) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessera
