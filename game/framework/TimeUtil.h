#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

// The shared clocks of the game.
class TimeUtil {
public:
    // Real seconds since the process started, as of the start of the current
    // frame. Written by start-up each frame; everything else only reads it.
    static inline float shareRealTimeSincePlay = 0.0f;

    // Whole seconds from 2019-01-01 00:00:00 UTC to now, rounded to the nearest
    // second, exact halves to the even one: the scale of every stored time.
    static std::int64_t GetCurrentSec2019();
    static std::int64_t ToSec2019(std::chrono::system_clock::time_point utc);

    // Replaces the UTC clock (tests that step through days); an empty function
    // restores the system clock. Set it before other threads read the clock.
    static void SetUtcClock(std::function<std::chrono::system_clock::time_point()> clock);
};
