// What the window backend needs to say plainly when a window cannot be had: no display to
// show it on, no OpenGL driver to draw it with, or a signal that stopped the game.
#pragma once

#include <string>

namespace tessera::sdl {

// Before SDL's video start for a window: without WAYLAND_DISPLAY and XDG_RUNTIME_DIR no Wayland
// compositor can be reached, and trying one only adds the Wayland library's own complaint to
// the message that no display answers; SDL is then asked for its other drivers alone.
void LeaveOutUnreachableWayland();

// After SDL's video start for a window: why the driver SDL chose shows nothing (its offscreen
// or dummy driver, taken when no display answers), or empty when a window can be seen. A
// driver named in SDL_VIDEODRIVER is what the player asked for and always accepted.
std::string InvisibleDriverReason();

// While one lives, X errors (as a broken or missing GL driver raises while a context is made)
// are noted instead of ending the process: Xlib's own handler prints one protocol line and
// exits, before the game can say what is missing. Does nothing unless SDL drives X11.
class XErrorTrap {
public:
    XErrorTrap();
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;
    bool Caught() const;  // an X error arrived since the trap was set
    std::string What() const;

private:
    void* previous_ = nullptr;
    bool installed_ = false;
};

// What to install or set when no OpenGL context can be made; `why` is SDL's reason.
std::string NoGlAdvice(const std::string& why);

// Catches SIGINT and SIGTERM for a window run, which then ends as when its window is closed;
// Restore puts back what was there before.
void CatchStopSignals();
void RestoreStopSignals();
int StopSignal();  // the signal that asked the game to stop, or 0

}  // namespace tessera::sdl
