// Frame time as the game reads it. The backend supplies the unscaled frame duration; the
// headless backend gives a fixed step, so "run N frames" is exact.
#pragma once

namespace tessera {

struct TimeState {
    float deltaTime = 0;          // seconds of the last frame, scaled by timeScale
    float unscaledDeltaTime = 0;  // seconds of the last frame as the backend measured it
    float time = 0;               // scaled seconds since start-up
    float realtimeSinceStartup = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // seconds per fixed step
    long frameCount = 0;
};

}  // namespace tessera
