// The desktop window's remembered size: read from the store when a window opens
// without --size and written back when the player has settled on another. Used by every command
// that opens the game in a window (the game, --play).
#pragma once

#include "app/Commands.h"
#include "menus/StoreKeys.h"
#include "platform/Store.h"
#include "platform/backends/sdl_gl/SdlGlBackend.h"

namespace tessera {

// The window keeps the size the player last left it at, in the store beside the records: a
// size settled for half a second (a drag that resizes it passes through many) and not the full
// screen's is written; a --size of the command line wins over it.
class WindowSizeMemory {
public:
    WindowSizeMemory(SdlGlBackend& backend, KeyValueStore& store)
        : backend_(backend), store_(store) {}
    void Restore() {
        const auto w = store_.GetInt(StoreKeys::kWindowWidth);
        const auto h = store_.GetInt(StoreKeys::kWindowHeight);
        if (w < kMinWindowSide || w > kMaxWindowSide || h < kMinWindowSide || h > kMaxWindowSide)
            return;
        backend_.Resize(static_cast<int>(w), static_cast<int>(h));
        saved_ = {static_cast<float>(w), static_cast<float>(h)};
    }
    void Frame() {
        const Vec2 size = backend_.WindowSize();
        if (backend_.Fullscreen() || size.x < kMinWindowSide || size.y < kMinWindowSide) return;
        if (size.x != seen_.x || size.y != seen_.y) {
            seen_ = size;
            steady_ = 0;
            return;
        }
        if (++steady_ < kSettledFrames || (size.x == saved_.x && size.y == saved_.y)) return;
        store_.SetInt(StoreKeys::kWindowWidth, static_cast<int>(size.x));
        store_.SetInt(StoreKeys::kWindowHeight, static_cast<int>(size.y));
        saved_ = size;
    }

private:
    static constexpr int kSettledFrames = 30;
    SdlGlBackend& backend_;
    KeyValueStore& store_;
    Vec2 seen_, saved_;
    int steady_ = 0;
};

}  // namespace tessera
