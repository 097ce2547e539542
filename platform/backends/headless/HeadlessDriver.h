// Drives an engine on the headless backend the way a player would: taps, drags, pinches and
// key presses become queued frames of input, and Step runs frames. Screen points are pixels
// from the bottom left. The machine has no touch screen, so the mouse is reported as a touch.
#pragma once

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/backends/headless/HeadlessBackend.h"

namespace tessera {

class HeadlessDriver {
public:
    explicit HeadlessDriver(std::uint64_t seed = 1);
    Engine& engine() { return *engine_; }
    HeadlessBackend& backend() { return backend_; }

    [[nodiscard]] bool Load(const std::string& scene) { return engine_->LoadSceneNow(scene); }
    void Step(int frames = 1) { engine_->RunFrames(frames); }
    // Runs frames until `done` holds or `maxFrames` have run; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    // Input is queued for the coming frames; Step runs them.
    void Tap(Vec2 point);  // down and up in one frame; the touch ends in the next
    void Drag(Vec2 from, Vec2 to, int frames);                        // press, move, release
    void Pinch(Vec2 center, float fromGap, float toGap, int frames);  // two fingers
    void Press(Key key);                                              // pressed for one frame

private:
    HeadlessBackend backend_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace tessera
