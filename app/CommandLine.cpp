// The command line: the option table and the command table, the parser that reads the first
// and the usage printed from both, and the dispatch to the command the arguments name.
//
// Index: readers of option values · the option table · the command table · parsing · usage ·
// running a command
#include "app/CommandLine.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <sstream>
#include <string_view>

#include "app/Arguments.h"
#include "app/Commands.h"
#include "app/LevelEntry.h"
#include "levels/LevelSets.h"
#include "menus/MenuScript.h"
#include "platform/Log.h"
#include "shell/AdSettings.h"
#include "shell/StartScript.h"

namespace tessera {

namespace {

// ---- readers of option values ----

// The arguments after an option, read by its reader; `error` says what was wrong.
struct OptionValues {
    const std::vector<std::string>& args;
    size_t next = 0;    // the argument after the option
    std::string name;   // the option being read
    std::string error;  // set by a reader that refuses

    // The next argument, or nullptr when there is none ("--frames needs a number").
    const std::string* Take(std::string_view what) {
        if (next >= args.size()) {
            error = "tessera: " + name + " needs " + std::string(what);
            return nullptr;
        }
        return &args[next++];
    }
    // The next argument as a whole number from lo to hi.
    std::optional<std::uint64_t> Number(std::uint64_t lo, std::uint64_t hi) {
        const std::string* v = Take("a number");
        if (!v) return std::nullopt;
        auto n = Arguments::Whole(*v, lo, hi);
        if (!n) error = Arguments::NumberError(name, *v, lo, hi);
        return n;
    }
};

// Reads the option's values into the options; false (with values.error set) to refuse them.
using OptionReader = std::function<bool(Options&, OptionValues&)>;

OptionReader Switch(bool Options::*field) {
    return [field](Options& o, OptionValues&) { return o.*field = true; };
}

OptionReader Text(std::string Options::*field, const char* what) {
    return [field, what](Options& o, OptionValues& v) {
        const std::string* text = v.Take(what);
        if (text) o.*field = *text;
        return text != nullptr;
    };
}

OptionReader Int(int Options::*field, int lo, int hi) {
    return [field, lo, hi](Options& o, OptionValues& v) {
        auto n = v.Number(static_cast<std::uint64_t>(lo), static_cast<std::uint64_t>(hi));
        if (n) o.*field = static_cast<int>(*n);
        return n.has_value();
    };
}

OptionReader Seed(std::optional<std::uint64_t> Options::*field) {
    return [field](Options& o, OptionValues& v) {
        o.*field = v.Number(0, UINT64_MAX);
        return (o.*field).has_value();
    };
}

// One of `names`, as its place in the list.
OptionReader OneOf(int Options::*field, std::vector<std::string> names) {
    return [field, names](Options& o, OptionValues& v) {
        std::string list;
        for (size_t i = 0; i < names.size(); ++i)
            list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
        const std::string* text = v.Take("one of " + list);
        if (!text) return false;
        auto it = std::find(names.begin(), names.end(), *text);
        if (it == names.end()) {
            v.error = "tessera: " + v.name + " wants " + list + ", not \"" + *text + "\"";
            return false;
        }
        o.*field = static_cast<int>(it - names.begin());
        return true;
    };
}

// SET N: a level set's name, then an index (checked against the set by the command); with
// `shown`, a level as the game shows it (1-1, 2-120, C-12) is taken too.
OptionReader Level(std::string Options::*set, int Options::*index, bool shown = false) {
    return [set, index, shown](Options& o, OptionValues& v) {
        const std::string* name = v.Take("a set (" + LevelSetNames() + ")");
        if (!name) return false;
        if (shown && IsShownLevel(*name)) {
            auto level = ParseShownLevel(*name);  // says on stderr which levels the set has
            if (!level) {
                v.error = "tessera: " + v.name + " takes no level \"" + *name + "\"";
                return false;
            }
            o.*set = level->set;
            o.*index = level->index;
            return true;
        }
        o.*set = *name;
        auto n = v.Number(0, INT_MAX);
        if (n) o.*index = static_cast<int>(*n);
        return n.has_value();
    };
}

bool ReadSize(Options& o, OptionValues& v) {
    const std::string* text = v.Take("WIDTHxHEIGHT");
    if (!text) return false;
    const std::string_view s(*text);
    const size_t x = s.find('x');
    auto w = Arguments::Whole(s.substr(0, x), kMinSide, kMaxSide);
    auto h = x == std::string::npos ? std::nullopt
                                    : Arguments::Whole(s.substr(x + 1), kMinSide, kMaxSide);
    if (!w || !h) {
        v.error = "tessera: --size wants WIDTHxHEIGHT, each a whole number from " +
                  std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) + ", not \"" +
                  *text + "\"";
        return false;
    }
    o.width = static_cast<int>(*w);
    o.height = static_cast<int>(*h);
    o.sizeChosen = true;
    return true;
}

bool ReadLanguage(Options& o, OptionValues& v) {
    const std::string* code = v.Take("a language (en, zh)");
    if (!code) return false;
    o.language = StartScript::LanguageOfCode(*code);
    if (o.language.empty()) v.error = "tessera: --lang wants en or zh, not \"" + *code + "\"";
    return !o.language.empty();
}

// ---- the option table ----

struct OptionSpec {
    const char* name;   // as typed
    const char* value;  // what follows it, as the usage shows it ("" for a switch)
    const char* help;   // the usage's words for it ("": not listed)
    OptionReader read;
};

// Every option the executable takes, in the order the usage lists them. An option added here is
// parsed and shown by --help at once.
const std::vector<OptionSpec>& OptionTable() {
    static const std::vector<OptionSpec> table = {
        {"--size", "WxH", "the window or picture size in pixels (540x960)", ReadSize},
        {"--headless", "", "run without a window", Switch(&Options::headless)},
        {"--scene", "NAME", "the scene to open", Text(&Options::scene, "a scene name")},
        {"--level", "SET N", "the level view of a level (SET easy, hard, challenge; N from 0)",
         Level(&Options::levelSet, &Options::levelIndex)},
        {"--play", "SET N",
         "the level's play scene, entered as the menus enter it; or a level as the game shows it "
         "(1-1, 2-120, C-12)",
         Level(&Options::playSet, &Options::playIndex, true)},
        {"--frames", "N", "frames to run (0: until the window closes)",
         Int(&Options::frames, 0, INT_MAX)},
        {"--screenshot", "OUT.png", "write the last frame's picture",
         Text(&Options::screenshot, "an output file")},
        {"--store", "PATH", "the store (by default the user's data folder; headless: memory)",
         Text(&Options::storePath, "a file path")},
        {"--seed", "N", "the random seed", Seed(&Options::seed)},
        {"--log", "", "log lines on the terminal", Switch(&Options::log)},
        {"--level-file", "PATH", "the level file that the file level start reads",
         Text(&Options::levelFile, "a file path")},
        {"--fps", "", "a window prints the frames it drew and ran, once a second",
         Switch(&Options::fps)},
        {"--lang", "en|zh", "the game's language, in place of the system's", ReadLanguage},
        {"--no-ads", "",
         "no adverts (the stored setting AdsOff = 1 does the same); the adverts' units, "
         "keyword and test devices are read from the optional file "
         "$XDG_CONFIG_HOME/tessera/ads.conf (else ~/.config/tessera/ads.conf)",
         Switch(&Options::adsOff)},
        {"--samples", "N",
         "N x multisampling, 0 none; by default 4 on a GPU, edge smoothing after drawing on a "
         "software rasteriser",
         Int(&Options::samples, 0, kMaxSamples)},
        {"--style", "mahjong|plant|oracle", "the faces of a level view",
         OneOf(&Options::style, {"mahjong", "plant", "oracle"})},
        {"--script", "FILE", "scripted input (see the command above)",
         Text(&Options::script, "a script file")},
        {"--window", "", "autoplay, --script: play in a real window", Switch(&Options::window)},
        {"--at-frame", "K", "autoplay --screenshot: the frame to write",
         Int(&Options::atFrame, 0, INT_MAX)},
        {"--dump", "", "print the scene tree after the last frame", Switch(&Options::dump)},
        {"--no-instancing", "", "bench render: one draw call a cube",
         Switch(&Options::noInstancing)},
        {"--cubes-only", "", "bench render: the board without the rest",
         Switch(&Options::cubesOnly)},
        {"--play-view", "", "bench render: the play scene in play, HUD and all",
         Switch(&Options::playView)},
        {"--version", "", "print the version", Switch(&Options::version)},
        {"--help", "", "print this text", Switch(&Options::help)},
        {"-h", "", "", Switch(&Options::help)},  // the same, unlisted
    };
    return table;
}

// ---- the command table ----

struct CommandSpec {
    const char* words;  // the arguments that name it ("bench render"); "" when options choose it
    bool (*chosen)(const Options&);  // for a command named by no words
    const char* synopsis;            // what follows "tessera" in the usage
    const char* help;
    int (*run)(const Options&);
};

// In the order they are looked for: commands named by words, then those chosen by an option,
// the game in a window last.
const std::vector<CommandSpec>& CommandTable() {
    static const std::vector<CommandSpec> table = {
        {"probe", nullptr, "probe level SET N | probe file PATH",
         "print a level's extents, tiles and cubes", RunProbe},
        {"gallery", nullptr, "gallery OUT.png", "contact sheet of every face and sprite",
         RunGallery},
        {"autoplay", nullptr, "autoplay SET N [LAST] | autoplay LEVEL [LAST] | autoplay all",
         "the bot plays levels through the screen [--window] [--screenshot OUT.png "
         "--at-frame K] [--dump] [--frames N] (a level not cleared in N frames counts as stuck)",
         RunAutoplay},
        {"monkey", nullptr, "monkey --seed S --frames N",
         "random input over every scene, headless, with the game's invariants checked every "
         "frame",
         RunMonkey},
        {"bench render", nullptr,
         "bench render [--frames N] [--size WxH] [--no-instancing] [--cubes-only] [--play-view]",
         "render timing", RunBenchRender},
        {"", [](const Options& o) { return !o.script.empty(); },
         "--script FILE [--window] [--scene NAME | --play SET N]",
         "scripted input, one command a line: tap X Y, drag X1 Y1 X2 Y2 FRAMES, key NAME, wheel "
         "N, resize W H, wait FRAMES, dump, screenshot PATH (points in pixels from the top left; "
         "ends with the script or the game)",
         RunScript},
        {"", [](const Options& o) { return !o.playSet.empty(); }, "--play SET N | --play LEVEL",
         "play one level as the menus enter it (--headless: without a window); LEVEL as the game "
         "shows it: 1-1, 2-120, C-12",
         RunPlay},
        {"", [](const Options& o) { return !o.screenshot.empty(); },
         "--screenshot OUT.png (--scene NAME | --level SET N) --frames N [--size WxH]",
         "render offscreen and write a picture", RunScreenshot},
        {"", [](const Options& o) { return o.headless; }, "--headless --scene NAME --frames N",
         "run a scene without a window", RunHeadless},
        {"", [](const Options&) { return true; }, "[--size WxH] [--scene NAME | --level SET N]",
         "play the game in a window (540x960, or the size it was last left at)", RunWindow},
    };
    return table;
}

// The words of `command` that start the positional arguments, or false.
bool NamedBy(const CommandSpec& command, const std::vector<std::string>& positional) {
    std::istringstream words(command.words);
    size_t i = 0;
    for (std::string word; words >> word; ++i)
        if (i >= positional.size() || positional[i] != word) return false;
    return i > 0;
}

}  // namespace

// ---- parsing ----

ParsedArguments Parse(const std::vector<std::string>& args) {
    ParsedArguments result;
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.empty() || a[0] != '-') {
            o.positional.push_back(a);
            continue;
        }
        const auto& table = OptionTable();
        auto entry = std::find_if(table.begin(), table.end(),
                                  [&a](const OptionSpec& s) { return a == s.name; });
        if (entry == table.end()) {
            result.error = "tessera: unknown option " + a;
            result.withUsage = true;
            return result;
        }
        OptionValues values{args, i + 1, a, {}};
        if (!entry->read(o, values)) {
            result.error = values.error;
            return result;
        }
        i = values.next - 1;
    }
    result.options = std::move(o);
    return result;
}

// ---- usage ----

std::string Usage() {
    constexpr size_t kWidth = 100;  // columns of the terminal the text is laid out for
    std::string text = "usage:\n";
    // `left`, then `help` from column `column`, broken between words to fit the width; a left
    // part that reaches the column stands on a line of its own.
    auto row = [&text](std::string left, std::string_view help, size_t column) {
        if (left.size() + 1 > column) {
            text += left + "\n";
            left.clear();
        }
        std::string line = left;
        line.resize(column, ' ');
        bool lineEmpty = true;
        for (size_t from = 0; from < help.size();) {
            size_t to = help.find(' ', from);
            if (to == std::string_view::npos) to = help.size();
            const std::string_view word = help.substr(from, to - from);
            if (!lineEmpty && line.size() + 1 + word.size() > kWidth) {
                text += line + "\n";
                line.assign(column, ' ');
                lineEmpty = true;
            }
            if (!lineEmpty) line += ' ';
            line += word;
            lineEmpty = false;
            from = to + 1;
        }
        text += line + "\n";
    };
    for (const CommandSpec& c : CommandTable())
        row(std::string("  tessera ") + c.synopsis, c.help, 49);
    text += "options:\n";
    for (const OptionSpec& s : OptionTable()) {
        if (*s.help == '\0') continue;
        std::string left = std::string("  ") + s.name;
        if (*s.value) left += std::string(" ") + s.value;
        row(left, s.help, 26);
    }
    text +=
        "keys in the window: F11 or Alt+Enter full screen and back; Page Up / Page Down zoom in\n"
        "         and out (in the menu: the next and the previous view); Escape one step back (in\n"
        "         the menu: quit; over an advert: close it)\n"
        "mouse: click a cube or a button, drag to turn the board, wheel to zoom;\n"
        "touch: tap, drag with one finger to turn, pinch to zoom\n";
    return text;
}

// ---- running a command ----

int RunCommandLine(const std::vector<std::string>& args) {
    const ParsedArguments parsed = Parse(args);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        if (parsed.withUsage) std::fputs(Usage().c_str(), stderr);
        return 2;
    }
    const Options& o = *parsed.options;
    if (o.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("tessera %s\n", TESSERA_VERSION);
        return 0;
    }
    // What the options set for the whole run, before any command builds a scene.
    if (o.log) Log::SetTerminal(true);
    if (!o.language.empty()) StartScript::Launch.language = o.language;
    // A language chosen here holds for scenes entered directly too, before any start scene.
    if (!StartScript::Launch.language.empty())
        StartScript::UseLanguage(StartScript::IsChinese(StartScript::Launch.language));
    if (o.adsOff) StartScript::Launch.adsOff = true;
    if (o.style >= 0) MenuScript::SelStyle = o.style;
    StartScript::Launch.adSettingsPath = DefaultAdSettingsPath();
    // Without --seed the house adverts start from another card on every run.
    StartScript::Launch.adSeed = o.seed ? *o.seed : std::random_device{}();
    for (const CommandSpec& c : CommandTable()) {
        const bool named =
            *c.words ? NamedBy(c, o.positional) : o.positional.empty() && c.chosen(o);
        if (named) return c.run(o);
    }
    std::fprintf(stderr, "tessera: unknown command \"%s\"\n%s", o.positional[0].c_str(),
                 Usage().c_str());
    return 2;
}

}  // namespace tessera
