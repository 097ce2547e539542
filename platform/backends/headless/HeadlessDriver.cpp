/*
 * Turns gestures into input frames on the backend's queue, where successive gestures line up in
 * call order and wait until the engine runs.
 */
#include "platform/backends/headless/HeadlessDriver.h"

#include "platform/InputGestures.h"

namespace tessera {

HeadlessDriver::HeadlessDriver(std::uint64_t seed) : engine_(std::make_unique<Engine>(backend_)) {
    engine_->random.Seed(seed);
}

// The condition is tested before each frame and once after the last, so one that already holds
// runs no frame, even with maxFrames 0.
bool HeadlessDriver::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_->RunFrame();
    }
    return done();
}

void HeadlessDriver::Tap(Vec2 point) {
    for (auto& f : TapFrames(point)) backend_.Queue(std::move(f));
}

void HeadlessDriver::Drag(Vec2 from, Vec2 to, int frames) {
    for (auto& f : DragFrames(from, to, frames)) backend_.Queue(std::move(f));
}

void HeadlessDriver::Pinch(Vec2 center, float fromGap, float toGap, int frames) {
    for (auto& f : PinchFrames(center, fromGap, toGap, frames)) backend_.Queue(std::move(f));
}

void HeadlessDriver::Press(Key key) {
    for (auto& f : KeyFrames(key)) backend_.Queue(std::move(f));
}

}  // namespace tessera
