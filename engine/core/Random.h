#pragma once

#include <cstdint>

namespace engine {

// The engine's one global random generator: a 32-bit Mersenne Twister
// (std::mt19937) seeded with InitState. Draws reduce its raw output without the
// standard distributions, so a seed gives the same values with every standard
// library. Main thread only.
class Random {
public:
    static void InitState(int seed);

    // Uniform in [minInclusive, maxExclusive); when max < min, in (max, min];
    // min when they are equal.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1], both ends included.
    static float value();
};

}  // namespace engine
