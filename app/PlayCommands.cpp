// --play SET N: one level's play scene, entered as the menus enter it, in a window or headless.
#include <cstdio>
#include <memory>
#include <string>

#include "app/Backends.h"
#include "app/Commands.h"
#include "app/FrameLoop.h"
#include "app/LevelEntry.h"
#include "app/SceneDump.h"
#include "platform/Engine.h"
#include "platform/store/SqliteStore.h"
#include "play/PlayScenePaths.h"

namespace tessera {

int RunPlay(const Options& o) {
    auto level = ParseLevelChoice(o.playSet, o.playIndex);
    if (!level) return 2;
    if (!InstallContent()) return 1;
    // On the heap, owned by the frames: in the browser they outlive this call.
    struct Session {
        std::unique_ptr<OpenedBackend> backend;
        std::unique_ptr<SqliteStore> store;  // outlives the engine that writes to it
        std::unique_ptr<Engine> engine;
        long frame = 0;
    };
    auto s = std::make_shared<Session>();
    s->backend = OpenedBackend::Open(o, BackendUse::Screen);
    if (!s->backend) return 1;
    const bool headless = s->backend->Headless() != nullptr;
    if (!headless) UseSystemLanguageUnlessChosen(s->backend->backend());
    s->engine = std::make_unique<Engine>(s->backend->backend());
    // Headless runs are the same on every run; a window plays as the game does, with the
    // player's store.
    if (o.seed || headless) s->engine->random.Seed(o.seed.value_or(1));
    const std::string place = headless ? "" : PlayersStorePath(o);
    if ((!headless && place.empty()) || !AttachStore(o, place, *s->engine, s->store)) return 1;
    s->backend->RememberWindowSize(s->engine->Store(), !o.sizeChosen);
    if (std::string why; !EnterLevel(*s->engine, *level, o.style, &why)) {
        std::fprintf(stderr, "tessera: %s\n", why.c_str());
        return 2;
    }
    if (!s->engine->LoadSceneNow(PlayPaths::kMainGame)) return 2;
    RunFrameLoop(
        [s, frames = o.frames, dump = o.dump] {
            const bool last =
                s->backend->backend().QuitRequested() || (frames > 0 && s->frame >= frames);
            if (!last) {
                s->engine->RunFrame();
                s->backend->AfterFrame();
                ++s->frame;
                return true;
            }
            if (dump) PrintSceneDump(*s->engine, stdout);
            return false;
        },
        [s] { s->engine->WaitForNextFrame(); });
    return 0;
}

}  // namespace tessera
