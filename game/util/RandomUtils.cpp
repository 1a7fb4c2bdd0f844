/*
 * Keeps one seed per pool number and replaces it at each step, so a stored seed is enough to
 * replay a pool's draws.
 */
#include "game/util/RandomUtils.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void RandomUtils::SetSeed(int seed, int pool) {
    counter = 0;
    _seedDict[pool] = seed;
    if (pool == 0) engine::Random::InitState(seed);
}

int RandomUtils::GetSeed(int pool) {
    auto found = _seedDict.find(pool);
    if (found != _seedDict.end()) return found->second;
    engine::Log::Write("RandomUtils : pool " + std::to_string(pool) + " was never seeded");
    return 0;
}

void RandomUtils::RandomSeed(int pool) {
    Step(pool, GetSeed(pool));
}

void RandomUtils::Step(int pool, int seed) {
    const auto s = static_cast<std::uint32_t>(seed);
    // Unsigned arithmetic wraps at 2^32, where signed overflow would be undefined. Seed 1 gives
    // 2745024 >> 16 = 41.
    _seedDict[pool] = static_cast<int>(((s * 214013u + 2531011u) >> 16) & 0x7FFFu);
    ++counter;
}

int RandomUtils::RandomUint(int range, int pool) {
    if (range == 0) return 0;
    const int seed = GetSeed(pool);
    // Reseeding first makes the draw depend on the pool's seed alone.
    engine::Random::InitState(seed);
    Step(pool, seed);
    // A negative range draws from (range, 0]; the sign flip makes it [0, -range).
    const int draw = engine::Random::Range(0, range);
    return range > 0 ? draw : -draw;
}
