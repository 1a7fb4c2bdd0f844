/*
 * Advances a 64-bit state and scrambles it into doubles, so equal seeds repeat the same sequence.
 */
#include "tools/soundgen/Rng.h"

namespace soundgen {

Rng::Rng(uint32_t seed) : _state(0x9E3779B97F4A7C15ull ^ seed) {}

double Rng::Next() {
    // splitmix64
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly, so the result stays below 1.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Signed() {
    return Next() * 2.0 - 1.0;
}

}  // namespace soundgen
