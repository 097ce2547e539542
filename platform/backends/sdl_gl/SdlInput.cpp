/*
 * Turns a frame's SDL events into changes on the caller's InputState, while the mapper keeps what
 * must outlive a frame: the fingers in contact, the window's state and the one-shot requests.
 * BeginFrame settles fingers left from earlier frames, Handle applies one event at a time, and
 * EndFrame closes the frame. The order matters, because a finger's id is freed or its end reported
 * only at the next BeginFrame.
 */
#include "platform/backends/sdl_gl/SdlInput.h"

#include <algorithm>

namespace tessera {

namespace {

// Pixels per window point (above 1 on a high-density screen).
Vec2 PixelScale(const SdlInputMapper::Screen& s) {
    // A window size of zero, or less, gives a scale of 1 instead of a division by zero. 800 points
    // shown on 1600 pixels give 2.
    return {s.windowPoints.x > 0 ? s.pixels.x / s.windowPoints.x : 1.0f,
            s.windowPoints.y > 0 ? s.pixels.y / s.windowPoints.y : 1.0f};
}

// SDL counts points from the top left; the engine counts pixels from the bottom left.
Vec2 PointsToPixels(float x, float y, const SdlInputMapper::Screen& s) {
    Vec2 k = PixelScale(s);
    // With 600 points on 1200 pixels, y = 150 becomes 1200 - 150 * 2 = 900.
    return {x * k.x, s.pixels.y - y * k.y};
}

int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

Key MapSdlKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // a phone's back key
        case SDLK_s:
            return Key::S;
        case SDLK_z:
            return Key::Z;
        case SDLK_x:
            return Key::X;
        case SDLK_c:
            return Key::C;
        case SDLK_q:
            return Key::Q;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Count;
    }
}

// The pointer leads into input.touches, so it must not be kept across a change to that list.
Touch* SdlInputMapper::FindTouch(InputState& input, int id) {
    for (Touch& t : input.touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// Gives the smallest id that no entry of fingers_ holds: with 0 and 2 taken, 1. Released fingers
// still count until BeginFrame erases them, so an id is not reused in the frame its touch ends.
int SdlInputMapper::AllocateId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [id](const Finger& f) { return f.id == id; }))
            return id;
}

void SdlInputMapper::BeginFrame(InputState& input) {
    // InputState::BeginFrame has dropped the touches that ended last frame; free their ids.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [](const Finger& f) { return f.released; }),
                   fingers_.end());
    // This runs after the erase above, so a finger released here keeps its entry, and its id, for
    // the whole frame in which its touch reads Ended.
    for (Finger& f : fingers_) {
        if (!f.endPending) continue;
        f.endPending = false;
        f.released = true;
        if (Touch* t = FindTouch(input, f.id)) t->phase = TouchPhase::Ended;
    }
}

void SdlInputMapper::Handle(const SDL_Event& e, InputState& input, const Screen& screen) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Focus has its own flag, so a window restored without focus still counts as
                    // in the background.
                    minimised_ = false;
                    pictureLost_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    pictureLost_ = true;
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    unfocused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    unfocused_ = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION: {
            Vec2 p = PointsToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                    screen);
            Vec2 k = PixelScale(screen);
            // Movements add up over the frame's events. A movement needs only the scale and the
            // flipped sign, not the offset from the window's height that a position needs.
            input.mouseDelta = input.mouseDelta + Vec2{static_cast<float>(e.motion.xrel) * k.x,
                                                       -static_cast<float>(e.motion.yrel) * k.y};
            input.mousePosition = p;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int b = MouseButton(e.button.button);
            input.mousePosition = PointsToPixels(static_cast<float>(e.button.x),
                                                 static_cast<float>(e.button.y), screen);
            // The position is already updated here, so a button the engine does not know still
            // moves the pointer; leaving now keeps -1 from becoming an array index.
            if (b < 0) break;
            auto i = static_cast<size_t>(b);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                input.mouseDown[i] = true;
                input.mouseHeld[i] = true;
            } else {
                input.mouseUp[i] = true;
                input.mouseHeld[i] = false;
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            float notches = static_cast<float>(e.wheel.y);
            // A flipped wheel reports its sign reversed; negating it keeps positive as away from
            // the user.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            input.wheel += notches;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode sym = e.key.keysym.sym;
            const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
            // Tested before MapSdlKey, or Alt+Enter would also arrive as Key::Return. Both press
            // and release stop here, and repeats are ignored, so holding F11 asks for one toggle.
            if (sym == SDLK_F11 || (enter && (e.key.keysym.mod & KMOD_ALT) != 0)) {
                if (e.type == SDL_KEYDOWN && !e.key.repeat) fullscreenToggle_ = true;
                break;
            }
            Key k = MapSdlKey(sym);
            if (k == Key::Count) break;
            auto i = static_cast<size_t>(k);
            if (e.type == SDL_KEYDOWN) {
                // Auto-repeat keeps a key held but is not a new press.
                if (!e.key.repeat) input.keysDown[i] = true;
                input.keysHeld[i] = true;
            } else {
                input.keysHeld[i] = false;
            }
            break;
        }
        case SDL_FINGERDOWN: {
            int id = AllocateId();
            fingers_.push_back({e.tfinger.fingerId, id, false, false});
            // Finger coordinates are fractions of the window, so they scale by pixels directly: y
            // = 0.25 on a height of 1000 gives 750.
            Vec2 p{e.tfinger.x * screen.pixels.x, (1 - e.tfinger.y) * screen.pixels.y};
            input.touches.push_back({id, p, {}, TouchPhase::Began});
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finished fingers are passed over, so if SDL uses the same finger id again within the
            // frame, the events reach the newer entry.
            auto f = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& x) {
                return x.sdlId == e.tfinger.fingerId && !x.released && !x.endPending;
            });
            if (f == fingers_.end()) break;
            Touch* t = FindTouch(input, f->id);
            if (!t) break;
            Vec2 p{e.tfinger.x * screen.pixels.x, (1 - e.tfinger.y) * screen.pixels.y};
            // Must come before the position is overwritten. Moves from 10 to 14 to 20 add 4 and 6.
            t->deltaPosition = t->deltaPosition + (p - t->position);
            t->position = p;
            if (e.type == SDL_FINGERMOTION) {
                // A touch that began this frame stays Began even when it moves; the movement shows
                // in deltaPosition alone.
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            } else if (t->phase == TouchPhase::Began) {
                // The phase stays Began for this frame, and the next BeginFrame turns it into
                // Ended.
                f->endPending = true;
            } else {
                t->phase = TouchPhase::Ended;
                f->released = true;
            }
            break;
        }
        default:
            break;
    }
}

void SdlInputMapper::EndFrame(InputState& input, bool hasTouchDevice) {
    if (!hasTouchDevice) MapMouseAsTouch(input, mouseWasHeld_);
    // Stored last, because MapMouseAsTouch must be given the previous frame's state of the left
    // button.
    mouseWasHeld_ = input.mouseHeld[0];
}

}  // namespace tessera
