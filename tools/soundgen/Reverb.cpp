/*
 * Adds a reverberated signal to a wave in place. Apply feeds the scaled sum of both channels to
 * two Ear filters with different delay lengths, then adds each output, weighted by _wet, to its
 * own dry channel. The filters are created anew in each call, so nothing rings over from one wave
 * to the next.
 */
#include "tools/soundgen/Reverb.h"

#include <array>
#include <vector>

namespace soundgen {

namespace {

constexpr std::array<int, 8> COMBS = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> ALLPASSES = {556, 441, 341, 225};
constexpr int SPREAD = 23;  // right ear's delays are a little longer: width
constexpr float INPUT_GAIN = 0.015f;

class Ear {
public:
    Ear(int spread, float feedback, float damp) : _feedback(feedback), _damp(damp) {
        for (size_t i = 0; i < COMBS.size(); ++i)
            _comb[i].assign(static_cast<size_t>(COMBS[i] + spread), 0.0f);
        for (size_t i = 0; i < ALLPASSES.size(); ++i)
            _all[i].assign(static_cast<size_t>(ALLPASSES[i] + spread), 0.0f);
    }

    // Advances one sample: the combs run side by side on the input and their sum passes through
    // the all-passes in series.
    float Step(float in) {
        float out = 0.0f;
        for (size_t i = 0; i < COMBS.size(); ++i) {
            std::vector<float>& buf = _comb[i];
            // This slot was written one buffer length ago, so it must be read before it is
            // overwritten; the length is the delay.
            const float y = buf[_combAt[i]];
            // A one-pole low-pass inside the feedback path, so high frequencies die away faster
            // with each round.
            _store[i] = y * (1.0f - _damp) + _store[i] * _damp;
            buf[_combAt[i]] = in + _store[i] * _feedback;
            if (++_combAt[i] == buf.size()) _combAt[i] = 0;
            out += y;
        }
        for (size_t i = 0; i < ALLPASSES.size(); ++i) {
            std::vector<float>& buf = _all[i];
            const float b = buf[_allAt[i]];
            buf[_allAt[i]] = out + b * 0.5f;
            out = b - out;
            if (++_allAt[i] == buf.size()) _allAt[i] = 0;
        }
        return out;
    }

private:
    float _feedback, _damp;
    std::array<std::vector<float>, COMBS.size()> _comb;
    std::array<size_t, COMBS.size()> _combAt{};
    std::array<float, COMBS.size()> _store{};
    std::array<std::vector<float>, ALLPASSES.size()> _all;
    std::array<size_t, ALLPASSES.size()> _allAt{};
};

}  // namespace

// Room 0.5 gives a feedback of 0.84 and room 1 gives 0.98; at 1 or more the combs would no longer
// decay.
Reverb::Reverb(float room, float damping, float wet)
    : _feedback(room * 0.28f + 0.7f), _damp(damping * 0.4f), _wet(wet) {}

void Reverb::Apply(Wave& wave) const {
    const size_t n = wave.frames();
    if (n == 0) return;
    Ear left(0, _feedback, _damp);
    Ear right(SPREAD, _feedback, _damp);
    const std::vector<float> dryL = wave.left, dryR = wave.right;
    auto input = [&](size_t i) { return (dryL[i] + dryR[i]) * INPUT_GAIN; };
    // A first lap fills the rooms with the end of the loop.
    if (wave.loop())
        for (size_t i = 0; i < n; ++i) {
            const float in = input(i);
            left.Step(in);
            right.Step(in);
        }
    // Only the existing frames are written, so the tail of a one-shot ends with the wave.
    for (size_t i = 0; i < n; ++i) {
        const float in = input(i);
        wave.left[i] = dryL[i] + _wet * left.Step(in);
        wave.right[i] = dryR[i] + _wet * right.Step(in);
    }
}

}  // namespace soundgen
