#pragma once

#include <cstdint>

// A task that ends at a wall-clock time (seconds on the 2019 scale of
// TimeUtil::GetCurrentSec2019), run by RealTimeTaskManager.
class BaseRealTimeTask {
public:
    virtual ~BaseRealTimeTask() = default;
    virtual void StartNotify() {}
    virtual void EndNotify() {}

    std::int64_t endTime = 0;
};
