/*
 * Answers from a replaceable function held in one static slot when it is set, otherwise from the
 * steady clock, which never runs backwards.
 */
#include "engine/core/WorkClock.h"

#include <chrono>
#include <utility>

namespace engine {

namespace {

std::function<double()>& Override() {
    static std::function<double()> now;
    return now;
}

}  // namespace

double WorkClock::Now() {
    if (const auto& now = Override()) return now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void WorkClock::Set(std::function<double()> now) {
    Override() = std::move(now);
}

}  // namespace engine
