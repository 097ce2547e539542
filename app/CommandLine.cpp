#include "app/CommandLine.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "assets/Assets.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "platform/store/SqliteStore.h"
#include "scenes/Scenes.h"

namespace tessera {

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  tessera                                   play the game in a window\n"
    "  tessera --headless --scene NAME --frames N  run a scene without a window\n"
    "options: --store PATH  --seed N  --log  --level-file PATH\n";

struct Options {
    bool headless = false;
    std::string scene = "Start";
    int frames = 0;
    std::optional<std::uint64_t> seed;
    std::string storePath;
    std::string levelFile;
    std::vector<std::string> positional;
};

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
        long long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--log") {
            Log::SetTerminal(true);
        } else if (a == "--scene") {
            auto v = value("a scene name");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--frames" || a == "--seed") {
            auto v = value("a number");
            if (!v) return std::nullopt;
            if (!ParseInt(*v, n) || n < 0) {
                std::fprintf(stderr, "tessera: %s wants a non-negative number, not \"%s\"\n",
                             a.c_str(), v->c_str());
                return std::nullopt;
            }
            if (a == "--frames") o.frames = static_cast<int>(n);
            else o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--store") {
            auto v = value("a file path");
            if (!v) return std::nullopt;
            o.storePath = *v;
        } else if (a == "--level-file") {
            auto v = value("a file path");
            if (!v) return std::nullopt;
            o.levelFile = *v;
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

void InstallContent() {
    Resources::SetAssetDirectory(TESSERA_ASSET_DIR);
    RegisterAssets();
    RegisterScenes();
}

int RunHeadless(const Options& o) {
    InstallContent();
    HeadlessDriver driver(o.seed.value_or(1));
    std::unique_ptr<SqliteStore> store;
    if (!o.storePath.empty()) {
        store = SqliteStore::Open(o.storePath);
        if (!store) {
            std::fprintf(stderr, "tessera: cannot open the store at %s\n", o.storePath.c_str());
            return 1;
        }
        driver.engine().SetStore(store.get());
    }
    if (!driver.Load(o.scene)) {
        std::fprintf(stderr, "tessera: no scene named \"%s\"\n", o.scene.c_str());
        return 2;
    }
    driver.Step(o.frames);
    return 0;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& args) {
    auto opts = Parse(args);
    if (!opts) return 2;
    if (opts->headless) return RunHeadless(*opts);
    std::fprintf(stderr, "tessera: this build has no window backend; use --headless\n");
    return 1;
}

}  // namespace tessera
