/*
 * Counts every frame but stores times only for held ones, and sorts a copy of them when a
 * percentile is asked for.
 */
#include "engine/backend/sdl/FrameTimes.h"

#include <algorithm>

namespace engine {

namespace {

// A long session keeps a bounded record: the older half goes.
constexpr std::size_t MAX_KEPT = 100000;

}  // namespace

void FrameTimes::Add(double ms, bool held) {
    ++_count;
    if (!held) return;
    if (_heldMs.size() >= MAX_KEPT) _heldMs.erase(_heldMs.begin(), _heldMs.begin() + MAX_KEPT / 2);
    _heldMs.push_back(ms);
}

double FrameTimes::Percentile(double pct) const {
    if (_heldMs.empty()) return 0.0;
    std::vector<double> sorted = _heldMs;
    std::sort(sorted.begin(), sorted.end());
    // Adding 0.5 picks the nearest rank: with five times, percentile 95 gives 0.95 * 4 + 0.5 =
    // 4.3, so index 4, the slowest.
    const auto i = static_cast<std::size_t>(std::clamp(pct, 0.0, 100.0) / 100.0 *
                                                static_cast<double>(sorted.size() - 1) +
                                            0.5);
    return sorted[i];
}

void FrameTimes::Reset() {
    _count = 0;
    _heldMs.clear();
}

}  // namespace engine
