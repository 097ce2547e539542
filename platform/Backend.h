// What the engine needs from the machine: frames of input, a frame time, a screen, sound,
// the system language and a way to draw. Chosen once at start-up: headless or sdl_gl.
#pragma once

#include <string>

#include "platform/Input.h"
#include "platform/Math.h"

namespace tessera {

class AudioOutput;
class Engine;

class Backend {
public:
    virtual ~Backend() = default;
    // Frame phase 1: fills this frame's input (edges were cleared by the engine) and returns
    // the unscaled duration of the last frame in seconds.
    virtual float BeginFrame(InputState& input) = 0;
    // Frame phase 8: draws the scene; the headless backend does nothing.
    virtual void Render(Engine& engine) = 0;
    // Between two frames, after RunFrame: returns when the next frame is due. A window paces
    // its frames to the display and returns early for input; the headless backend, whose
    // frames are steps of fixed length, and a browser, whose display calls each frame, return
    // at once.
    virtual void WaitForNextFrame() {}
    virtual Vec2 ScreenSize() const = 0;  // pixels
    // The system language as a name: "Chinese", "ChineseSimplified", "English", …
    virtual std::string SystemLanguage() const = 0;
    virtual AudioOutput& Audio() = 0;
    // The window was closed or the game asked to quit.
    virtual bool QuitRequested() const = 0;
    // The signal (SIGINT, SIGTERM) that asked a window run to stop, or 0: then a quit came from
    // the window or the game.
    virtual int StopSignal() const { return 0; }
    virtual void RequestQuit() = 0;
};

}  // namespace tessera
