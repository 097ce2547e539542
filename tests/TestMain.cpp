// Test entry point. Sets the dummy video and audio drivers before anything touches SDL, so the
// window tests run on machines without a display or a sound card.
#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

// Mesa unloads its driver when the last GL display goes, and what the driver keeps for the life
// of the process then looks to LeakSanitizer like leaks from an unknown module. Pinning the
// driver libraries keeps that memory reachable; leaks in our own code are still reported.
static void PinGlDrivers() {
    for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                            "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

#else
static void PinGlDrivers() {}
#endif

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    PinGlDrivers();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
