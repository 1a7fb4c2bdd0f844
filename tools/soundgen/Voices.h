#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace soundgen {

// The instruments: each call renders one mono note at SAMPLE_RATE, peak about 1.
class Voices {
public:
    // "A4" -> 440 Hz; sharps as "F#3", flats as "Bb2".
    static double Hz(std::string_view note);

    // Plucked string (Karplus-Strong). brightness 0..1 shapes the pluck; t60 is the
    // time for the fundamental to fall by 60 dB.
    static std::vector<float> Pluck(double hz, double seconds, double brightness, double t60, uint32_t seed);
    // A stretched elastic band let go: a plucked string whose pitch overshoots and
    // wobbles back to `hz` while it rings.
    static std::vector<float> Twang(double hz, double seconds, uint32_t seed);
    // Struck metal bar: inharmonic partials, the higher ones dying first.
    static std::vector<float> Bell(double hz, double seconds, double t60);
    // Dull wooden knock, for clicks and pegs.
    static std::vector<float> Knock(double hz, double seconds, uint32_t seed);
    // Soft sustained pad: two slightly detuned warm oscillators, slow swell in and out.
    static std::vector<float> Pad(double hz, double seconds, double attack, double release, uint32_t seed);
};

}  // namespace soundgen
