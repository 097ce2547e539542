/*
 * Applies at most one queued script per frame, removed before it runs so it may queue more.
 */
#include "platform/backends/headless/HeadlessBackend.h"

namespace tessera {

float HeadlessBackend::BeginFrame(InputState& input) {
    if (!script_.empty()) {
        auto frame = std::move(script_.front());
        script_.pop_front();
        frame(input);
    }
    return frameSeconds;
}

}  // namespace tessera
