// The frame's input state as the controllers read it. Screen points are in pixels with the
// origin at the bottom left and y up. A backend fills it at the start of every frame.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace tessera {

enum class Key {
    PageUp,
    PageDown,
    Escape,
    S,
    Z,
    X,
    C,
    Q,
    Space,
    Return,
    Left,
    Right,
    Up,
    Down,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels
    Vec2 deltaPosition;  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Pointer axes are reported in these units per pixel moved, wheel in notches. The vertical
// axis reports half the horizontal one: a drag across the width of a phone's screen turns the
// board about as far round as a drag down its height tilts it, and the tilt, unlike the turn,
// soon reaches views from above or below where the faces cannot be read.
constexpr float kMouseXAxisPerPixel = 0.1f;
constexpr float kMouseYAxisPerPixel = 0.05f;
constexpr float kWheelAxisPerNotch = 0.1f;

struct InputState {
    std::array<bool, 3> mouseDown{};  // went down this frame
    std::array<bool, 3> mouseUp{};    // went up this frame
    std::array<bool, 3> mouseHeld{};
    Vec2 mousePosition;
    Vec2 mouseDelta;  // pixels moved this frame
    float wheel = 0;  // notches this frame, positive away from the user
    std::vector<Touch> touches;
    std::array<bool, static_cast<int>(Key::Count)> keysDown{};
    std::array<bool, static_cast<int>(Key::Count)> keysHeld{};

    bool GetMouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown[b]; }
    bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp[b]; }
    bool GetMouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld[b]; }
    bool GetKeyDown(Key k) const { return keysDown[static_cast<int>(k)]; }
    int touchCount() const { return static_cast<int>(touches.size()); }
    // Touch i, or an empty touch when there is none.
    Touch GetTouch(int i) const {
        return i >= 0 && i < touchCount() ? touches[static_cast<size_t>(i)] : Touch{};
    }
    // "Mouse X", "Mouse Y" (pointer movement) and "Mouse ScrollWheel"; 0 for other names.
    float GetAxis(std::string_view name) const;

    // Clears the per-frame edges and deltas; held state stays.
    void BeginFrame();
};

// On a machine without a touch screen a held left mouse button is reported as one touch at the
// pointer, as a phone reports a finger; drag turning is written against touches.
void MapMouseAsTouch(InputState& input, bool wasHeld);

}  // namespace tessera
