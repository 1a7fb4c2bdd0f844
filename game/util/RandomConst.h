#pragma once

// Pool numbers of RandomUtils, and the time-based seed.
class RandomConst {
public:
    static constexpr int CREATE_ROLE = 10;

    // The millisecond part (0 to 999) of the current local time.
    static int GetTimeSeed();
};
