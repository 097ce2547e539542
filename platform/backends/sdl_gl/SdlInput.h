// SDL events onto the engine's InputState. The window backend feeds every event of a frame
// through Handle between BeginFrame and EndFrame (frame phase 1); tests feed made-up events.
//
// Mapping: window points become pixels with the origin at the bottom left (y up), as the
// engine wants; mouse buttons left, right, middle are 0, 1, 2; the wheel counts notches away
// from the user; fingers keep small ids (0, 1, …) for as long as they touch. A finger that
// goes down and up within one frame is reported as began in that frame and ended in the next,
// so no tap is lost. On a machine without a touch device the held left button is reported as
// one touch (MapMouseAsTouch), because drag turning is written against touches.
#pragma once

#include <SDL.h>

#include <utility>
#include <vector>

#include "platform/Input.h"

namespace tessera {

class SdlInputMapper {
public:
    struct Screen {
        Vec2 windowPoints;  // the window's size as SDL reports event coordinates
        Vec2 pixels;        // the drawable size: what the engine calls the screen
    };

    // After InputState::BeginFrame, before the frame's events.
    void BeginFrame(InputState& input);
    void Handle(const SDL_Event& event, InputState& input, const Screen& screen);
    // After the frame's events. `hasTouchDevice`: SDL_GetNumTouchDevices() > 0.
    void EndFrame(InputState& input, bool hasTouchDevice);

    bool QuitRequested() const { return quit_; }
    // The window is minimised or hidden, or another window has the focus: as a phone game in
    // the background, the game's time stands still then (see SdlGlBackend::BeginFrame).
    bool InBackground() const { return minimised_ || unfocused_; }
    bool Minimised() const { return minimised_; }
    // True once after the window was shown, exposed, restored or resized since the last call:
    // what it showed may be gone, so the last picture must be shown again.
    bool TakePictureLost() { return std::exchange(pictureLost_, false); }
    // F11 or Alt+Enter went down since the last call: the desktop's habit for full screen.
    // Those presses are the window's, never the game's keys.
    bool TakeFullscreenToggle() { return std::exchange(fullscreenToggle_, false); }

private:
    struct Finger {
        SDL_FingerID sdlId;
        int id;
        bool endPending;  // went up in the frame it went down: ends next frame
        bool released;    // ended: its id is free after this frame
    };
    Touch* FindTouch(InputState& input, int id);
    int AllocateId() const;

    std::vector<Finger> fingers_;
    bool mouseWasHeld_ = false;
    bool quit_ = false;
    bool minimised_ = false;
    bool unfocused_ = false;
    bool pictureLost_ = true;  // nothing is shown before the first picture
    bool fullscreenToggle_ = false;
};

// The engine key of an SDL key, or Key::Count when the game does not read that key.
Key MapSdlKey(SDL_Keycode key);

}  // namespace tessera
