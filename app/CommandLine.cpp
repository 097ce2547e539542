#include "app/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Commands.h"
#include "app/SceneDump.h"
#include "assets/Assets.h"
#include "menus/MenuScript.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "platform/store/SqliteStore.h"
#include "scenes/Scenes.h"

namespace tessera {

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  tessera                                        play the game in a window\n"
    "  tessera --headless --scene NAME --frames N     run a scene without a window\n"
    "  tessera --screenshot OUT.png (--scene NAME | --level SET N) --frames N [--size WxH]\n"
    "  tessera probe level SET N | probe file PATH    print a level's extents, tiles and cubes\n"
    "  tessera gallery OUT.png                        contact sheet of every face and sprite\n"
    "  tessera bench render [--frames N] [--size WxH] [--no-instancing] [--cubes-only]\n"
    "options: --store PATH  --seed N  --log  --level-file PATH\n"
    "         --samples N (N x multisampling, 0 none; by default 4 on a GPU, edge smoothing\n"
    "         after drawing on a software rasteriser)\n"
    "         --style mahjong|plant|oracle (the faces of a level view)\n";

bool ParseInt(const std::string& s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && end && *end == '\0';
}

std::optional<Options> Parse(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "tessera: %s needs %s\n", a.c_str(), what);
                return nullptr;
            }
            return &args[++i];
        };
        auto number = [&](long long& n) {
            const std::string* v = value("a number");
            if (!v) return false;
            if (!ParseInt(*v, n) || n < 0) {
                std::fprintf(stderr, "tessera: %s wants a non-negative number, not \"%s\"\n",
                             a.c_str(), v->c_str());
                return false;
            }
            return true;
        };
        long long n = 0;
        const std::string* v = nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log") {
            Log::SetTerminal(true);
        } else if (a == "--no-instancing") {
            o.noInstancing = true;
        } else if (a == "--samples") {
            if (!number(n)) return std::nullopt;
            o.samples = static_cast<int>(std::min(n, 16LL));
        } else if (a == "--cubes-only") {
            o.cubesOnly = true;
        } else if (a == "--scene") {
            if (!(v = value("a scene name"))) return std::nullopt;
            o.scene = *v;
        } else if (a == "--frames") {
            if (!number(n)) return std::nullopt;
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!number(n)) return std::nullopt;
            o.seed = static_cast<std::uint64_t>(n);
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
            if (!(v = value("a set (easy, hard, challenge)"))) return std::nullopt;
            o.levelSet = *v;
            if (!number(n)) return std::nullopt;
            o.levelIndex = static_cast<int>(n);
        } else if (a == "--play") {
            if (!(v = value("a set (easy, hard, challenge)"))) return std::nullopt;
            o.playSet = *v;
            if (!number(n)) return std::nullopt;
            o.playIndex = static_cast<int>(n);
        } else if (a == "--dump") {
            o.dump = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--at-frame") {
            if (!number(n)) return std::nullopt;
            o.atFrame = static_cast<int>(n);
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
            int w = 0, h = 0;
            char x = 0;
            if (std::sscanf(v->c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 16 ||
                h < 16 || w > 8192 || h > 8192) {
                std::fprintf(stderr, "tessera: --size wants WIDTHxHEIGHT (16…8192), not \"%s\"\n",
                             v->c_str());
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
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
    Resources::SetAssetDirectory(TESSERA_ASSET_DIR);
    RegisterAssets();
    RegisterScenes();
}

bool AttachStore(const Options& o, const std::string& fallback, Engine& engine,
                 std::unique_ptr<SqliteStore>& store) {
    const std::string path = o.storePath.empty() ? fallback : o.storePath;
    if (path.empty()) return true;
    StoreOpenResult opened = SqliteStore::Open(path);
    // What happened to the player's records is said on the terminal, with or without --log.
    if (!opened.message.empty()) std::fprintf(stderr, "tessera: %s\n", opened.message.c_str());
    if (!opened.store) return false;
    store = std::move(opened.store);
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
    const auto& pos = opts->positional;
    if (!pos.empty()) {
        if (pos[0] == "probe") return RunProbe(*opts);
        if (pos[0] == "gallery") return RunGallery(*opts);
        if (pos[0] == "autoplay") return RunAutoplay(*opts);
        if (pos[0] == "bench" && pos.size() > 1 && pos[1] == "render") return RunBenchRender(*opts);
        std::fprintf(stderr, "tessera: unknown command \"%s\"\n%s", pos[0].c_str(), kUsage);
        return 2;
    }
    if (!opts->playSet.empty()) return RunPlay(*opts);
    if (!opts->screenshot.empty()) return RunScreenshot(*opts);
    if (opts->headless) return RunHeadless(*opts);
    return RunWindow(*opts);
}

}  // namespace tessera
