/*
 * Draws from one shared generator, which repeats the same sequence in each run unless InitState
 * gives it another seed.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}

// Uniform in [0, bound) for 1 <= bound <= 2^32, by rejection, so no value is favoured.
std::uint64_t Below(std::uint64_t bound) {
    if (bound > 0xFFFFFFFFull) return Generator()();
    const auto b = static_cast<std::uint32_t>(bound);
    // This is 2^32 mod b. For b = 6 it is 4: draws 0 to 3 are rejected, leaving a count divisible
    // by 6.
    const std::uint32_t threshold = (0u - b) % b;
    for (;;) {
        const std::uint32_t r = Generator()();
        if (r >= threshold) return r % b;
    }
}

}  // namespace

void Random::InitState(int seed) {
    Generator().seed(static_cast<std::uint32_t>(seed));
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Widened to 64 bits because the span between two ints can overflow an int.
    const std::int64_t lo = minInclusive;
    const std::int64_t hi = maxExclusive;
    if (lo == hi) return minInclusive;
    if (lo < hi)
        return static_cast<int>(lo + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(hi - lo))));
    // Reversed bounds count down: Range(5, 2) gives 5, 4 or 3.
    return static_cast<int>(lo - static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(lo - hi))));
}

float Random::value() {
    return static_cast<float>(static_cast<double>(Generator()()) / 4294967295.0);
}

}  // namespace engine
