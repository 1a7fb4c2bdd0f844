#pragma once

#include <cstdint>

namespace soundgen {

// Small deterministic generator: the same recipe always yields the same file.
class Rng {
public:
    explicit Rng(uint32_t seed);
    // Uniform in [0, 1).
    double Next();
    // Uniform in [-1, 1).
    double Signed();

private:
    uint64_t _state;
};

}  // namespace soundgen
