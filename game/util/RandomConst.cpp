#include "game/util/RandomConst.h"

#include <chrono>

int RandomConst::GetTimeSeed() {
    // Time zones are whole minutes apart, so UTC and local time share the millisecond part.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return static_cast<int>(ms.count() % 1000);
}
