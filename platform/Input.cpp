/*
 * Converts raw pointer input into axis values and into a touch list that stands in for the left
 * button. BeginFrame must run before the frame's new input is written, as it wipes edges and
 * deltas; MapMouseAsTouch reads those fields, so it must run after.
 */
#include "platform/Input.h"

namespace tessera {

float InputState::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return mouseDelta.x * kMouseXAxisPerPixel;
    if (name == "Mouse Y") return mouseDelta.y * kMouseYAxisPerPixel;
    if (name == "Mouse ScrollWheel") return wheel * kWheelAxisPerNotch;
    return 0;
}

void InputState::BeginFrame() {
    mouseDown = {};
    mouseUp = {};
    mouseDelta = {};
    wheel = 0;
    keysDown = {};
    // Ended touches go one frame late, so readers see the final phase once.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) {
                                     return t.phase == TouchPhase::Ended ||
                                            t.phase == TouchPhase::Canceled;
                                 }),
                  touches.end());
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void MapMouseAsTouch(InputState& input, bool wasHeld) {
    input.touches.clear();
    bool held = input.mouseHeld[0];
    if (!held && !wasHeld && !input.mouseUp[0]) return;
    Touch t;
    t.fingerId = 0;
    t.position = input.mousePosition;
    t.deltaPosition = input.mouseDelta;
    // Press is tested before release: down and up within one frame (held and wasHeld false,
    // mouseUp set) still yields Began.
    if (input.mouseDown[0] || (held && !wasHeld))
        t.phase = TouchPhase::Began;
    else if (!held)
        t.phase = TouchPhase::Ended;
    else
        t.phase = (input.mouseDelta.x != 0 || input.mouseDelta.y != 0) ? TouchPhase::Moved
                                                                       : TouchPhase::Stationary;
    // An ended touch is still counted in its last frame, as on a phone.
    input.touches.push_back(t);
}

}  // namespace tessera
