/*
 * Turns each gesture into closures on the backend's queue, which the backend runs one per frame.
 * Nothing happens until frames run, and gestures queued in a row play one after another, not at
 * the same time. Each closure works on the input state it is handed at that moment.
 */
#include "platform/backends/headless/HeadlessDriver.h"

namespace tessera {

// The engine takes a reference to backend_, which is declared first and so is built before it and
// destroyed after it.
HeadlessDriver::HeadlessDriver(std::uint64_t seed) : engine_(std::make_unique<Engine>(backend_)) {
    engine_->random.Seed(seed);
}

// The condition is tested before each frame and once more after the last, so maxFrames 0 only
// tests it.
bool HeadlessDriver::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_->RunFrame();
    }
    return done();
}

void HeadlessDriver::Tap(Vec2 point) {
    backend_.Queue([point](InputState& in) {
        // The delta needs the old position, so it is taken before the position is overwritten.
        in.mouseDelta = point - in.mousePosition;
        in.mousePosition = point;
        in.mouseDown[0] = true;
        in.mouseUp[0] = true;
        in.mouseHeld[0] = false;
        MapMouseAsTouch(in, false);
    });
    // As a phone reports a finger that went down and up within one frame: began in that frame,
    // ended in the next; without this frame the touch would stay on the screen.
    backend_.Queue([](InputState& in) {
        for (Touch& t : in.touches) t.phase = TouchPhase::Ended;
    });
}

// Queues frames + 2 frames: press, moves, release. With frames = 2, a drag from x 0 to 100 moves
// to 50, then 100, and is released there without further movement.
void HeadlessDriver::Drag(Vec2 from, Vec2 to, int frames) {
    if (frames < 1) frames = 1;
    backend_.Queue([from](InputState& in) {
        in.mouseDelta = {};
        in.mousePosition = from;
        in.mouseDown[0] = true;
        in.mouseHeld[0] = true;
        MapMouseAsTouch(in, false);
    });
    for (int i = 1; i <= frames; ++i) {
        Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
        backend_.Queue([p](InputState& in) {
            in.mouseDelta = p - in.mousePosition;
            in.mousePosition = p;
            in.mouseHeld[0] = true;
            MapMouseAsTouch(in, true);
        });
    }
    backend_.Queue([to](InputState& in) {
        in.mouseDelta = {};
        in.mousePosition = to;
        in.mouseHeld[0] = false;
        in.mouseUp[0] = true;
        MapMouseAsTouch(in, true);
    });
}

// Also takes frames + 2 frames. From gap 100 to 200 with frames = 4 the gaps are 100, 125, 150,
// 175, 200 and 200; the clamp on t keeps the ending frame at the final gap.
void HeadlessDriver::Pinch(Vec2 center, float fromGap, float toGap, int frames) {
    if (frames < 1) frames = 1;
    for (int i = 0; i <= frames + 1; ++i) {
        float t = std::min(1.0f, static_cast<float>(i) / static_cast<float>(frames));
        float gap = fromGap + (toGap - fromGap) * t;
        bool last = i == frames + 1;
        backend_.Queue([center, gap, i, last](InputState& in) {
            TouchPhase phase = i == 0 ? TouchPhase::Began
                               : last ? TouchPhase::Ended
                                      : TouchPhase::Moved;
            Vec2 a{center.x - gap * 0.5f, center.y};
            Vec2 b{center.x + gap * 0.5f, center.y};
            // Deltas come from the touches about to be replaced; unless exactly two are present,
            // they are zero.
            Vec2 da = in.touches.size() == 2 ? a - in.touches[0].position : Vec2{};
            Vec2 db = in.touches.size() == 2 ? b - in.touches[1].position : Vec2{};
            in.touches = {Touch{0, a, da, phase}, Touch{1, b, db, phase}};
        });
    }
}

void HeadlessDriver::Press(Key key) {
    backend_.Queue([key](InputState& in) {
        in.keysDown[static_cast<int>(key)] = true;
        in.keysHeld[static_cast<int>(key)] = true;
    });
    backend_.Queue([key](InputState& in) { in.keysHeld[static_cast<int>(key)] = false; });
}

}  // namespace tessera
