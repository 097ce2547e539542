// --script FILE: scripted input for tests and bug reports. The whole file is read and checked
// before the first frame, so a mistake on its last line never leaves a run half done. The
// script acts only through frames of input, as a player's hand does; a window's own pointer
// and keys are ignored while it runs, so a run goes the same way whoever touches the mouse.
//
// Every frame is a sixtieth of a second of the game's time, headless, offscreen or in a window.
// One command a line; blank lines and lines starting with # are skipped. Points are picture
// pixels from the top left, as a screenshot shows them:
//   tap X Y                    press and release at a point
//   drag X1 Y1 X2 Y2 FRAMES    press, move for FRAMES frames, release
//   key NAME                   a key pressed for one frame (see kKeyNames)
//   wheel N                    the wheel turned N notches (positive away from the user)
//   resize W H                 the screen becomes W × H pixels
//   wait FRAMES                frames with no input
//   dump                       the scene tree, as --dump prints it
//   screenshot PATH            the last frame's picture as a PNG
#include <cctype>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Arguments.h"
#include "app/Backends.h"
#include "app/Commands.h"
#include "app/LevelEntry.h"
#include "app/SceneDump.h"
#include "platform/Engine.h"
#include "platform/InputGestures.h"
#include "platform/TextFile.h"
#include "platform/store/SqliteStore.h"
#include "play/PlayScenePaths.h"

namespace tessera {

namespace {

constexpr int kMinSide = 16, kMaxSide = 8192;  // resize, in pixels, as --size takes them
constexpr int kMaxFrames = 1000000;            // frames of one drag or wait

struct KeyName {
    const char* name;
    Key key;
};
// "back" is the phone's back key, which the platform reports as Escape.
constexpr KeyName kKeyNames[] = {
    {"escape", Key::Escape}, {"back", Key::Escape},
    {"pageup", Key::PageUp}, {"pagedown", Key::PageDown},
    {"space", Key::Space},   {"return", Key::Return},
    {"enter", Key::Return},  {"left", Key::Left},
    {"right", Key::Right},   {"up", Key::Up},
    {"down", Key::Down},     {"s", Key::S},
    {"z", Key::Z},           {"x", Key::X},
    {"c", Key::C},           {"q", Key::Q},
};

struct Step {
    enum class Kind { Tap, Drag, Key, Wheel, Resize, Wait, Dump, Screenshot } kind;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int frames = 0;
    Key key = Key::Escape;
    float notches = 0;
    std::string path;
};

// A coordinate or a wheel count: a decimal number, sign allowed, nothing after it.
bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        out = std::stof(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

// The script in `text`, or nothing with "FILE:LINE: what is wrong" on stderr.
std::optional<std::vector<Step>> ParseScript(const std::string& file, std::istream& text) {
    std::vector<Step> steps;
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;
        auto fail = [&](const std::string& why) {
            std::fprintf(stderr, "tessera: %s:%d: %s\n", file.c_str(), number, why.c_str());
            return std::nullopt;
        };
        auto whole = [&](const std::string& s, int lo, int hi, int& out) {
            auto n =
                Arguments::Whole(s, static_cast<std::uint64_t>(lo), static_cast<std::uint64_t>(hi));
            if (n) out = static_cast<int>(*n);
            return n.has_value();
        };
        const std::string& cmd = w[0];
        const size_t args = w.size() - 1;
        Step s{};
        auto wants = [&](size_t n, const char* form) -> bool {
            if (args == n) return true;
            std::fprintf(stderr, "tessera: %s:%d: %s wants %s\n", file.c_str(), number, cmd.c_str(),
                         form);
            return false;
        };
        if (cmd == "tap") {
            if (!wants(2, "X Y")) return std::nullopt;
            s.kind = Step::Kind::Tap;
            if (!ParseFloat(w[1], s.x1) || !ParseFloat(w[2], s.y1))
                return fail("tap wants X Y as numbers");
        } else if (cmd == "drag") {
            if (!wants(5, "X1 Y1 X2 Y2 FRAMES")) return std::nullopt;
            s.kind = Step::Kind::Drag;
            if (!ParseFloat(w[1], s.x1) || !ParseFloat(w[2], s.y1) || !ParseFloat(w[3], s.x2) ||
                !ParseFloat(w[4], s.y2))
                return fail("drag wants X1 Y1 X2 Y2 as numbers");
            if (!whole(w[5], 1, kMaxFrames, s.frames))
                return fail("drag wants FRAMES from 1 to " + std::to_string(kMaxFrames));
        } else if (cmd == "key") {
            if (!wants(1, "a key name")) return std::nullopt;
            s.kind = Step::Kind::Key;
            std::string name = w[1];
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            bool found = false;
            for (const KeyName& k : kKeyNames)
                if (name == k.name) {
                    s.key = k.key;
                    found = true;
                }
            if (!found) {
                std::string known;
                for (const KeyName& k : kKeyNames)
                    known += std::string(known.empty() ? "" : " ") + k.name;
                return fail("no key named \"" + w[1] + "\" (" + known + ")");
            }
        } else if (cmd == "wheel") {
            if (!wants(1, "N")) return std::nullopt;
            s.kind = Step::Kind::Wheel;
            if (!ParseFloat(w[1], s.notches)) return fail("wheel wants N as a number");
        } else if (cmd == "resize") {
            if (!wants(2, "W H")) return std::nullopt;
            s.kind = Step::Kind::Resize;
            int wd = 0, ht = 0;
            if (!whole(w[1], kMinSide, kMaxSide, wd) || !whole(w[2], kMinSide, kMaxSide, ht))
                return fail("resize wants W H, each a whole number from " +
                            std::to_string(kMinSide) + " to " + std::to_string(kMaxSide));
            s.frames = 1;
            s.x1 = static_cast<float>(wd);
            s.y1 = static_cast<float>(ht);
        } else if (cmd == "wait") {
            if (!wants(1, "FRAMES")) return std::nullopt;
            s.kind = Step::Kind::Wait;
            if (!whole(w[1], 0, kMaxFrames, s.frames))
                return fail("wait wants FRAMES from 0 to " + std::to_string(kMaxFrames));
        } else if (cmd == "dump") {
            if (!wants(0, "nothing after it")) return std::nullopt;
            s.kind = Step::Kind::Dump;
        } else if (cmd == "screenshot") {
            if (!wants(1, "PATH")) return std::nullopt;
            s.kind = Step::Kind::Screenshot;
            s.path = w[1];
        } else {
            return fail("unknown command \"" + cmd +
                        "\" (tap, drag, key, wheel, resize, wait, dump, screenshot)");
        }
        steps.push_back(s);
    }
    return steps;
}

// The script's hand on the screen in place of the machine's: every frame's pointer, touches
// and keys are the ones the script queued.
class ScriptedBackend final : public Backend {
public:
    explicit ScriptedBackend(Backend& inner) : inner_(inner) {}

    float BeginFrame(InputState& input) override {
        const float dt = inner_.BeginFrame(input);
        hand_.BeginFrame();
        if (!frames_.empty()) {
            frames_.front()(hand_);
            frames_.pop_front();
        }
        input.mouseDown = hand_.mouseDown;
        input.mouseUp = hand_.mouseUp;
        input.mouseHeld = hand_.mouseHeld;
        input.mousePosition = hand_.mousePosition;
        input.mouseDelta = hand_.mouseDelta;
        input.wheel = hand_.wheel;
        input.touches = hand_.touches;
        input.keysDown = hand_.keysDown;
        input.keysHeld = hand_.keysHeld;
        return dt;
    }
    void Render(Engine& engine) override { inner_.Render(engine); }
    Vec2 ScreenSize() const override { return inner_.ScreenSize(); }
    std::string SystemLanguage() const override { return inner_.SystemLanguage(); }
    AudioOutput& Audio() override { return inner_.Audio(); }
    bool QuitRequested() const override { return inner_.QuitRequested(); }
    void RequestQuit() override { inner_.RequestQuit(); }

    void Queue(std::vector<InputFrame> frames) {
        for (auto& f : frames) frames_.push_back(std::move(f));
    }
    bool Idle() const { return frames_.empty(); }

private:
    Backend& inner_;
    InputState hand_;
    std::deque<InputFrame> frames_;
};

}  // namespace

int RunScript(const Options& o) {
    // A script of a million bytes is hours of play; past that it is no script, and reading a
    // device or a FIFO nobody writes to would stall the run before it begins.
    constexpr std::size_t kMaxScriptBytes = 1 << 20;
    std::string unread;
    const auto contents = ReadTextFile(o.script, kMaxScriptBytes, "any script", unread);
    if (!contents) {
        std::fprintf(stderr, "tessera: the script %s %s\n", o.script.c_str(), unread.c_str());
        return 2;
    }
    std::istringstream file(*contents);
    auto steps = ParseScript(o.script, file);
    if (!steps) return 2;
    std::optional<LevelChoice> level;
    if (!o.playSet.empty() && !(level = ParseLevelChoice(o.playSet, o.playIndex))) return 2;
    bool pictures = o.window;
    for (const Step& s : *steps) pictures = pictures || s.kind == Step::Kind::Screenshot;

    if (!InstallContent()) return 1;
    auto opened =
        OpenedBackend::Open(o, pictures ? BackendUse::ScriptWithPictures : BackendUse::Script);
    if (!opened) return 1;
    std::string fallbackStore;
    if (opened->Kind() == BackendKind::Window && (fallbackStore = PlayersStorePath(o)).empty())
        return 1;
    ScriptedBackend hand(opened->backend());
    std::unique_ptr<SqliteStore> store;  // outlives the engine that writes to it
    Engine engine(hand);
    engine.random.Seed(o.seed.value_or(1));
    if (!AttachStore(o, fallbackStore, engine, store)) return 1;
    if (level) {
        if (std::string why; !EnterLevel(engine, *level, o.style, &why)) {
            std::fprintf(stderr, "tessera: %s\n", why.c_str());
            return 2;
        }
        if (!engine.LoadSceneNow(PlayPaths::kMainGame)) return 2;
    } else {
        const std::string& scene = o.scene;  // the start scene unless --scene names one
        if (!engine.LoadSceneNow(scene)) {
            std::fprintf(stderr, "tessera: no scene named \"%s\"\n", scene.c_str());
            return 2;
        }
    }

    // Runs `frames` frames, or those the hand has queued; false once the game has quit.
    auto run = [&](int frames) {
        for (int i = 0; i < frames || !hand.Idle(); ++i) {
            if (hand.QuitRequested()) return false;
            engine.RunFrame();
        }
        return !hand.QuitRequested();
    };
    // Script points are from the top left; the engine's from the bottom left.
    auto at = [&](float x, float y) { return Vec2{x, hand.ScreenSize().y - y}; };
    for (const Step& s : *steps) {
        bool going = true;
        switch (s.kind) {
            case Step::Kind::Tap:
                hand.Queue(TapFrames(at(s.x1, s.y1)));
                going = run(0);
                break;
            case Step::Kind::Drag:
                hand.Queue(DragFrames(at(s.x1, s.y1), at(s.x2, s.y2), s.frames));
                going = run(0);
                break;
            case Step::Kind::Key:
                hand.Queue(KeyFrames(s.key));
                going = run(0);
                break;
            case Step::Kind::Wheel:
                hand.Queue(WheelFrames(s.notches));
                going = run(0);
                break;
            case Step::Kind::Resize:
                opened->Resize(static_cast<int>(s.x1), static_cast<int>(s.y1));
                going = run(s.frames);
                break;
            case Step::Kind::Wait:
                going = run(s.frames);
                break;
            case Step::Kind::Dump:
                PrintSceneDump(engine, stdout);
                std::fflush(stdout);
                break;
            case Step::Kind::Screenshot:
                if (std::string error; !opened->SavePicture(s.path, &error)) {
                    std::fprintf(stderr, "tessera: cannot write %s: %s\n", s.path.c_str(),
                                 error.c_str());
                    return 1;
                }
                break;
        }
        if (!going) break;  // the game's own quit ends the script, as it ends the game
    }
    return 0;
}

}  // namespace tessera
