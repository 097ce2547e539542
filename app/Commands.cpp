#include "app/Commands.h"

#include <cstdio>

#include "app/AssetDirectory.h"
#include "app/Backends.h"
#include "app/SceneDump.h"
#include "assets/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/store/SqliteStore.h"
#include "scenes/Scenes.h"
#include "shell/StartScript.h"

namespace tessera {

bool InstallContent() {
    static int installed = -1;  // once per process: -1 not yet, then 0 or 1
    if (installed >= 0) return installed == 1;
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
        installed = 0;
        return false;
    }
    RegisterScenes();
    installed = 1;
    return true;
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

void UseSystemLanguageUnlessChosen(Backend& backend) {
    if (StartScript::Launch.language.empty())
        StartScript::UseLanguage(StartScript::IsChinese(backend.SystemLanguage()));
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
    if (!InstallContent()) return 1;
    auto opened = OpenedBackend::Open(o, BackendUse::Headless);
    if (!opened) return 1;
    std::unique_ptr<SqliteStore> store;  // outlives the engine that writes to it
    Engine engine(opened->backend());
    engine.random.Seed(o.seed.value_or(1));
    if (!AttachStore(o, "", engine, store)) return 1;
    if (!engine.LoadSceneNow(o.scene)) {
        std::fprintf(stderr, "tessera: no scene named \"%s\"\n", o.scene.c_str());
        return 2;
    }
    engine.RunFrames(o.frames);
    if (o.dump) PrintSceneDump(engine, stdout);
    return 0;
}

}  // namespace tessera
