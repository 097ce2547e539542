// The window keeps the size the player last left it at: read back from the store when a window
// opens, written once a new size has settled, never a size beyond --size's range or the full
// screen's.
#if TESSERA_HAS_WINDOW
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/WindowSizeMemory.h"

namespace tessera {
namespace {

std::unique_ptr<SdlGlBackend> Window() {
    SdlGlOptions o;  // a real window, on the test's offscreen video driver
    o.width = 540;
    o.height = 960;
    o.openAudio = false;
    std::string error;
    auto backend = SdlGlBackend::Create(o, &error);
    EXPECT_TRUE(backend) << error;
    return backend;
}

void Frames(WindowSizeMemory& memory, int n) {
    for (int i = 0; i < n; ++i) {
        SDL_PumpEvents();
        memory.Frame();
    }
}

TEST(WindowSizeTest, AStoredSizeOpensTheWindowAndASettledNewOneIsStored) {
    auto backend = Window();
    ASSERT_TRUE(backend);
    MemoryStore store;
    store.SetInt(StoreKeys::kWindowWidth, 800);
    store.SetInt(StoreKeys::kWindowHeight, 600);
    WindowSizeMemory memory(*backend, store);
    memory.Restore();
    EXPECT_EQ(backend->WindowSize().x, 800);
    EXPECT_EQ(backend->WindowSize().y, 600);

    backend->Resize(700, 500);
    Frames(memory, 5);
    EXPECT_EQ(store.GetInt(StoreKeys::kWindowWidth), 800) << "not settled yet";
    Frames(memory, 40);
    EXPECT_EQ(store.GetInt(StoreKeys::kWindowWidth), 700);
    EXPECT_EQ(store.GetInt(StoreKeys::kWindowHeight), 500);

    backend->ToggleFullscreen();
    Frames(memory, 40);
    EXPECT_EQ(store.GetInt(StoreKeys::kWindowWidth), 700) << "the full screen is not kept";
    EXPECT_EQ(store.GetInt(StoreKeys::kWindowHeight), 500);
}

TEST(WindowSizeTest, AStoredSizeOutsideTheRangeOfSizeIsNotUsed) {
    for (const auto& [w, h] : {std::pair{8, 600}, std::pair{800, 9000}, std::pair{0, 0}}) {
        auto backend = Window();
        ASSERT_TRUE(backend);
        MemoryStore store;
        store.SetInt(StoreKeys::kWindowWidth, w);
        store.SetInt(StoreKeys::kWindowHeight, h);
        WindowSizeMemory memory(*backend, store);
        memory.Restore();
        EXPECT_EQ(backend->WindowSize().x, 540) << w << " x " << h;
        EXPECT_EQ(backend->WindowSize().y, 960) << w << " x " << h;
    }
}

}  // namespace
}  // namespace tessera
#endif
