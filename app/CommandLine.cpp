#include "app/CommandLine.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string_view>

#include "app/Arguments.h"
#include "app/AssetDirectory.h"
#include "app/Commands.h"
#include "app/LevelEntry.h"
#include "app/SceneDump.h"
#include "assets/Assets.h"
#include "levels/LevelSets.h"
#include "menus/MenuScript.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "platform/store/SqliteStore.h"
#include "play/PlayScenePaths.h"
#include "scenes/Scenes.h"
#include "shell/AdSettings.h"
#include "shell/StartNames.h"
#include "shell/StartScript.h"

namespace tessera {

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  tessera [--size WxH]                           play the game in a window (540x960, or\n"
    "                                                 the size it was last left at)\n"
    "  tessera --headless --scene NAME --frames N     run a scene without a window\n"
    "  tessera --screenshot OUT.png (--scene NAME | --level SET N) --frames N [--size WxH]\n"
    "  tessera probe level SET N | probe file PATH    print a level's extents, tiles and cubes\n"
    "  tessera gallery OUT.png                        contact sheet of every face and sprite\n"
    "  tessera bench render [--frames N] [--size WxH] [--no-instancing] [--cubes-only]\n"
    "                       [--play-view]             (the play scene in play, HUD and all)\n"
    "  tessera --play SET N | --play LEVEL            play one level (SET easy, hard, challenge;\n"
    "                                                 N from 0; or LEVEL as the game shows it:\n"
    "                                                 1-1, 2-120, C-12) as the menus enter it\n"
    "  tessera autoplay SET N [LAST] | autoplay LEVEL [LAST] | autoplay all\n"
    "                                                 the bot plays levels through the screen\n"
    "                 [--window] [--screenshot OUT.png --at-frame K] [--dump]\n"
    "                 [--frames N]   (a level not cleared in N frames counts as stuck)\n"
    "  tessera monkey --seed S --frames N             random input over every scene, headless, "
    "with\n"
    "                                                 the game's invariants checked every frame\n"
    "  tessera --script FILE [--window] [--scene NAME | --play SET N]\n"
    "                 scripted input, one command a line: tap X Y, drag X1 Y1 X2 Y2 FRAMES,\n"
    "                 key NAME, wheel N, resize W H, wait FRAMES, dump, screenshot PATH\n"
    "                 (points in pixels from the top left; ends with the script or the game)\n"
    "  tessera --version                              print the version\n"
    "options: --store PATH  --seed N  --log  --level-file PATH\n"
    "         --fps (a window prints the frames it drew and ran, once a second)\n"
    "         --lang en|zh (the game's language, in place of the system's)\n"
    "         --no-ads (no adverts; the stored setting AdsOff = 1 does the same); the\n"
    "         adverts' units, keyword and test devices are read from the optional file\n"
    "         $XDG_CONFIG_HOME/tessera/ads.conf (else ~/.config/tessera/ads.conf)\n"
    "         --samples N (N x multisampling, 0 none; by default 4 on a GPU, edge smoothing\n"
    "         after drawing on a software rasteriser)\n"
    "         --style mahjong|plant|oracle (the faces of a level view)\n"
    "keys in the window: F11 or Alt+Enter full screen and back; Page Up / Page Down zoom in\n"
    "         and out (in the menu: the next and the previous view); Escape one step back (in\n"
    "         the menu: quit; over an advert: close it)\n"
    "mouse: click a cube or a button, drag to turn the board, wheel to zoom;\n"
    "touch: tap, drag with one finger to turn, pinch to zoom\n";

constexpr int kMaxSamples = 16;  // the most multisampling a GL implementation offers
constexpr int kMinSide = kMinWindowSide, kMaxSide = kMaxWindowSide;  // --size, in pixels

std::optional<Options> Parse(const std::vector<std::string>& args) {
    Options o;
    const std::string setWanted = "a set (" + LevelSetNames() + ")";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "tessera: %s needs %s\n", a.c_str(), what);
                return nullptr;
            }
            return &args[++i];
        };
        // The next argument as a whole number from lo to hi, into `out`; false with a message.
        auto number = [&](int& out, int lo, int hi) {
            const std::string* v = value("a number");
            if (!v) return false;
            auto n = Arguments::Int(a, *v, lo, hi);
            if (n) out = *n;
            return n.has_value();
        };
        const std::string* v = nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log") {
            Log::SetTerminal(true);
        } else if (a == "--no-instancing") {
            o.noInstancing = true;
        } else if (a == "--samples") {
            if (!number(o.samples, 0, kMaxSamples)) return std::nullopt;
        } else if (a == "--cubes-only") {
            o.cubesOnly = true;
        } else if (a == "--play-view") {
            o.playView = true;
        } else if (a == "--scene") {
            if (!(v = value("a scene name"))) return std::nullopt;
            o.scene = *v;
            o.sceneChosen = true;
        } else if (a == "--frames") {
            if (!number(o.frames, 0, INT_MAX)) return std::nullopt;
        } else if (a == "--seed") {
            if (!(v = value("a number"))) return std::nullopt;
            o.seed = Arguments::Number(a, *v, 0, UINT64_MAX);
            if (!o.seed) return std::nullopt;
        } else if (a == "--store") {
            if (!(v = value("a file path"))) return std::nullopt;
            o.storePath = *v;
        } else if (a == "--level-file") {
            if (!(v = value("a file path"))) return std::nullopt;
            o.levelFile = *v;
        } else if (a == "--screenshot") {
            if (!(v = value("an output file"))) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--level") {
            if (!(v = value(setWanted.c_str()))) return std::nullopt;
            o.levelSet = *v;
            if (!number(o.levelIndex, 0, INT_MAX)) return std::nullopt;
        } else if (a == "--play") {
            if (!(v = value(setWanted.c_str()))) return std::nullopt;
            if (IsShownLevel(*v)) {  // the level as the game shows it: 1-1, 2-120, C-12
                auto level = ParseShownLevel(*v);
                if (!level) return std::nullopt;
                o.playSet = level->set;
                o.playIndex = level->index;
                continue;
            }
            o.playSet = *v;
            if (!number(o.playIndex, 0, INT_MAX)) return std::nullopt;
        } else if (a == "--lang") {
            if (!(v = value("a language (en, zh)"))) return std::nullopt;
            StartScript::Launch.language = StartScript::LanguageOfCode(*v);
            if (StartScript::Launch.language.empty()) {
                std::fprintf(stderr, "tessera: --lang wants en or zh, not \"%s\"\n", v->c_str());
                return std::nullopt;
            }
        } else if (a == "--no-ads") {
            StartScript::Launch.adsOff = true;
        } else if (a == "--script") {
            if (!(v = value("a script file"))) return std::nullopt;
            o.script = *v;
        } else if (a == "--dump") {
            o.dump = true;
        } else if (a == "--fps") {
            o.fps = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--at-frame") {
            if (!number(o.atFrame, 0, INT_MAX)) return std::nullopt;
        } else if (a == "--style") {
            if (!(v = value("a style (mahjong, plant, oracle)"))) return std::nullopt;
            static constexpr const char* kStyles[] = {"mahjong", "plant", "oracle"};
            auto it = std::find(std::begin(kStyles), std::end(kStyles), *v);
            if (it == std::end(kStyles)) {
                std::fprintf(stderr,
                             "tessera: --style wants mahjong, plant or oracle, not \"%s\"\n",
                             v->c_str());
                return std::nullopt;
            }
            o.style = static_cast<int>(it - std::begin(kStyles));
        } else if (a == "--size") {
            if (!(v = value("WIDTHxHEIGHT"))) return std::nullopt;
            const size_t x = v->find('x');
            auto w = Arguments::Whole(std::string_view(*v).substr(0, x), kMinSide, kMaxSide);
            auto h = x == std::string::npos
                         ? std::nullopt
                         : Arguments::Whole(std::string_view(*v).substr(x + 1), kMinSide, kMaxSide);
            if (!w || !h) {
                std::fprintf(stderr,
                             "tessera: --size wants WIDTHxHEIGHT, each a whole number from %d to "
                             "%d, not \"%s\"\n",
                             kMinSide, kMaxSide, v->c_str());
                return std::nullopt;
            }
            o.width = static_cast<int>(*w);
            o.height = static_cast<int>(*h);
            o.sizeChosen = true;
        } else if (a == "--version") {
            std::printf("tessera %s\n", TESSERA_VERSION);
            std::exit(0);
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "tessera: unknown option %s\n%s", a.c_str(), kUsage);
            return std::nullopt;
        } else {
            o.positional.push_back(a);
        }
    }
    return o;
}

}  // namespace

void InstallContent() {
    static bool done = false;
    if (done) return;
    done = true;
    const AssetPlace assets = FindAssetDirectory();
    if (!assets.notice.empty()) std::fprintf(stderr, "tessera: %s\n", assets.notice.c_str());
    Log::Line("assets in ", assets.dir);
    Resources::SetAssetDirectory(assets.dir);
    // A broken install ends every command here: a face picture missing is a blank face, a
    // menu picture missing an empty screen, and none of it says why.
    if (const std::string broken = RegisterAssets(); !broken.empty()) {
        std::fprintf(stderr, "tessera: %s; %s\n", broken.c_str(),
                     assets.dir == TESSERA_ASSET_DIR
                         ? "build the tessera_assets target again, or reinstall tessera"
                         : "reinstall tessera");
        std::exit(1);
    }
    RegisterScenes();
}

std::unique_ptr<SqliteStore> OpenStore(const std::string& path) {
    StoreOpenResult opened = SqliteStore::Open(path);
    // What happens to the player's records is said on the terminal, with or without --log:
    // what opening found, and later any write that does not reach the file.
    if (!opened.message.empty()) std::fprintf(stderr, "tessera: %s\n", opened.message.c_str());
    if (opened.store)
        opened.store->SetReporter(
            [](const std::string& line) { std::fprintf(stderr, "tessera: %s\n", line.c_str()); });
    return std::move(opened.store);
}

std::string PlayersStorePath(const Options& o) {
    if (!o.storePath.empty()) return o.storePath;
    std::string why;
    const std::string path = SqliteStore::DefaultPath(&why);
    if (path.empty()) std::fprintf(stderr, "tessera: %s\n", why.c_str());
    return path;
}

bool AttachStore(const Options& o, const std::string& fallback, Engine& engine,
                 std::unique_ptr<SqliteStore>& store) {
    const std::string path = o.storePath.empty() ? fallback : o.storePath;
    if (path.empty()) return true;
    store = OpenStore(path);
    if (!store) return false;
    engine.SetStore(store.get());
    return true;
}

int RunHeadless(const Options& o) {
    InstallContent();
    std::unique_ptr<SqliteStore> store;  // outlives the engine that writes to it
    HeadlessDriver driver(o.seed.value_or(1));
    if (!AttachStore(o, "", driver.engine(), store)) return 1;
    if (!driver.Load(o.scene)) {
        std::fprintf(stderr, "tessera: no scene named \"%s\"\n", o.scene.c_str());
        return 2;
    }
    driver.Step(o.frames);
    if (o.dump) PrintSceneDump(driver.engine(), stdout);
    return 0;
}

int RunCommandLine(const std::vector<std::string>& args) {
    auto opts = Parse(args);
    if (!opts) return 2;
    if (opts->style >= 0) MenuScript::SelStyle = opts->style;
    // A language chosen here holds for scenes entered directly too, before any start scene.
    if (!StartScript::Launch.language.empty())
        StartScript::UseLanguage(StartScript::IsChinese(StartScript::Launch.language));
    StartScript::Launch.adSettingsPath = DefaultAdSettingsPath();
    // Without --seed the house adverts start from another card on every run.
    StartScript::Launch.adSeed = opts->seed ? *opts->seed : std::random_device{}();
    const auto& pos = opts->positional;
    if (!pos.empty()) {
        if (pos[0] == "probe") return RunProbe(*opts);
        if (pos[0] == "gallery") return RunGallery(*opts);
        if (pos[0] == "autoplay") return RunAutoplay(*opts);
        if (pos[0] == "monkey") return RunMonkey(*opts);
        if (pos[0] == "bench" && pos.size() > 1 && pos[1] == "render") return RunBenchRender(*opts);
        std::fprintf(stderr, "tessera: unknown command \"%s\"\n%s", pos[0].c_str(), kUsage);
        return 2;
    }
    if (!opts->script.empty()) return RunScript(*opts);
    if (!opts->playSet.empty()) return RunPlay(*opts);
    if (!opts->screenshot.empty()) return RunScreenshot(*opts);
    if (opts->headless) return RunHeadless(*opts);
    // With nothing chosen the game starts as a player's does: the splash, then the menu.
    if (opts->levelSet.empty() && !opts->sceneChosen) opts->scene = StartNames::kStartScene;
    return RunWindow(*opts);
}

}  // namespace tessera
