// The loop of a window's frames. On the desktop it runs until the frame says stop; in the
// browser the page may not keep its thread, so the frame becomes the page's frame callback and
// this returns at once: whatever the frames use must then be owned by `frame` itself.
#pragma once

#include <functional>

namespace tessera {

// Runs `frame` once a frame until it returns false. On the desktop `wait` runs between two
// frames and returns when the next is due (Engine::WaitForNextFrame); in the browser the page's
// frame callback is the pace, so it is not called.
void RunFrameLoop(std::function<bool()> frame, std::function<void()> wait = {});

// Whether RunFrameLoop returns before the frames have run (in the browser).
constexpr bool kFrameLoopReturnsAtOnce =
#if defined(__EMSCRIPTEN__)
    true;
#else
    false;
#endif

}  // namespace tessera
