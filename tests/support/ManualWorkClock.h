#pragma once

#include "engine/core/WorkClock.h"

// Stands in for the work clock while it lives: time moves only when the test says so, plus a
// microsecond at each reading, so a loop that waits on the clock still ends.
class ManualWorkClock {
public:
    ManualWorkClock() {
        engine::WorkClock::Set([this] { return _now += TICK; });
    }
    ~ManualWorkClock() { engine::WorkClock::Set(nullptr); }
    ManualWorkClock(const ManualWorkClock&) = delete;
    ManualWorkClock& operator=(const ManualWorkClock&) = delete;

    void Advance(double seconds) { _now += seconds; }

private:
    static constexpr double TICK = 1e-6;
    double _now = 0.0;
};
