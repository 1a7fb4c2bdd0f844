#pragma once

#include <map>

// Numbered random pools: each is a seed stepped by the classic C library LCG,
// so a run of choices can be replayed from a stored seed. Seeding pool 0 also
// seeds the engine's global generator (engine::Random).
class RandomUtils {
public:
    static void SetSeed(int seed, int pool);
    // A pool must be seeded before use; an unseeded one logs a line and counts as 0.
    static int GetSeed(int pool);
    // One LCG step: ((s * 214013 + 2531011) mod 2^32 >> 16) & 0x7FFF.
    static void RandomSeed(int pool);
    // A draw in [0, |range|) through the pool: the global generator is seeded
    // with the pool's seed, the pool steps, then the generator draws. 0 for range 0.
    static int RandomUint(int range, int pool);

    // Steps taken since the last SetSeed of any pool.
    static inline int counter = 0;

private:
    static void Step(int pool, int seed);

    static inline std::map<int, int> _seedDict;
};
