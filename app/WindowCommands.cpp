// Commands that need a window or a GL context.
#include <cstdio>

#include "app/Commands.h"

namespace tessera {

namespace {
int NoWindow() {
    std::fprintf(stderr, "tessera: this build has no window backend yet; use --headless\n");
    return 1;
}
}  // namespace

int RunWindow(const Options&) { return NoWindow(); }
int RunScreenshot(const Options&) { return NoWindow(); }
int RunGallery(const Options&) { return NoWindow(); }
int RunBenchRender(const Options&) { return NoWindow(); }

}  // namespace tessera
