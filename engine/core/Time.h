#pragma once

namespace engine {

// Frame clocks, refreshed by the engine at the start of each frame. Read-only for game code,
// except timeScale. All in seconds.
class Time {
public:
    static inline float time = 0.0f;       // game time (scaled) since start
    static inline float deltaTime = 0.0f;  // scaled; fixedDeltaTime inside FixedUpdate
    static inline float unscaledDeltaTime = 0.0f;
    static inline float unscaledTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;  // real (virtual when headless) time since start
    static inline float timeSinceLevelLoad = 0.0f;    // game time since the last scene load completed
    static inline float fixedTime = 0.0f;             // game time of the current fixed step
    static inline float timeScale = 1.0f;
    static inline int frameCount = 0;  // frames begun so far; 1 in the first frame
    static inline bool inFixedTimeStep = false;
    static inline bool inFrame = false;  // set by the engine while it runs a frame

    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 5;
    // A stall (debugger, window drag) advances game time by at most this much.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    static void Reset();
};

}  // namespace engine
