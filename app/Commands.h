// The commands of the tessera executable. CommandLine.cpp parses the options and calls one of
// these; each lives in a file of its own so that the window commands stay apart from the rest.
// Commands.cpp holds what they share.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/StartNames.h"

namespace tessera {

struct Options {
    bool help = false;     // --help, -h
    bool version = false;  // --version
    bool headless = false;
    std::string scene = StartNames::kStartScene;  // --scene
    int frames = 0;
    std::optional<std::uint64_t> seed;
    std::string storePath;   // empty: the user's data directory (window) or memory (headless)
    std::string levelFile;   // the level file read by the file level start
    std::string screenshot;  // --screenshot OUT.png
    std::string levelSet;    // --level SET INDEX
    int levelIndex = 0;
    int width = 540, height = 960;  // --size WxH
    bool sizeChosen = false;        // --size was given: the window keeps no remembered size
    int style = -1;  // --style: 0 mahjong, 1 plant, 2 oracle; -1 leaves the stored choice
    bool noInstancing = false;  // bench render --no-instancing
    int samples = -1;           // --samples N: N× multisampling, 0 none; -1 auto
    bool playView = false;      // bench render --play-view: the play scene in play, HUD and all
    bool cubesOnly = false;     // bench render --cubes-only: the board without the rest
    std::string playSet;        // --play SET N: that level's play scene in the window
    int playIndex = 0;
    bool dump = false;     // --dump: print the scene tree after the last frame (see SceneDump.h)
    bool window = false;   // autoplay --window: play in a real window at the game's pace
    bool fps = false;      // --fps: a window reports the frames it drew each second
    int atFrame = -1;      // autoplay --screenshot OUT.png --at-frame K
    bool log = false;      // --log: log lines on the terminal
    std::string language;  // --lang: a language name in place of the system's; "" the system's
    bool adsOff = false;   // --no-ads
    std::string script;    // --script FILE: scripted input (app/ScriptCommand.cpp)
    std::vector<std::string> positional;  // the command and its arguments
};

// The sides --size takes, in pixels; a remembered window size outside them is not used.
constexpr int kMinWindowSide = 16, kMaxWindowSide = 8192;

class Backend;
class Engine;
class SqliteStore;

// Registers the assets and scenes (once per process). False, with a message naming the file,
// when an asset file is missing or damaged: the command then ends with exit 1.
[[nodiscard]] bool InstallContent();

// Opens the store at `path`, saying on the terminal what opening found and, later, every write
// that does not reach the file; null when it cannot be opened.
std::unique_ptr<SqliteStore> OpenStore(const std::string& path);

// Where a player's game keeps its store: --store, else the default place. Empty, said on the
// terminal, when there is no usable place (no HOME, no absolute XDG_DATA_HOME).
std::string PlayersStorePath(const Options& o);

// A window entered past the start scene (a level, a scene by name) speaks the system's language
// as the start scene would have decided it, unless --lang chose one.
void UseSystemLanguageUnlessChosen(Backend& backend);

// Opens the store that --store names, or `fallback` when it names none (an empty fallback: no
// store at all), and hands it to the engine. False, with a message, when it cannot be opened.
bool AttachStore(const Options& o, const std::string& fallback, Engine& engine,
                 std::unique_ptr<SqliteStore>& store);

int RunHeadless(const Options& o);     // --headless --scene NAME --frames N
int RunProbe(const Options& o);        // probe level SET N | probe file PATH
int RunWindow(const Options& o);       // plays in a window
int RunScreenshot(const Options& o);   // --screenshot OUT.png
int RunGallery(const Options& o);      // gallery OUT.png
int RunBenchRender(const Options& o);  // bench render
int RunPlay(const Options& o);         // --play SET N (window, or headless with --headless)
int RunAutoplay(const Options& o);     // autoplay SET N [LAST] | autoplay all
int RunMonkey(const Options& o);       // monkey --seed S --frames N
int RunScript(const Options& o);       // --script FILE

}  // namespace tessera
