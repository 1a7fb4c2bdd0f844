/*
 * Counts whole seconds from the start of 2019, reading a replacement clock when one is set and the
 * system clock otherwise.
 */
#include "game/framework/TimeUtil.h"

#include <utility>

namespace {

std::function<std::chrono::system_clock::time_point()>& UtcClock() {
    static std::function<std::chrono::system_clock::time_point()> clock;
    return clock;
}

// 2019-01-01 00:00:00 UTC in seconds since the Unix epoch.
constexpr std::chrono::seconds EPOCH_2019{1546300800};

}  // namespace

std::int64_t TimeUtil::GetCurrentSec2019() {
    const auto& clock = UtcClock();
    return ToSec2019(clock ? clock() : std::chrono::system_clock::now());
}

// An instant 2.5 s after the epoch gives 2 and one 3.5 s after it gives 4; earlier instants give
// negative counts.
std::int64_t TimeUtil::ToSec2019(std::chrono::system_clock::time_point utc) {
    // std::chrono::round breaks ties to even.
    return std::chrono::round<std::chrono::seconds>(utc.time_since_epoch() - EPOCH_2019).count();
}

void TimeUtil::SetUtcClock(std::function<std::chrono::system_clock::time_point()> clock) {
    UtcClock() = std::move(clock);
}
