// The headless backend: no window, no GL, no sound device. Every frame lasts exactly
// `frameSeconds`, and input comes from what a test or the command line queued, so a run of
// N frames is the same on every machine. HeadlessDriver is the convenient way to drive it.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/Audio.h"
#include "platform/Backend.h"

namespace tessera {

class HeadlessBackend : public Backend {
public:
    float BeginFrame(InputState& input) override;
    void Render(Engine&) override { ++framesRendered; }
    Vec2 ScreenSize() const override { return screen; }
    std::string SystemLanguage() const override { return language; }
    AudioOutput& Audio() override { return audio; }
    bool QuitRequested() const override { return quit_; }
    void RequestQuit() override { quit_ = true; }

    // One scripted frame of input: applied to the input state at the start of a frame.
    using InputScript = std::function<void(InputState&)>;
    void Queue(InputScript frame) { script_.push_back(std::move(frame)); }
    bool QueueEmpty() const { return script_.empty(); }

    float frameSeconds = 1.0f / 60.0f;
    Vec2 screen{540, 960};
    std::string language = "English";
    RecordingAudio audio;
    long framesRendered = 0;

private:
    std::deque<InputScript> script_;
    bool quit_ = false;
};

}  // namespace tessera
