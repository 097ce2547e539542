// A player's gestures as frames of input, one function a frame, each applied to the input state
// at the start of its frame (after the state's per-frame edges were cleared). The headless
// driver, the script runner and the tests build their taps, drags and key presses here, so
// that all of them press, move and release the same way. Points are pixels from the bottom
// left. The mouse is reported as a touch, as on a machine without a touch screen.
#pragma once

#include <functional>
#include <vector>

#include "platform/Input.h"

namespace tessera {

using InputFrame = std::function<void(InputState&)>;

// Down and up in one frame; the touch ends in the next.
std::vector<InputFrame> TapFrames(Vec2 point);
// Press at `from`, `frames` frames of movement to `to`, release there.
std::vector<InputFrame> DragFrames(Vec2 from, Vec2 to, int frames);
// Two fingers about `center`, their gap going from `fromGap` to `toGap`.
std::vector<InputFrame> PinchFrames(Vec2 center, float fromGap, float toGap, int frames);
// Pressed for one frame, released in the next.
std::vector<InputFrame> KeyFrames(Key key);
// The wheel turned by `notches` in one frame.
std::vector<InputFrame> WheelFrames(float notches);

}  // namespace tessera
