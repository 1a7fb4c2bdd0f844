#pragma once

#include "tools/soundgen/Wave.h"

namespace soundgen {

// A small room (parallel damped combs into all-passes, a different set per ear).
class Reverb {
public:
    Reverb(float room, float damping, float wet);
    // A looping wave gets the steady-state reverb of itself repeated, so the tail of
    // its end sounds over its start and the seam stays inaudible.
    void Apply(Wave& wave) const;

private:
    float _feedback;
    float _damp;
    float _wet;
};

}  // namespace soundgen
