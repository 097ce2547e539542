// The one place a command gets what it runs on: the headless backend, a window, or an offscreen
// GL picture. Every command of the executable opens its backend here, once, before its engine;
// what only a GL backend can do (write the picture, time the GPU) is asked of the opened
// backend, so no command needs to know whether this build has a window backend.
#pragma once

#include <memory>
#include <string>

#include "app/Commands.h"
#include "platform/Backend.h"

namespace tessera {

class HeadlessBackend;
class KeyValueStore;
class SdlGlBackend;
class WindowSizeMemory;

enum class BackendKind {
    Headless,   // no window, no GL, no sound; fixed frame times, input queued by the command
    Window,     // a window shown to the player, at the game's pace, with sound
    Offscreen,  // a hidden GL picture at fixed frame times, without sound; read back
};

// What a command does with its backend; with the options it decides the kind.
enum class BackendUse {
    Screen,    // shown to a player: a window, headless with --headless (the game, --play)
    Picture,   // a picture read back: offscreen (--screenshot, bench render)
    Headless,  // results only: always headless (--headless, probe)
    Bot,       // the bot: headless, a window with --window, offscreen with --screenshot
    // Scripted input, whose frames mean the same on every machine: fixed frame times in a
    // window too. Headless, or a window with --window; offscreen when the script takes pictures.
    Script,
    ScriptWithPictures,
};

struct BackendChoice {
    BackendKind kind = BackendKind::Headless;
    bool fixedFrames = true;  // every frame lasts a sixtieth of a second of game time
};
[[nodiscard]] BackendChoice ChooseBackend(const Options& o, BackendUse use);

// The size and anti-aliasing of the options, opened as ChooseBackend says.
class OpenedBackend {
public:
    ~OpenedBackend();
    OpenedBackend(const OpenedBackend&) = delete;
    OpenedBackend& operator=(const OpenedBackend&) = delete;

    // Nullptr with one line on stderr when the backend cannot be opened: no window backend in
    // this build, no video driver, no GL context.
    [[nodiscard]] static std::unique_ptr<OpenedBackend> Open(const Options& o, BackendUse use);

    Backend& backend() { return *backend_; }
    BackendKind Kind() const { return choice_.kind; }
    // The headless backend, to queue input on; nullptr for a GL backend.
    HeadlessBackend* Headless() { return headless_; }

    // What only a GL backend can do; on the headless backend SavePicture fails with the reason,
    // the rest does nothing.
    [[nodiscard]] bool SavePicture(const std::string& path, std::string* error);
    void Finish();  // waits until the GPU has drawn the frame (for timing)
    void SetInstancing(bool on);
    void Resize(int width, int height);  // the screen, window or picture, in pixels
    // A window keeps the size the player last left it at, in `store` (WindowSizeMemory.h);
    // `restore` opens it at that size. Nothing for the other kinds.
    void RememberWindowSize(KeyValueStore& store, bool restore);
    void AfterFrame();  // after each frame: the size memory sees the window's size
    struct RenderFigures {
        int drawCalls = 0, meshInstances = 0, particles = 0;
        int meshesWidth = 0, meshesHeight = 0;  // pixels any mesh may cover
    };
    RenderFigures LastFigures() const;  // of the last picture
    std::string GlVersion() const;      // empty on the headless backend

private:
    OpenedBackend() = default;
    bool OpenGl(const Options& o);  // false with a line on stderr
    BackendChoice choice_;
    std::unique_ptr<Backend> backend_;
    HeadlessBackend* headless_ = nullptr;
    [[maybe_unused]] SdlGlBackend* gl_ = nullptr;  // unused in a build without a window
    std::unique_ptr<WindowSizeMemory> size_;
};

}  // namespace tessera
