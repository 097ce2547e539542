/*
 * Checks the game's command line from the outside: most tests start the game as a child process
 * through RunTessera and judge it by its exit code and by what it prints. A finished run gives 0,
 * refused arguments give 2, an unusable store or display gives 1, and a run stopped by SIGTERM
 * gives 143. The last two tests call Usage and Parse inside the test process instead, so they see
 * the parsed options themselves. Tests that need files make them in the temporary directory under
 * names holding the process id, so that test processes running at once do not meet.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "shell/StartScript.h"
#include "tests/app/TesseraProcess.h"

namespace tessera {
namespace {

TEST(CommandLineTest, HeadlessRunsAScenePerFrameCountAndExitsCleanly) {
    EXPECT_EQ(RunTessera("--headless --scene Start --frames 10").code, 0);
    // A well-formed name that matches no scene ends with the same code as a malformed number or an
    // unknown option.
    EXPECT_EQ(RunTessera("--headless --scene NoSuchScene --frames 1").code, 2);
    EXPECT_EQ(RunTessera("--headless --frames minus").code, 2);
    EXPECT_EQ(RunTessera("--bogus").code, 2);
    EXPECT_EQ(RunTessera("--headless --scene Start --frames 1 --style oracle").code, 0);
    EXPECT_EQ(RunTessera("--headless --scene Start --frames 1 --style fruit").code, 2);
}

TEST(CommandLineTest, ProbePrintsTheExtentsAndTilesOfABuiltInLevel) {
    ProcessResult r = RunTessera("probe level challenge 0");
    ASSERT_EQ(r.code, 0);
    // Only the first line is compared, so the probe may print more below it.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "level challenge 0 extents 10 8 10 tiles 40");
    // Levels count from 0 here, so 240 is the first index past the 240 challenges. These three
    // refusals ask just for a failure; the next test fixes the code for the out-of-range index.
    EXPECT_NE(RunTessera("probe level challenge 240").code, 0);
    EXPECT_NE(RunTessera("probe level medium 1").code, 0);
    EXPECT_NE(RunTessera("probe file /nonexistent/mjdef.txt").code, 0);
}

TEST(CommandLineTest, EveryNumberIsTakenWholeAndInRangeOrRefusedWithExitTwo) {
    // Several rows sit one step outside a limit: 17 samples, a width of 15, a height of 8193, easy
    // level 150. 4294967396 is 2^32 + 100, which cut to 32 bits would pass as a width of 100, and
    // 18446744073709551616 is 2^64, one more than a 64-bit seed can hold.
    const struct {
        const char* args;
        const char* named;  // what the message names
    } bad[] = {
        {"--headless --frames 4294967296", "--frames"},  // would wrap around to 0
        {"--headless --frames 2147483648", "--frames"},  // would wrap to a negative count
        {"--headless --frames 10x", "--frames"},
        {"--headless --frames -1", "--frames"},
        {"--headless --frames +5", "--frames"},
        {"--headless --frames ''", "--frames"},
        {"--headless --frames", "--frames"},
        {"--headless --samples 99", "--samples"},  // was clamped to 16 without a word
        {"--headless --samples 17", "--samples"},
        {"--headless --seed 18446744073709551616", "--seed"},
        {"--headless --size 100x100junk", "--size"},
        {"--headless --size 100x", "--size"},
        {"--headless --size 100x100x100", "--size"},
        {"--headless --size 15x100", "--size"},
        {"--headless --size 100x8193", "--size"},
        {"--headless --size 4294967396x100", "--size"},
        {"--level easy 4294967296 --screenshot /dev/null", "--level"},
        {"--play easy 1e3", "--play"},
        {"--at-frame 5junk autoplay easy 0", "--at-frame"},
        {"probe level easy 4294967296", "probe level"},
        {"probe level easy -1", "probe level"},
        {"probe level easy 150", "levels 0 to 149"},  // checked as the level view checks it
        {"probe level challenge 240", "levels 0 to 239"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.args);
        // The order of the redirections matters: stderr first takes over the captured stream, then
        // stdout is thrown away, so r.out holds just the messages. The other way round both would
        // be lost.
        ProcessResult r = RunTessera(c.args, " 2>&1 >/dev/null");
        EXPECT_EQ(r.code, 2);
        // Exit code 2 alone could come from another argument of the same row; the message has to
        // name the one at fault.
        EXPECT_NE(r.out.find(c.named), std::string::npos) << r.out;
    }
    // The ends of each range are taken.
    EXPECT_EQ(RunTessera("--headless --scene Start --frames 0 --seed 18446744073709551615 "
                         "--samples 16 --size 16x8192")
                  .code,
              0);
    // Index 199 is the last of the 200 hard levels.
    EXPECT_EQ(RunTessera("probe level hard 199").code, 0);
}

// A level as the game shows it (1-1, 2-120, C-12) opens the same level as its set and index.
TEST(CommandLineTest, PlayAndAutoplayTakeALevelAsTheGameShowsIt) {
    // The shown number counts from 1 and the index from 0, so "hard 119" must show as 2-120. A
    // small c is accepted and shown as C. The refused rows lie just outside a set, mix two sets,
    // or give a range backwards.
    const struct {
        const char* args;
        int code;
        const char* wanted;  // in the output: the level text of the HUD, or the message
    } cases[] = {
        {"--play 1-1 --headless --frames 3 --dump", 0, "LevelText active 1 text \"1-1\""},
        {"--play 2-120 --headless --frames 3 --dump", 0, "LevelText active 1 text \"2-120\""},
        {"--play c-1 --headless --frames 3 --dump", 0, "LevelText active 1 text \"C-1\""},
        {"--play hard 119 --headless --frames 3 --dump", 0, "LevelText active 1 text \"2-120\""},
        {"--play 1-151 --headless --frames 1", 2, "1-1 to 1-150, not 1-151"},
        {"--play C-0 --headless --frames 1", 2, "C-1 to C-240, not C-0"},
        {"autoplay 1-2 C-3", 2, "same set"},
        {"autoplay C-3 C-2", 2, "comes before"},
    };
    for (const auto& c : cases) {
        // Both streams are kept, because the wanted text is dump output in the rows that succeed
        // and an error message in the others.
        const ProcessResult r = RunTessera(c.args, " 2>&1");
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.wanted), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST(CommandLineTest, HelpListsTheKeysAndTheShownLevelForm) {
    const ProcessResult r = RunTessera("--help");
    ASSERT_EQ(r.code, 0);
    for (const char* wanted : {"F11 or Alt+Enter", "Page Up / Page Down", "Escape", "wheel",
                               "pinch", "1-1, 2-120, C-12"})
        EXPECT_NE(r.out.find(wanted), std::string::npos) << wanted;
}

TEST(CommandLineTest, VersionPrintsTheNameAndVersion) {
    ProcessResult r = RunTessera("--version");
    EXPECT_EQ(r.code, 0);
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test
    // that does not search the rest of the output.
    EXPECT_EQ(r.out.rfind("tessera ", 0), 0u) << r.out;
    // Any digit will do, so a new version number does not break the test.
    EXPECT_NE(r.out.find_first_of("0123456789"), std::string::npos) << r.out;
}

// The store's refusals reach the player without --log, and the game does not start.
TEST(CommandLineTest, AStoreThatCannotBeUsedEndsTheStartWithExitOneAndAMessage) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tessera-cli-" + std::to_string(getpid()));
    fs::create_directories(dir / "folder");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game opens the file.
    std::ofstream(dir / "notes.txt") << "someone's notes";
    // The first path uses a regular file as a parent folder, which no file system call can turn
    // into a directory. The other two exist already but are the wrong kind of thing.
    const struct {
        std::string store;
        const char* says;
    } cases[] = {
        {(dir / "notes.txt" / "store.sqlite").string(), "cannot make the folder"},
        {(dir / "folder").string(), "is a directory"},
        {(dir / "notes.txt").string(), "not an SQLite database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        ProcessResult r = RunTessera("--headless --scene Start --frames 1 --store " + c.store,
                                     " 2>&1 >/dev/null");
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(c.store), std::string::npos) << r.out;
    }
    // Being refused must also leave the player's file as it was, so its content is read back.
    std::ifstream notes(dir / "notes.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "someone's notes");
    fs::remove_all(dir);
}

// Without a display SDL would fall back to a driver that shows nothing, and the game would run
// unseen until killed; only SDL_VIDEODRIVER asks for that on purpose.
TEST(CommandLineTest, AWindowWithoutADisplayEndsAtOnceWithOneMessage) {
    const std::string store = (std::filesystem::temp_directory_path() /
                               ("tessera-nodisplay-" + std::to_string(getpid()) + ".sqlite"))
                                  .string();
    // The display strings are arguments for env: the first sets the variable, the second removes
    // it.
    const struct {
        const char* display;
        const char* says;
    } displays[] = {
        {"DISPLAY=:4321", "nothing answers at DISPLAY=:4321"},  // no X server there
        {"-u DISPLAY", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
    };
    for (const auto& d : displays)
        for (const char* command : {"", "--play easy 0", "autoplay easy 0 --window"}) {
            SCOPED_TRACE(std::string(d.display) + " " + command);
            // The child would inherit the SDL_VIDEODRIVER that TestMain sets and run on the
            // offscreen driver, so env removes it, together with the variables that lead to a
            // Wayland display. If the game runs on unseen, timeout ends it with 124 and the code
            // check fails instead of the test hanging.
            const ProcessResult r = RunTessera(
                std::string(command) + " --store " + store, " 2>&1 >/dev/null",
                std::string(
                    "timeout 60 env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR ") +
                    d.display);
            EXPECT_EQ(r.code, 1) << r.out;
            EXPECT_NE(r.out.find("no display to show a window on"), std::string::npos) << r.out;
            EXPECT_NE(r.out.find(d.says), std::string::npos) << r.out;
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << "one line: " << r.out;
        }
    std::filesystem::remove(store);
}

// A bot run in a window, stopped from outside, says so: not that its window was closed.
TEST(CommandLineTest, AWindowRunStoppedByASignalSaysSoAndExitsAsStoppedRunsDo) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tessera-signal-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string log = (dir / "log.txt").string();
    // The renderer's log line comes once the window is open and the signals are caught.
    const std::string script = std::string(TESSERA_BINARY) +
                               " autoplay easy 0 --window --log --store " +
                               (dir / "store.sqlite").string() + " >/dev/null 2>" + log +
                               " & pid=$!; until grep -q ^Renderer: " + log +
                               "; do sleep 0.1; done; kill -TERM $pid; wait $pid; echo $?";
    // The single quotes keep $!, $pid and $? from the shell popen starts, so the inner sh expands
    // them. The time limit also bounds the until loop, which would spin for good if the log line
    // never came.
    FILE* p = popen(("timeout 120 sh -c '" + script + "'").c_str(), "r");
    ASSERT_TRUE(p);
    std::array<char, 64> buf{};
    // Nothing printed, as after a timeout, leaves the code empty and fails the comparison below.
    const std::string code = fgets(buf.data(), buf.size(), p) ? buf.data() : "";
    pclose(p);
    std::ifstream in(log);
    const std::string said(std::istreambuf_iterator<char>(in), {});
    // A shell reports a death or exit by signal as 128 plus its number, and SIGTERM is 15; the
    // newline is echo's.
    EXPECT_EQ(code, "143\n") << said;
    EXPECT_NE(said.find("tessera: stopped by a signal (Terminated)"), std::string::npos) << said;
    EXPECT_EQ(said.find("window was closed"), std::string::npos) << said;
    fs::remove_all(dir);
}

// The usage is made from the table the parser reads, so every option it lists is taken, with
// values of the form it shows.
TEST(CommandLineTest, EveryOptionTheUsageListsIsTakenWithTheValuesItShows) {
    // Keyed by the value form as the usage prints it, with the empty key for options that take
    // none. "SET N" stands for two arguments. An option with a new form needs an entry here.
    const std::map<std::string, std::vector<std::string>> example = {
        {"", {}},
        {"WxH", {"100x200"}},
        {"NAME", {"Menu"}},
        {"SET N", {"hard", "3"}},
        {"N", {"2"}},
        {"K", {"2"}},
        {"OUT.png", {"out.png"}},
        {"PATH", {"some/file"}},
        {"FILE", {"some/file"}},
        {"en|zh", {"zh"}},
        {"mahjong|plant|oracle", {"plant"}},
    };
    const std::string usage = Usage();
    EXPECT_NE(usage.find("--level SET N"), std::string::npos) << usage;
    // The 10 skips the heading itself: eight characters of "options:" and the two newlines around
    // it.
    std::istringstream lines(usage.substr(usage.find("\noptions:\n") + 10));
    int listed = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0) continue;  // a continued line of words
        // The option and its value form end at the first double space after the indent. From "
        // --level SET N  ..." this takes "--level SET N", which splits into the name "--level" and
        // the value "SET N" and is parsed as --level hard 3.
        const std::string left = line.substr(2, line.find("  ", 2) - 2);
        const std::string name = left.substr(0, left.find(' '));
        // The size check is needed because substr throws when its start lies past the end, as it
        // would for an option without a value.
        const std::string value = left.size() > name.size() ? left.substr(name.size() + 1) : "";
        SCOPED_TRACE(left);
        // This must stop the test, since at() below would throw for a missing form.
        ASSERT_EQ(example.count(value), 1u) << "no example for " << value;
        std::vector<std::string> args = {name};
        for (const std::string& v : example.at(value)) args.push_back(v);
        const ParsedArguments parsed = Parse(args);
        EXPECT_TRUE(parsed.options) << parsed.error;
        ++listed;
    }
    // Without this a usage whose lines no longer match the indent would pass with nothing tested.
    EXPECT_GT(listed, 0);
}

// Parsing hands back what it found or why it refused; printing and exiting are main's.
TEST(CommandLineTest, ParsingReturnsTheOptionsOrTheReasonAndChangesNothingElse) {
    // --help stands in the middle to show that it does not cut the parsing short: the options
    // after it still arrive.
    const ParsedArguments help = Parse({"--log", "--help", "--no-ads", "--lang", "zh"});
    ASSERT_TRUE(help.options);
    EXPECT_TRUE(help.options->help && help.options->log && help.options->adsOff);
    EXPECT_FALSE(help.options->language.empty());
    // Launch is shared static state, so a Parse that wrote to it directly would show here.
    EXPECT_TRUE(StartScript::Launch.language.empty());
    EXPECT_FALSE(StartScript::Launch.adsOff);

    // A known option with a bad or absent value gets a message alone; the usage is asked for when
    // the option itself is unknown, even after a valid one.
    const struct {
        std::vector<std::string> args;
        const char* says;
        bool withUsage;
    } refused[] = {
        {{"--frames"}, "--frames needs a number", false},
        {{"--level", "easy"}, "--level needs a number", false},
        {{"--style", "fruit"}, "--style wants mahjong, plant or oracle, not \"fruit\"", false},
        {{"--lang", "fr"}, "--lang wants en or zh", false},
        {{"--frames", "1", "--bogus"}, "unknown option --bogus", true},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.says);
        const ParsedArguments r = Parse(c.args);
        EXPECT_FALSE(r.options);
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
        EXPECT_EQ(r.withUsage, c.withUsage);
    }
}

}  // namespace
}  // namespace tessera
