#include "platform/backends/sdl_gl/SdlDisplay.h"

#include <SDL.h>
#include <dlfcn.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace tessera::sdl {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The head of Xlib's XErrorEvent, as far as the trap reads it; the layout is Xlib's ABI.
struct XErrorHead {
    int type;
    void* display;
    unsigned long resourceid;
    unsigned long serial;
    unsigned char error_code;
    unsigned char request_code;
    unsigned char minor_code;
};
using XErrorHandler = int (*)(void* display, XErrorHead* event);
using XSetErrorHandlerFn = XErrorHandler (*)(XErrorHandler);

// Written by the handler on the main thread, inside an Xlib call that thread made.
bool gXErrorCaught = false;
XErrorHead gXError{};

int NoteXError(void*, XErrorHead* event) {
    if (!gXErrorCaught && event) gXError = *event;
    gXErrorCaught = true;
    return 0;
}

XSetErrorHandlerFn XSetErrorHandlerOfSdl() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return nullptr;
    // SDL has loaded Xlib itself; only that copy is asked, none is loaded here.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return nullptr;
    auto set = reinterpret_cast<XSetErrorHandlerFn>(dlsym(xlib, "XSetErrorHandler"));
    dlclose(xlib);  // SDL still holds it
    return set;
}

volatile std::sig_atomic_t gStopSignal = 0;
struct sigaction gPreviousInt {
}, gPreviousTerm{};
bool gSignalsCaught = false;

void NoteStopSignal(int signal) {
    gStopSignal = signal;
}

}  // namespace

// In the browser the page's canvas is the one display, and the environment names none.
#if defined(__EMSCRIPTEN__)

void LeaveOutUnreachableWayland() {}

std::string InvisibleDriverReason() {
    return "";
}

#else

void LeaveOutUnreachableWayland() {
    if (!Env("SDL_VIDEODRIVER").empty() || !Env("WAYLAND_DISPLAY").empty() ||
        !Env("XDG_RUNTIME_DIR").empty())
        return;
    // SDL's own order without Wayland; the drivers that show nothing stay last, so that their
    // choice is seen and refused by InvisibleDriverReason.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy");
}

std::string InvisibleDriverReason() {
    if (!Env("SDL_VIDEODRIVER").empty()) return "";
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
        return "";
    const std::string x = Env("DISPLAY"), wayland = Env("WAYLAND_DISPLAY");
    std::string where;
    if (x.empty() && wayland.empty())
        where = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    else if (!x.empty() && !wayland.empty())
        where = "nothing answers at DISPLAY=" + x + " or WAYLAND_DISPLAY=" + wayland;
    else
        where = "nothing answers at " + (x.empty() ? "WAYLAND_DISPLAY=" + wayland : "DISPLAY=" + x);
    return "no display to show a window on (" + where +
           "); start it from a desktop session or point DISPLAY at a running X server; to run "
           "without one, --screenshot draws a picture and SDL_VIDEODRIVER=offscreen runs hidden";
}

#endif

XErrorTrap::XErrorTrap() {
    gXErrorCaught = false;
    if (XSetErrorHandlerFn set = XSetErrorHandlerOfSdl()) {
        previous_ = reinterpret_cast<void*>(set(NoteXError));
        installed_ = true;
    }
}

XErrorTrap::~XErrorTrap() {
    if (!installed_) return;
    if (XSetErrorHandlerFn set = XSetErrorHandlerOfSdl())
        set(reinterpret_cast<XErrorHandler>(previous_));
}

bool XErrorTrap::Caught() const {
    return gXErrorCaught;
}

std::string XErrorTrap::What() const {
    if (!gXErrorCaught) return "";
    return "X error " + std::to_string(gXError.error_code) + " on request " +
           std::to_string(gXError.request_code) + "." + std::to_string(gXError.minor_code);
}

std::string NoGlAdvice(const std::string& why) {
    return "no OpenGL 3.3 core or ES 3.0 context (" + why +
           "); the OpenGL driver is missing or cannot run here: install Mesa's drivers (on "
           "Debian and Ubuntu: apt install libgl1-mesa-dri libglx-mesa0 libegl-mesa0), or, "
           "on a machine without a GPU, set LIBGL_ALWAYS_SOFTWARE=1";
}

void CatchStopSignals() {
    if (gSignalsCaught) return;
    struct sigaction note {};
    note.sa_handler = NoteStopSignal;
    sigemptyset(&note.sa_mask);
    sigaction(SIGINT, &note, &gPreviousInt);
    sigaction(SIGTERM, &note, &gPreviousTerm);
    gSignalsCaught = true;
}

void RestoreStopSignals() {
    if (!gSignalsCaught) return;
    sigaction(SIGINT, &gPreviousInt, nullptr);
    sigaction(SIGTERM, &gPreviousTerm, nullptr);
    gSignalsCaught = false;
}

int StopSignal() {
    return gStopSignal;
}

}  // namespace tessera::sdl
