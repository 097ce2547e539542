// autoplay SET N [LAST] | autoplay all: the bot (bots/Autoplay.h) plays levels through the
// screen, each entered as the menus enter it, and prints one line a level:
//   autoplay <set> <index> cleared frames <n> taps <n> drags <n> hints <n> reshuffles <n>
//       seconds <play clock>
// or "stuck" with what was left. More than one level ends with a line of timings and
//   autoplay total levels <n> cleared <n> stuck <n> frames <n> wall_s <x>
// Exit: 0 every level cleared, 1 one stuck (or no window), 2 a bad argument or a locked level.
// --frames N gives up a level after N frames instead of the bot's 15 minutes: a stuck level on
// demand, for the exit code a gate relies on.
//
// Headless by default, at the fixed frame time; --window plays in a real window at the game's
// pace; --screenshot OUT.png --at-frame K draws the first level offscreen and writes frame K.
// Without --store the records go to a store in memory that opens every level; with it they are
// written as a player's wins write them, and a challenge level the stored run has not opened is
// refused.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Arguments.h"
#include "app/Backends.h"
#include "app/Commands.h"
#include "app/FrameLoop.h"
#include "app/LevelEntry.h"
#include "app/SceneDump.h"
#include "bots/Autoplay.h"
#include "levels/LevelSets.h"
#include "menus/MenuScript.h"
#include "menus/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/store/SqliteStore.h"
#include "play/PlayScenePaths.h"

namespace tessera {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsageLine = "usage: tessera autoplay SET N [LAST] | tessera autoplay all\n";
// Frames drawn before the screenshot's frame, so that effects running then have their history.
constexpr int kScreenshotWarmFrames = 120;
// In a window the end panel stays this long before the next level, so that it can be seen.
constexpr float kWindowPanelSeconds = 1.5f;

double Since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// The levels the arguments name, in play order; empty (with a message) when they name none.
std::vector<LevelChoice> ChosenLevels(const std::vector<std::string>& pos) {
    std::vector<LevelChoice> levels;
    if (pos.size() == 2 && pos[1] == "all") {
        for (const LevelSet* set : kLevelSets) {
            auto first = ParseLevelChoice(set->name, 0);
            if (!first) return {};
            for (int i = 0; i < first->count; ++i)
                levels.push_back(*ParseLevelChoice(set->name, i));
        }
        return levels;
    }
    // As the game shows them: autoplay 1-1, autoplay C-5 C-12.
    if ((pos.size() == 2 || pos.size() == 3) && IsShownLevel(pos[1])) {
        auto first = ParseShownLevel(pos[1]);
        if (!first) return {};
        auto last = first;
        if (pos.size() == 3) {
            last = IsShownLevel(pos[2]) ? ParseShownLevel(pos[2]) : std::nullopt;
            if (!last || last->set != first->set) {
                std::fprintf(stderr,
                             "tessera: autoplay %s LAST wants a level of the same set, "
                             "not \"%s\"\n",
                             pos[1].c_str(), pos[2].c_str());
                return {};
            }
        }
        if (last->index < first->index) {
            std::fprintf(stderr, "tessera: autoplay %s comes before %s\n", pos[2].c_str(),
                         pos[1].c_str());
            return {};
        }
        for (int i = first->index; i <= last->index; ++i)
            levels.push_back(*ParseLevelChoice(first->set, i));
        return levels;
    }
    if (pos.size() != 3 && pos.size() != 4) {
        std::fputs(kUsageLine, stderr);
        return {};
    }
    auto first = Arguments::Int("autoplay N", pos[2], 0, 100000);
    auto last = pos.size() == 4 ? Arguments::Int("autoplay LAST", pos[3], 0, 100000) : first;
    if (!first || !last) return {};
    if (*last < *first) {
        std::fprintf(stderr, "tessera: autoplay LAST (%d) comes before N (%d)\n", *last, *first);
        return {};
    }
    for (int i = *first; i <= *last; ++i) {
        auto level = ParseLevelChoice(pos[1], i);
        if (!level) return {};
        levels.push_back(*level);
    }
    return levels;
}

// A level's place among all 590, which makes its seed: a level plays the same whether it is
// played alone or within a range.
std::uint64_t LevelSeed(std::uint64_t base, const LevelChoice& level) {
    int offset = 0;
    for (const LevelSet* set : kLevelSets) {
        if (level.set == set->name) break;
        offset += set->Count();
    }
    return base * 1000003u + static_cast<std::uint64_t>(offset + level.index);
}

void PrintLevel(const LevelChoice& level, const AutoplayResult& r, std::uint64_t seed) {
    std::printf("autoplay %s %d %s frames %ld taps %d drags %d hints %d reshuffles %d seconds %.2f",
                level.set.c_str(), level.index, r.cleared ? "cleared" : "stuck", r.frames, r.taps,
                r.drags, r.hints, r.reshuffles, static_cast<double>(r.playSeconds));
    if (!r.cleared)
        std::printf(
            " cubes %d visible_pairs %d known_pairs %d hints_left %d reshuffles_left %d seed "
            "%llu why \"%s\"",
            r.cubesLeft, r.visiblePairs, r.knownPairs, r.hintsLeft, r.reshufflesLeft,
            static_cast<unsigned long long>(seed), r.why.c_str());
    std::printf("\n");
    std::fflush(stdout);
}

// Hands the bot's frames of input to the engine in place of the pointer that the window
// reports, and draws only when asked: the window backend with the bot's hand on the mouse.
class BotInputBackend final : public Backend {
public:
    explicit BotInputBackend(Backend& inner) : inner_(inner) {}

    float BeginFrame(InputState& input) override {
        const float dt = inner_.BeginFrame(input);
        hand_.BeginFrame();
        if (next_) next_(hand_);
        next_ = nullptr;
        input.mouseDown = hand_.mouseDown;
        input.mouseUp = hand_.mouseUp;
        input.mouseHeld = hand_.mouseHeld;
        input.mousePosition = hand_.mousePosition;
        input.mouseDelta = hand_.mouseDelta;
        input.wheel = hand_.wheel;
        input.touches = hand_.touches;
        return dt;
    }
    void Render(Engine& engine) override {
        if (drawing) inner_.Render(engine);
    }
    void WaitForNextFrame() override { inner_.WaitForNextFrame(); }
    Vec2 ScreenSize() const override { return inner_.ScreenSize(); }
    std::string SystemLanguage() const override { return inner_.SystemLanguage(); }
    AudioOutput& Audio() override { return inner_.Audio(); }
    bool QuitRequested() const override { return inner_.QuitRequested(); }
    int StopSignal() const override { return inner_.StopSignal(); }
    void RequestQuit() override { inner_.RequestQuit(); }

    void Queue(AutoPlayer::InputFrame frame) { next_ = std::move(frame); }
    bool drawing = true;

private:
    Backend& inner_;
    InputState hand_;
    AutoPlayer::InputFrame next_;
};

struct Run {
    const Options& o;
    Engine& engine;
    std::function<void(AutoPlayer::InputFrame)> sink;
    BotInputBackend* hand = nullptr;  // window and screenshot runs
    OpenedBackend* opened = nullptr;
    double gameSeconds = 0, sightSeconds = 0;
    long frames = 0;
    int taps = 0, drags = 0, hints = 0, reshuffles = 0;
    bool quit = false;
    bool screenshotPending = false;
};

// Plays one level; false when the window was closed.
AutoplayResult PlayOne(Run& run, bool firstLevel) {
    Engine& engine = run.engine;
    AutoplaySettings settings;
    if (run.o.frames > 0) settings.frameLimit = run.o.frames;
    AutoPlayer bot(engine, run.sink, settings);
    const bool shooting = firstLevel && run.screenshotPending;
    for (long frame = 1; !bot.Finished(); ++frame) {
        if (engine.backend().QuitRequested()) {
            run.quit = true;
            break;
        }
        if (run.hand && shooting)
            run.hand->drawing =
                frame + kScreenshotWarmFrames >= run.o.atFrame && frame <= run.o.atFrame;
        bot.BeforeFrame();
        const auto start = Clock::now();
        engine.RunFrame();
        run.gameSeconds += Since(start);
        if (run.o.window) engine.WaitForNextFrame();
        if (shooting && run.screenshotPending && frame == run.o.atFrame && run.hand) {
            run.screenshotPending = false;
            std::string error;
            if (!run.opened->SavePicture(run.o.screenshot, &error))
                std::fprintf(stderr, "tessera: cannot write %s: %s\n", run.o.screenshot.c_str(),
                             error.c_str());
            run.hand->drawing = false;
        }
    }
    if (run.hand && shooting) run.hand->drawing = false;
    // In a window the end panel is shown for a moment before the next level.
    if (run.o.window && bot.Result().cleared) {
        const float until = engine.time.realtimeSinceStartup + kWindowPanelSeconds;
        while (engine.time.realtimeSinceStartup < until && !engine.backend().QuitRequested()) {
            engine.RunFrame();
            engine.WaitForNextFrame();
        }
    }
    const AutoplayResult& r = bot.Result();
    run.frames += r.frames;
    run.taps += r.taps;
    run.drags += r.drags;
    run.hints += r.hints;
    run.reshuffles += r.reshuffles;
    run.sightSeconds += r.sightSeconds;
    return r;
}

int PlayLevels(Run& run, const std::vector<LevelChoice>& levels, bool inMemory) {
    const Options& o = run.o;
    Engine& engine = run.engine;
    if (inMemory) {
        // As a player who has won every challenge level: nothing is stored anywhere, and any
        // level may be played.
        engine.Store().SetInt(StoreKeys::RecordRunMaxC(), MenuScript::MaxLevelC[0] - 1);
    }
    const auto wallStart = Clock::now();
    const std::uint64_t base = o.seed.value_or(1);
    int cleared = 0, stuck = 0, played = 0;
    int code = 0;
    for (const LevelChoice& level : levels) {
        if (std::string why; !EnterLevel(engine, level, o.style, &why)) {
            std::fprintf(stderr, "tessera: %s\n", why.c_str());
            code = 2;
            break;
        }
        const std::uint64_t seed = LevelSeed(base, level);
        engine.random.Seed(seed);
        if (!engine.LoadSceneNow(PlayPaths::kMainGame)) {
            std::fprintf(stderr, "tessera: no scene named \"%s\"\n", PlayPaths::kMainGame);
            return 2;
        }
        const AutoplayResult r = PlayOne(run, played == 0);
        if (run.quit) {
            if (const int signal = engine.backend().StopSignal()) {
                std::fprintf(stderr, "tessera: stopped by a signal (%s)\n", strsignal(signal));
                return 128 + signal;
            }
            std::fprintf(stderr, "tessera: the window was closed\n");
            return 1;
        }
        ++played;
        PrintLevel(level, r, base);
        if (o.dump) PrintSceneDump(engine, stdout);
        if (r.cleared) {
            ++cleared;
        } else {
            ++stuck;
            code = 1;
        }
    }
    if (levels.size() > 1) {
        std::printf(
            "autoplay time taps %d drags %d hints %d reshuffles %d sight_s %.2f game_s %.2f\n",
            run.taps, run.drags, run.hints, run.reshuffles, run.sightSeconds, run.gameSeconds);
        std::printf("autoplay total levels %d cleared %d stuck %d frames %ld wall_s %.2f\n", played,
                    cleared, stuck, run.frames, Since(wallStart));
    }
    return code;
}

// In the browser the page keeps its thread: the levels are played one page frame at a time,
// drawn, with the end panel shown for a moment after each win as in a window.
struct PageAutoplay {
    Options o;
    std::vector<LevelChoice> levels;
    std::unique_ptr<OpenedBackend> window;
    std::unique_ptr<BotInputBackend> hand;
    std::unique_ptr<SqliteStore> store;  // outlives the engine that writes to it
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AutoPlayer> bot;
    size_t next = 0;
    float panelUntil = -1;
    int cleared = 0, stuck = 0;
    long frames = 0;
    Clock::time_point wallStart = Clock::now();

    bool Frame() {
        Engine& e = *engine;
        if (window->backend().QuitRequested()) return false;
        if (panelUntil >= 0) {
            if (e.time.realtimeSinceStartup < panelUntil) {
                e.RunFrame();
                return true;
            }
            panelUntil = -1;
        }
        if (!bot) {
            if (next == levels.size()) return Finish();
            const LevelChoice& level = levels[next];
            if (std::string why; !EnterLevel(e, level, o.style, &why)) {
                std::fprintf(stderr, "tessera: %s\n", why.c_str());
                return false;
            }
            e.random.Seed(LevelSeed(o.seed.value_or(1), level));
            if (!e.LoadSceneNow(PlayPaths::kMainGame)) return false;
            BotInputBackend* h = hand.get();
            bot = std::make_unique<AutoPlayer>(
                e, [h](AutoPlayer::InputFrame f) { h->Queue(std::move(f)); });
        }
        if (!bot->Finished()) {
            bot->BeforeFrame();
            e.RunFrame();
            return true;
        }
        const AutoplayResult& r = bot->Result();
        PrintLevel(levels[next], r, o.seed.value_or(1));
        frames += r.frames;
        ++(r.cleared ? cleared : stuck);
        if (r.cleared) panelUntil = e.time.realtimeSinceStartup + kWindowPanelSeconds;
        bot.reset();
        ++next;
        return true;
    }
    bool Finish() {
        if (levels.size() > 1)
            std::printf("autoplay total levels %d cleared %d stuck %d frames %ld wall_s %.2f\n",
                        cleared + stuck, cleared, stuck, frames, Since(wallStart));
        std::fflush(stdout);
        return false;
    }
};

// The levels played in the page's frames; returns before they are.
int PlayInPage(const Options& o, const std::vector<LevelChoice>& levels, bool inMemory) {
    auto page = std::make_shared<PageAutoplay>();
    page->o = o;
    page->levels = levels;
    page->window = OpenedBackend::Open(o, BackendUse::Screen);
    if (!page->window) return 1;
    page->hand = std::make_unique<BotInputBackend>(page->window->backend());
    page->engine = std::make_unique<Engine>(*page->hand);
    if (!AttachStore(o, "", *page->engine, page->store)) return 1;
    if (inMemory)
        page->engine->Store().SetInt(StoreKeys::RecordRunMaxC(), MenuScript::MaxLevelC[0] - 1);
    RunFrameLoop([page] { return page->Frame(); }, [page] { page->engine->WaitForNextFrame(); });
    return 0;
}

}  // namespace

int RunAutoplay(const Options& o) {
    const std::vector<LevelChoice> levels = ChosenLevels(o.positional);
    if (levels.empty()) return 2;
    if (!o.screenshot.empty() && o.atFrame < 1) {
        std::fprintf(stderr, "tessera: autoplay --screenshot needs --at-frame K (K from 1)\n");
        return 2;
    }
    if (!InstallContent()) return 1;
    std::unique_ptr<SqliteStore> store;  // outlives the engine that writes to it
    const bool inMemory = o.storePath.empty();

    if (kFrameLoopReturnsAtOnce) return PlayInPage(o, levels, inMemory);
    auto opened = OpenedBackend::Open(o, BackendUse::Bot);
    if (!opened) return 1;
    if (HeadlessBackend* headless = opened->Headless()) {
        Engine engine(*headless);
        if (!AttachStore(o, "", engine, store)) return 1;
        Run run{o, engine, [headless](AutoPlayer::InputFrame f) { headless->Queue(std::move(f)); }};
        return PlayLevels(run, levels, inMemory);
    }
    BotInputBackend hand(opened->backend());
    hand.drawing = o.window;
    Engine engine(hand);
    if (!AttachStore(o, "", engine, store)) return 1;
    Run run{o, engine, [&hand](AutoPlayer::InputFrame f) { hand.Queue(std::move(f)); }};
    run.hand = &hand;
    run.opened = opened.get();
    run.screenshotPending = !o.screenshot.empty();
    const int code = PlayLevels(run, levels, inMemory);
    if (run.screenshotPending) {
        std::fprintf(stderr, "tessera: the first level ended before frame %d; no picture\n",
                     o.atFrame);
        return code == 0 ? 1 : code;
    }
    return code;
}

}  // namespace tessera
