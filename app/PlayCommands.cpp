// --play SET N: one level's play scene, entered as the menus enter it, in a window or headless.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "app/FrameLoop.h"
#include "app/LevelEntry.h"
#include "app/SceneDump.h"
#include "platform/Engine.h"
#include "platform/backends/headless/HeadlessDriver.h"
#include "platform/store/SqliteStore.h"
#include "play/PlayScenePaths.h"

#if TESSERA_HAS_WINDOW
#include "app/WindowSizeMemory.h"
#include "platform/backends/sdl_gl/SdlGlBackend.h"
#endif

namespace tessera {

namespace {

// Runs the play scene of the chosen level on `engine` until the window closes or `frames`
// (when above 0) have run.
int PlayLevel(const Options& o, Engine& engine, const LevelChoice& level,
              const std::function<bool()>& quit) {
    if (std::string why; !EnterLevel(engine, level, o.style, &why)) {
        std::fprintf(stderr, "tessera: %s\n", why.c_str());
        return 2;
    }
    if (!engine.LoadSceneNow(PlayPaths::kMainGame)) return 2;
    for (long frame = 0; !quit(); ++frame) {
        engine.RunFrame();
        if (o.frames > 0 && frame + 1 >= o.frames) break;
    }
    if (o.dump) PrintSceneDump(engine, stdout);
    return 0;
}

}  // namespace

int RunPlay(const Options& o) {
    auto level = ParseLevelChoice(o.playSet, o.playIndex);
    if (!level) return 2;
    InstallContent();
    if (o.headless) {
        std::unique_ptr<SqliteStore> store;  // outlives the engine that writes to it
        HeadlessDriver driver(o.seed.value_or(1));
        if (!AttachStore(o, "", driver.engine(), store)) return 1;
        return PlayLevel(o, driver.engine(), *level, [] { return false; });
    }
#if TESSERA_HAS_WINDOW
    SdlGlOptions options;
    options.width = o.width;
    options.height = o.height;
    options.samples = o.samples;
    options.reportFps = o.fps;
    std::string error;
    auto backend = SdlGlBackend::Create(options, &error);
    if (!backend) {
        std::fprintf(stderr, "tessera: cannot open the window: %s\n", error.c_str());
        return 1;
    }
    // On the heap, owned by the frames: in the browser they outlive this call.
    struct Session {
        std::unique_ptr<SdlGlBackend> backend;
        std::unique_ptr<SqliteStore> store;  // outlives the engine that writes to it
        std::unique_ptr<Engine> engine;
        std::unique_ptr<WindowSizeMemory> size;
        long frame = 0;
    };
    auto s = std::make_shared<Session>();
    s->backend = std::move(backend);
    UseSystemLanguageUnlessChosen(*s->backend);
    s->engine = std::make_unique<Engine>(*s->backend);
    if (o.seed) s->engine->random.Seed(*o.seed);
    const std::string place = PlayersStorePath(o);
    if (place.empty() || !AttachStore(o, place, *s->engine, s->store)) return 1;
    s->size = std::make_unique<WindowSizeMemory>(*s->backend, s->engine->Store());
    if (!o.sizeChosen) s->size->Restore();
    if (std::string why; !EnterLevel(*s->engine, *level, o.style, &why)) {
        std::fprintf(stderr, "tessera: %s\n", why.c_str());
        return 2;
    }
    if (!s->engine->LoadSceneNow(PlayPaths::kMainGame)) return 2;
    RunFrameLoop(
        [s, frames = o.frames, dump = o.dump] {
            const bool last = s->backend->QuitRequested() || (frames > 0 && s->frame >= frames);
            if (!last) {
                s->engine->RunFrame();
                s->size->Frame();
                ++s->frame;
                return true;
            }
            if (dump) PrintSceneDump(*s->engine, stdout);
            return false;
        },
        [s] { s->engine->WaitForNextFrame(); });
    return 0;
#else
    std::fprintf(stderr, "tessera: this build has no window backend; use --headless\n");
    return 1;
#endif
}

}  // namespace tessera
