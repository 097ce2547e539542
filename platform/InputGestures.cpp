/*
 * Builds gestures as lists of closures, each writing one frame's change into the input state. They
 * capture their values by copy, so a list can outlive the call that made it. BeginFrame must run
 * before each closure, since they set edges without clearing old ones. Tap and drag get their
 * touch from MapMouseAsTouch; a pinch writes its two directly.
 */
#include "platform/InputGestures.h"

#include <algorithm>

namespace tessera {

std::vector<InputFrame> TapFrames(Vec2 point) {
    return {
        [point](InputState& in) {
            // Taken before the position is overwritten, or it would be zero.
            in.mouseDelta = point - in.mousePosition;
            in.mousePosition = point;
            in.mouseDown[0] = true;
            in.mouseUp[0] = true;
            in.mouseHeld[0] = false;
            MapMouseAsTouch(in, false);
        },
        // As a phone reports a finger that went down and up within one frame: began in that
        // frame, ended in the next; without this frame the touch would stay on the screen.
        [](InputState& in) {
            // MapMouseAsTouch would not do here: with the button up and mouseUp cleared, it would
            // empty the list and Ended would not be seen.
            for (Touch& t : in.touches) t.phase = TouchPhase::Ended;
        },
    };
}

std::vector<InputFrame> DragFrames(Vec2 from, Vec2 to, int frames) {
    // At least one step, as the count is a divisor below.
    frames = std::max(frames, 1);
    std::vector<InputFrame> out;
    out.push_back([from](InputState& in) {
        in.mouseDelta = {};
        in.mousePosition = from;
        in.mouseDown[0] = true;
        in.mouseHeld[0] = true;
        MapMouseAsTouch(in, false);
    });
    for (int i = 1; i <= frames; ++i) {
        Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
        out.push_back([p](InputState& in) {
            in.mouseDelta = p - in.mousePosition;
            in.mousePosition = p;
            in.mouseHeld[0] = true;
            MapMouseAsTouch(in, true);
        });
    }
    out.push_back([to](InputState& in) {
        in.mouseDelta = {};
        in.mousePosition = to;
        in.mouseHeld[0] = false;
        in.mouseUp[0] = true;
        MapMouseAsTouch(in, true);
    });
    return out;
}

std::vector<InputFrame> PinchFrames(Vec2 center, float fromGap, float toGap, int frames) {
    frames = std::max(frames, 1);
    std::vector<InputFrame> out;
    for (int i = 0; i <= frames + 1; ++i) {
        // With 4 frames, i runs 0 to 5 and t is 0, 0.25, 0.5, 0.75, 1, 1: the limit keeps the
        // release at the final gap.
        float t = std::min(1.0f, static_cast<float>(i) / static_cast<float>(frames));
        float gap = fromGap + (toGap - fromGap) * t;
        bool last = i == frames + 1;
        out.push_back([center, gap, i, last](InputState& in) {
            TouchPhase phase = i == 0 ? TouchPhase::Began
                               : last ? TouchPhase::Ended
                                      : TouchPhase::Moved;
            Vec2 a{center.x - gap * 0.5f, center.y};
            Vec2 b{center.x + gap * 0.5f, center.y};
            // Measured before the list is replaced; unless two touches are already there, the
            // deltas are zero.
            Vec2 da = in.touches.size() == 2 ? a - in.touches[0].position : Vec2{};
            Vec2 db = in.touches.size() == 2 ? b - in.touches[1].position : Vec2{};
            in.touches = {Touch{0, a, da, phase}, Touch{1, b, db, phase}};
        });
    }
    return out;
}

std::vector<InputFrame> KeyFrames(Key key) {
    return {
        [key](InputState& in) {
            // BeginFrame clears keysDown but not keysHeld, so the next frame has to let go.
            in.keysDown[static_cast<int>(key)] = true;
            in.keysHeld[static_cast<int>(key)] = true;
        },
        [key](InputState& in) { in.keysHeld[static_cast<int>(key)] = false; },
    };
}

std::vector<InputFrame> WheelFrames(float notches) {
    // No closing frame is needed, since BeginFrame zeroes the wheel.
    return {[notches](InputState& in) { in.wheel = notches; }};
}

}  // namespace tessera
