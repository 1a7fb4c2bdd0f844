#pragma once

#include <functional>

namespace engine {

// The real clock that work budgets within one frame are measured on (asset callbacks, level
// parsing, file queues), in seconds from an arbitrary start. Not the game's clock: a budget is
// about the time the machine takes. Tests set their own to drive a budget without sleeping.
class WorkClock {
public:
    static double Now();
    // Replaces the clock; nullptr brings the real one back. Set it only while nothing else runs.
    static void Set(std::function<double()> now);
};

}  // namespace engine
