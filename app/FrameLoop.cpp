#include "app/FrameLoop.h"

#include <memory>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace tessera {

#if defined(__EMSCRIPTEN__)

namespace {
void OneFrame(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if ((*frame)()) return;
    emscripten_cancel_main_loop();
    delete frame;
}
}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()>) {
    // At the browser's own pace (0): its frame callback follows the display. Not simulating an
    // endless loop lets the caller return and its stack go.
    emscripten_set_main_loop_arg(OneFrame, new std::function<bool()>(std::move(frame)), 0, false);
}

#else

void RunFrameLoop(std::function<bool()> frame, std::function<void()> wait) {
    while (frame())
        if (wait) wait();
}

#endif

}  // namespace tessera
