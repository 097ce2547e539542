// A window in the background (minimised, hidden or without the focus) stops the game's time, as
// a phone does for a game it sends to the background: the clock does not run, no timer fires.
#if TESSERA_HAS_WINDOW
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/backends/sdl_gl/SdlGlBackend.h"

namespace tessera {
namespace {

void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(WindowPauseTest, EngineTimeStandsStillWhileTheWindowIsInTheBackground) {
    SdlGlOptions o;  // a real window, on the test's offscreen video driver
    o.width = 64;
    o.height = 64;
    o.openAudio = false;
    std::string error;
    auto backend = SdlGlBackend::Create(o, &error);
    ASSERT_TRUE(backend) << error;
    Engine engine(*backend);
    engine.RunFrames(3);
    const struct {
        Uint8 away, back;
    } cases[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                 {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                 {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.away));
        PushWindowEvent(c.away);
        engine.RunFrame();
        const float stopped = engine.time.time;
        engine.RunFrames(5);
        EXPECT_EQ(engine.time.time, stopped);
        EXPECT_EQ(engine.time.deltaTime, 0);
        PushWindowEvent(c.back);
        engine.RunFrames(2);
        SDL_Delay(5);
        engine.RunFrame();
        EXPECT_GT(engine.time.time, stopped) << "time runs again once the window is back";
    }
}

void PushKey(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    e.type = SDL_KEYUP;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The desktop's habit: F11 and Alt+Enter switch full screen on and off, and are the window's
// keys only; Enter without Alt stays the game's.
TEST(WindowPauseTest, F11AndAltEnterToggleFullScreenAndNeverReachTheGame) {
    SdlGlOptions o;
    o.width = 64;
    o.height = 64;
    o.openAudio = false;
    std::string error;
    auto backend = SdlGlBackend::Create(o, &error);
    ASSERT_TRUE(backend) << error;
    Engine engine(*backend);
    engine.RunFrame();
    ASSERT_FALSE(backend->Fullscreen());
    const struct {
        SDL_Keycode key;
        Uint16 mod;
        bool full;  // after the press
    } presses[] = {{SDLK_F11, KMOD_NONE, true},
                   {SDLK_F11, KMOD_NONE, false},
                   {SDLK_RETURN, KMOD_LALT, true},
                   {SDLK_KP_ENTER, KMOD_RALT, false}};
    for (const auto& p : presses) {
        SCOPED_TRACE(SDL_GetKeyName(p.key));
        PushKey(p.key, p.mod);
        engine.RunFrame();
        EXPECT_EQ(backend->Fullscreen(), p.full);
        EXPECT_FALSE(engine.input.GetKeyDown(Key::Return));
    }
    PushKey(SDLK_RETURN, KMOD_NONE);
    engine.RunFrame();
    EXPECT_TRUE(engine.input.GetKeyDown(Key::Return)) << "Enter alone is the game's";
    EXPECT_FALSE(backend->Fullscreen());
}

}  // namespace
}  // namespace tessera
#endif
