// Commands that need a window or a GL context: playing in a window, screenshots, the gallery
// and the render benchmark. Screenshots and the benchmark draw offscreen with fixed frame
// times, so they run the same without a display and give the same picture every time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Backends.h"
#include "app/Commands.h"
#include "app/FrameLoop.h"
#include "app/LevelEntry.h"
#include "board/BoardNames.h"
#include "board/LayoutDecoder.h"
#include "levels/LevelSets.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/UI.h"
#include "platform/store/SqliteStore.h"
#include "play/PlayScenePaths.h"
#include "play/PlayScript.h"
#include "scenes/LevelDemo.h"

namespace tessera {

namespace {

constexpr const char* kDemoScene = "LevelDemo";

// Loads the demo view of a built-in level (or the named scene); false with a message.
bool LoadView(Engine& engine, const std::string& scene, const std::string& set, int index) {
    if (set.empty()) {
        if (engine.LoadSceneNow(scene)) return true;
        std::fprintf(stderr, "tessera: no scene named \"%s\"\n", scene.c_str());
        return false;
    }
    bool built = false;
    Engine::RegisterScene(
        kDemoScene, [&built, set, index](Engine& e) { built = BuildLevelDemo(e, set, index); });
    return engine.LoadSceneNow(kDemoScene) && built;
}

// ---- the benchmark's play view ----

// The largest board of the shipped sets: what the benchmark draws.
struct LevelRef {
    std::string set;
    int index = 0, tiles = 0;
};
LevelRef LargestLevel() {
    LevelRef best;
    for (const LevelSet* s : kLevelSets)
        for (size_t i = 0; i < s->table.size(); ++i) {
            int tiles = LayoutDecoder::Decode(s->table[i]).tiles;
            if (tiles > best.tiles) best = {s->name, static_cast<int>(i), tiles};
        }
    return best;
}

// What a player sees besides the board: pair bursts every half second at a cube and a tap ring,
// and a HUD of texts and buttons whose clock text changes every second.
class BenchPlayLoad : public Behaviour {
public:
    void Update() override {
        Engine& e = gameObject().engine();
        timer_ -= e.time.deltaTime;
        seconds_ += e.time.deltaTime;
        if (clock_)
            clock_->text = "Time 00:" + std::to_string(10 + static_cast<int>(seconds_) % 50);
        if (timer_ > 0) return;
        timer_ = 0.5f;
        std::vector<GameObject*> cubes;
        for (GameObject* o : e.Objects())
            if (o->name.rfind("MJ:", 0) == 0) cubes.push_back(o);
        if (cubes.empty()) return;
        GameObject* cube =
            cubes[static_cast<size_t>(e.random.Range(0, static_cast<int>(cubes.size())))];
        if (auto fx = Resources::Load(BoardNames::kEliminateParticle))
            if (GameObject* burst = e.Instantiate(fx, cube->Position(), Quat::Euler(270, 0, 0)))
                e.Destroy(burst, 1);
        if (auto ring = Resources::Load(BoardNames::kShockwave)) {
            if (shock_) e.Destroy(shock_.Get());
            shock_ = e.Instantiate(ring, cube->Position() - Vec3{0, 0, 0.8f}, {});
        }
    }
    UIText* clock_ = nullptr;

private:
    float timer_ = 0, seconds_ = 0;
    Ref shock_;
};

GameObject* HudNode(Engine& e, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos,
                    Vec2 size) {
    GameObject* o = e.CreateObject(name, parent);
    auto& r = o->AddComponent<UIRect>();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
}

void AddBenchHud(Engine& e, BenchPlayLoad& load) {
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto text = [&](const char* name, Vec2 pos, const std::string& s) {
        auto& t = HudNode(e, canvas, name, {0.5f, 1}, pos, {360, 70})->AddComponent<UIText>();
        t.text = s;
        t.fontSize = 44;
        t.color = {1, 0.96f, 0.88f, 1};
        return &t;
    };
    text("TextLevel", {-330, -60}, "Level C-240");
    text("TextTiles", {0, -60}, "Tiles 204");
    load.clock_ = text("TextTime", {-330, -125}, "Time 00:00");
    text("TextBest", {0, -125}, "Best 03:21");
    auto button = [&](const char* name, Vec2 pos, const char* sprite) {
        GameObject* b = HudNode(e, canvas, name, {0.5f, 0}, pos, {180, 180});
        b->AddComponent<UIImage>().sprite = Resources::Load<SpriteResource>(sprite);
        b->AddComponent<UIButton>();
    };
    button("Hint", {-150, 150}, PlayPaths::kHintSprite);
    button("Reshuffle", {150, 150}, PlayPaths::kReshuffleSprite);
}

// The real play scene of `level` in play: tapped to start, run until input is on, one cube
// selected. With `cubesOnly` everything but the board goes: the figure to compare against.
bool OpenPlayView(Engine& engine, const LevelRef& level, bool cubesOnly) {
    auto choice = ParseLevelChoice(level.set, level.index);
    std::string why;
    if (!choice || !EnterLevel(engine, *choice, -1, &why) ||
        !engine.LoadSceneNow(PlayPaths::kMainGame)) {
        std::fprintf(stderr, "tessera: cannot open the play view: %s\n", why.c_str());
        return false;
    }
    auto* play = engine.Find(PlayPaths::kPlayScript)->GetComponent<PlayScript>();
    engine.RunFrame();
    play->TapStartFlag = true;
    for (int i = 0; i < 60 * 10 && !play->StartRunFlag; ++i) engine.RunFrame();
    // The cube nearest the screen's centre takes the selected look.
    Camera* cam = engine.MainCamera();
    const Vec2 screen = engine.ScreenSize();
    for (float dy = 0; cam && dy < screen.y * 0.3f; dy += 8) {
        auto hit = Physics::Raycast(
            engine, cam->ScreenPointToRay({screen.x * 0.5f, screen.y * 0.5f + dy}, screen), 200);
        if (!hit || hit->object->name.rfind("MJ:", 0) != 0) continue;
        engine.SendMessage(PlayPaths::kBoard, "SeledObject", hit->object->name);
        break;
    }
    if (cubesOnly)
        for (const char* name : {"Background", "MenuPanel", "LevelMessCanvas",
                                 PlayPaths::kFinalPanel, PlayPaths::kFinal1Panel})
            if (GameObject* obj = engine.Find(name)) engine.Destroy(obj);
    return play->StartRunFlag;
}

}  // namespace

int RunScreenshot(const Options& o) {
    if (!InstallContent()) return 1;
    auto opened = OpenedBackend::Open(o, BackendUse::Picture);
    if (!opened) return 1;
    std::unique_ptr<SqliteStore> store;  // outlives the engine that writes to it
    Engine engine(opened->backend());
    engine.random.Seed(o.seed.value_or(1));
    if (!AttachStore(o, "", engine, store)) return 1;
    if (!LoadView(engine, o.scene, o.levelSet, o.levelIndex)) return 2;
    for (int i = 0; i < std::max(o.frames, 1) && !opened->backend().QuitRequested(); ++i)
        engine.RunFrame();
    std::string error;
    if (!opened->SavePicture(o.screenshot, &error)) {
        std::fprintf(stderr, "tessera: cannot write %s: %s\n", o.screenshot.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

int RunBenchRender(const Options& o) {
    if (!InstallContent()) return 1;
    auto opened = OpenedBackend::Open(o, BackendUse::Picture);
    if (!opened) return 1;
    opened->SetInstancing(!o.noInstancing);
    Engine engine(opened->backend());
    engine.random.Seed(o.seed.value_or(1));
    LevelRef level = LargestLevel();
    if (!o.levelSet.empty()) level = {o.levelSet, o.levelIndex, 0};
    if (o.playView) {
        if (!OpenPlayView(engine, level, o.cubesOnly)) return 2;
    } else if (!LoadView(engine, "", level.set, level.index)) {
        return 2;
    }
    if (o.playView) {
        if (!o.cubesOnly) engine.CreateObject("BenchPlayLoad")->AddComponent<BenchPlayLoad>();
    } else if (o.cubesOnly) {
        // Only the board: no background picture.
        if (GameObject* back = engine.Find("Background")) engine.Destroy(back);
    } else {
        auto& load = engine.CreateObject("BenchPlayLoad")->AddComponent<BenchPlayLoad>();
        AddBenchHud(engine, load);
    }
    // The board is built and placed in the first frames; what is timed is steady play.
    engine.RunFrames(30);
    // The opening's trails belong to the first seconds of a level, not to steady play.
    for (GameObject* obj : engine.Objects())
        if (obj->GetComponent<ParticleSystem>() &&
            (o.cubesOnly || obj->name.rfind("Particle0", 0) == 0))
            engine.Destroy(obj);
    opened->Finish();
    const int frames = o.frames > 0 ? o.frames : 300;
    long drawCalls = 0, cubes = 0;
    auto start = std::chrono::steady_clock::now();
    int i = 0;
    for (; i < frames && !opened->backend().QuitRequested(); ++i) {
        engine.RunFrame();
        opened->Finish();
        const OpenedBackend::RenderFigures st = opened->LastFigures();
        drawCalls += st.drawCalls;
        cubes = st.meshInstances;
        if ((i + 1) % 30 == 0) {
            double sofar =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            Log::Line("bench render: frame ", i + 1, " mean ", sofar / (i + 1), " ms, draws ",
                      st.drawCalls, ", particles ", st.particles, ", objects ",
                      engine.ObjectCount(), ", meshes in ", st.meshesWidth, "x", st.meshesHeight);
        }
    }
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("render frame_ms %.2f draw_calls %ld cubes %ld\n", ms / frames, drawCalls / frames,
                cubes);
    Log::Line("bench render: ", level.set, " ", level.index, " at ", o.width, "x", o.height, " on ",
              opened->GlVersion());
    return 0;
}

int RunGallery(const Options& o) {
    if (o.positional.size() != 2) {
        std::fprintf(stderr, "usage: tessera gallery OUT.png\n");
        return 2;
    }
    // The asset generator draws the contact sheet when it makes the assets; it is copied.
    namespace fs = std::filesystem;
    fs::path sheet = fs::path(TESSERA_ASSET_DIR) / "gallery.png";
    std::error_code ec;
    if (!fs::exists(sheet, ec)) {
        std::fprintf(stderr, "tessera: no contact sheet at %s (build the tessera_assets target)\n",
                     sheet.string().c_str());
        return 1;
    }
    fs::copy_file(sheet, o.positional[1], fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::fprintf(stderr, "tessera: cannot write %s: %s\n", o.positional[1].c_str(),
                     ec.message().c_str());
        return 1;
    }
    return 0;
}

int RunWindow(const Options& o) {
    if (!InstallContent()) return 1;
    // On the heap, owned by the frames: in the browser they outlive this call.
    struct Session {
        std::unique_ptr<OpenedBackend> backend;
        std::unique_ptr<SqliteStore> store;  // outlives the engine that writes to it
        std::unique_ptr<Engine> engine;
        long frame = 0, frames = 0;
    };
    auto s = std::make_shared<Session>();
    s->backend = OpenedBackend::Open(o, BackendUse::Screen);
    if (!s->backend) return 1;
    UseSystemLanguageUnlessChosen(s->backend->backend());
    s->engine = std::make_unique<Engine>(s->backend->backend());
    s->frames = o.frames;
    if (o.seed) s->engine->random.Seed(*o.seed);
    const std::string place = PlayersStorePath(o);
    if (place.empty() || !AttachStore(o, place, *s->engine, s->store)) return 1;
    s->backend->RememberWindowSize(s->engine->Store(), !o.sizeChosen);
    if (!LoadView(*s->engine, o.scene, o.levelSet, o.levelIndex)) return 2;
    RunFrameLoop(
        [s] {
            if (s->backend->backend().QuitRequested()) return false;
            s->engine->RunFrame();
            s->backend->AfterFrame();
            return !(s->frames > 0 && ++s->frame >= s->frames);
        },
        [s] { s->engine->WaitForNextFrame(); });
    return 0;
}

}  // namespace tessera
