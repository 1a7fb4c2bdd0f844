#include "tools/soundgen/Music.h"

#include <cmath>
#include <sstream>

#include "tools/soundgen/Reverb.h"
#include "tools/soundgen/Rng.h"
#include "tools/soundgen/Voices.h"

namespace soundgen {

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Calm, warm, unhurried: slow tempi, seventh and ninth chords, sparse bells.
const std::vector<TrackPlan>& Plans() {
    static const std::vector<TrackPlan> plans = {
        {"bgm/MainMenu",
         66,
         {"D2 F#3 A3 C#4 E4", "B1 D3 F#3 A3 C#4", "G2 F#3 A3 B3 D4", "A2 E3 G3 B3 D4", "D2 F#3 A3 C#4 E4",
          "F#2 E3 A3 C#4 F#4", "G2 F#3 A3 B3 E4", "A2 E3 G3 C#4 E4"},
         {1, 3, 0, 4, 0, 3, 5, 0},
         "F#5/3 E5/1 D5/4 -/2 B4/1 D5/1 E5/4 F#5/3 A5/1 E5/2 F#5/2 B5/3 A5/1 E5/4",
         {0.050f, 0.42f, 0.34f, 0.36f},
         11},
        {"bgm/Level1",
         72,
         {"F2 A3 C4 E4 G4", "D2 F3 A3 C4 E4", "Bb1 F3 A3 Bb3 D4", "C2 G3 A3 C4 E4", "A1 G3 A3 C4 E4",
          "D2 F3 A3 C4 E4", "G2 F3 A3 Bb3 D4", "C2 F3 G3 Bb3 D4"},
         {1, 2, 3, 4, 5, 4, 3, 2},
         "A5/2 G5/2 F5/4 -/2 D5/1 F5/1 E5/4 -/1 C6/2 A5/1 A5/4 Bb5/2 A5/2 G5/4",
         {0.045f, 0.36f, 0.34f, 0.31f},
         21},
        {"bgm/Level2",
         68,
         {"A1 G3 B3 C4 E4", "F2 E3 A3 C4 G4", "C2 G3 B3 D4 E4", "G2 E3 G3 B3 D4", "A1 G3 B3 C4 E4",
          "D2 F3 A3 C4 E4", "F2 E3 A3 C4 G4", "E2 D3 A3 B3 E4"},
         {1, 3, 5, 3, 2, 4, 6, 4},
         "E5/3 D5/1 C5/4 -/2 G5/1 E5/1 D5/4 E5/2 G5/2 A5/3 F5/1 E5/4 B4/4",
         {0.050f, 0.36f, 0.36f, 0.31f},
         31},
        {"bgm/Level3",
         76,
         {"C2 G3 B3 D4 E4", "E2 D3 G3 B3 E4", "F2 E3 A3 C4 G4", "F2 D3 Ab3 C4 F4", "C2 G3 B3 D4 E4",
          "A1 G3 A3 C4 E4", "D2 F3 A3 C4 E4", "G2 F3 A3 C4 D4"},
         {1, 2, 3, 5, 4, 3, 2, 3},
         "E5/1 G5/1 B5/2 G5/4 A5/2 C6/2 Ab5/4 G5/3 E5/1 C6/2 A5/2 F5/2 E5/2 D5/4",
         {0.045f, 0.34f, 0.32f, 0.34f},
         41},
        {"bgm/Level4",
         64,
         {"G2 F#3 A3 B3 D4", "G2 F#3 A3 C#4 E4", "B1 F#3 A3 D4 E4", "E2 D3 F#3 G3 B3", "C2 E3 G3 B3 D4",
          "B1 D3 F#3 A3 C#4", "A1 E3 G3 C4 D4", "D2 G3 A3 C4 E4"},
         {1, 0, 3, 2, 0, 4, 0, 3},
         "B5/2 A5/2 C#6/4 D6/2 B5/2 -/4 G5/2 B5/2 F#5/4 E5/2 G5/2 A5/4",
         {0.055f, 0.40f, 0.34f, 0.36f},
         51},
        // Garden: bright and open, a lilting major with added sixths.
        {"bgm/Level5",
         80,
         {"F2 C4 D4 F4 A4", "Bb1 D4 F4 G4 A4", "D2 C4 F4 A4 D5", "C2 E4 G4 A4 D5", "F2 C4 D4 F4 A4",
          "G2 D4 F4 A4 Bb4", "Bb1 D4 F4 A4 C5", "C2 D4 E4 G4 Bb4"},
         {1, 2, 3, 4, 3, 2, 5, 3},
         "C6/2 A5/2 F5/2 G5/2 A5/4 -/2 D6/1 C6/1 A5/4 G5/2 F5/2 D5/4 -/2 F5/2",
         {0.042f, 0.40f, 0.32f, 0.30f},
         61},
        // Night sky: slow and hushed, suspended chords under high bells.
        {"bgm/Level6",
         58,
         {"D2 A3 E4 F4 C5", "Bb1 F3 C4 D4 A4", "G1 D3 A3 Bb3 F4", "A1 E3 G3 C4 E4", "D2 A3 E4 F4 C5",
          "F2 C4 E4 G4 A4", "G2 D4 F4 A4 C5", "A1 E3 A3 C4 D4"},
         {1, 0, 3, 0, 5, 0, 4, 0},
         "A5/4 E6/2 D6/2 C6/6 -/2 F5/2 A5/2 G5/4 -/2 D6/3 C6/1 A5/2",
         {0.055f, 0.30f, 0.30f, 0.38f},
         71},
        // Desert: warm, a drone with a Phrygian turn and a swaying harp.
        {"bgm/Level7",
         70,
         {"E2 B3 E4 G4 B4", "F2 A3 C4 E4 A4", "E2 B3 D4 G4 B4", "D2 A3 D4 F4 A4", "E2 B3 E4 G4 B4",
          "C2 G3 C4 E4 G4", "F2 A3 C4 F4 A4", "E2 B3 D4 G#4 B4"},
         {1, 3, 2, 4, 1, 3, 6, 4},
         "E5/2 F5/1 G5/1 A5/4 G5/2 F5/2 E5/4 -/2 B5/2 A5/2 G5/2 F5/4 D5/2 E5/2",
         {0.046f, 0.38f, 0.36f, 0.30f},
         81},
        // Crystal: airy Lydian bells for the last stage.
        {"bgm/Level8",
         74,
         {"C2 G3 B3 D4 F#4", "A1 G3 B3 C4 E4", "D2 F#3 A3 C4 E4", "G1 F#3 B3 D4 E4", "C2 G3 B3 D4 F#4",
          "E2 D3 G3 B3 F#4", "A1 E3 G3 C4 E4", "D2 F#3 A3 C4 E4"},
         {1, 5, 2, 6, 3, 7, 4, 8},
         "F#6/2 E6/2 D6/2 B5/2 C6/4 -/2 G5/1 A5/1 B5/4 D6/2 E6/2 F#6/4 E6/4",
         {0.048f, 0.34f, 0.30f, 0.36f},
         91},
    };
    return plans;
}

}  // namespace

std::vector<Recipe> Music::All() {
    std::vector<Recipe> recipes;
    for (const TrackPlan& plan : Plans()) recipes.push_back({plan.path, [&plan] { return Render(plan); }});
    return recipes;
}

Wave Music::Render(const TrackPlan& plan) {
    // Whole frames per beat, so the loop is exactly the bars it holds.
    const long beat = std::lround(SAMPLE_RATE * 60.0 / plan.bpm);
    const long bar = 4 * beat;
    const double barSeconds = static_cast<double>(bar) / SAMPLE_RATE;
    const double beatSeconds = static_cast<double>(beat) / SAMPLE_RATE;
    Wave wave(static_cast<size_t>(bar) * plan.chords.size(), true);
    Rng rng(plan.seed);
    auto seed = [&] { return static_cast<uint32_t>(rng.Next() * 4294967295.0); };

    for (size_t b = 0; b < plan.chords.size(); ++b) {
        const std::vector<std::string> notes = Words(plan.chords[b]);
        const long start = static_cast<long>(b) * bar;
        const double bassHz = Voices::Hz(notes[0]);
        std::vector<double> tones;
        for (size_t i = 1; i < notes.size(); ++i) tones.push_back(Voices::Hz(notes[i]));

        // Pad: each chord swells in just before its bar and dissolves into the next.
        const long lead = std::lround(0.3 * SAMPLE_RATE);
        for (double hz : tones)
            for (float ear : {-0.7f, 0.7f})
                wave.Mix(Voices::Pad(hz, barSeconds + 1.8, 0.9, 1.6, seed()), start - lead, plan.levels.pad,
                         ear);

        wave.Mix(Voices::Pluck(bassHz, 4.0, 0.18, 4.5, seed()), start, plan.levels.bass, 0.0f);
        wave.Mix(Voices::Pluck(bassHz, 3.0, 0.15, 3.5, seed()), start + 2 * beat, plan.levels.bass * 0.55f,
                 0.0f);

        for (int step = 0; step < 8; ++step) {
            const int pick = plan.arp[(b * 8 + static_cast<size_t>(step)) % plan.arp.size()];
            if (pick == 0) continue;
            const double hz = tones[static_cast<size_t>(pick - 1) % tones.size()] * (pick > 4 ? 2.0 : 1.0);
            // A touch of human timing and touch keeps the harp from sounding like a sequencer.
            const long at = start + step * beat / 2 + std::lround(rng.Signed() * 0.006 * SAMPLE_RATE);
            const float velocity = static_cast<float>(0.85 + 0.15 * rng.Signed()) * (step % 2 ? 0.8f : 1.0f);
            const float pan = (step % 2 ? 0.3f : -0.3f) + static_cast<float>(0.1 * rng.Signed());
            wave.Mix(Voices::Pluck(hz, 2.4, 0.5, 1.8, seed()), at, plan.levels.harp * velocity, pan);
        }
    }

    double at = 0.0;
    for (const std::string& word : Words(plan.melody)) {
        const size_t slash = word.find('/');
        const double beats = std::stod(word.substr(slash + 1));
        const std::string note = word.substr(0, slash);
        if (note != "-") {
            const float velocity = static_cast<float>(0.9 + 0.1 * rng.Signed());
            const float pan = static_cast<float>(0.4 * rng.Signed());
            wave.MixAt(Voices::Bell(Voices::Hz(note), 3.5, 2.8), at * beatSeconds,
                       plan.levels.bell * velocity, pan);
        }
        at += beats;
    }

    Reverb(0.8f, 0.5f, 0.9f).Apply(wave);
    // Music sits well below full scale: sound effects play over it.
    wave.Normalise(0.5f);
    return wave;
}

}  // namespace soundgen
