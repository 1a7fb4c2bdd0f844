#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "tools/soundgen/Wave.h"

namespace soundgen {

// One looping track, written as a lead sheet (a block of tracks.txt, which explains the fields).
struct TrackPlan {
    std::string path;
    double bpm;
    // One chord per 4/4 bar: the bass note, then four tones the pad holds and the harp picks.
    std::vector<std::string> chords;
    // Harp, one entry per eighth note, running on across bars: 1-4 a chord tone,
    // 5-8 the same tone an octave up, 0 a rest.
    std::vector<int> arp;
    // Bells, one after another: "note/beats", "-/beats" is a rest.
    std::string melody;
    struct Levels {
        float pad, harp, bass, bell;
    } levels;
    uint32_t seed;
};

// Renders the background tracks: pads, plucked harp, plucked bass and bells in a
// shared room, as seamless loops of whole bars.
class Music {
public:
    // The tracks of a lead-sheet table; none, with the line at fault in `error`, when a block
    // is malformed or incomplete.
    static std::optional<std::vector<TrackPlan>> ReadPlans(std::istream& in, std::string& error);
    static std::vector<Recipe> All(const std::vector<TrackPlan>& plans);
    static Wave Render(const TrackPlan& plan);
};

}  // namespace soundgen
