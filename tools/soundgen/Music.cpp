/*
 * Turns text lead sheets into looping waves. ReadPlans collects one plan per block and runs Check
 * on it once the next block or the end of input closes it. All wraps each plan in a recipe that
 * calls Render only when it is run. Render relies on the rules Check enforces, and draws all its
 * variation from one generator seeded by the plan, so the order of its draws is part of the
 * result.
 */
#include "tools/soundgen/Music.h"

#include <cmath>
#include <optional>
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

// A number of the whole text, or none.
template <typename T>
std::optional<T> Number(const std::string& text) {
    // Extraction alone would accept "12x" as 12; requiring the end of the text after optional
    // blanks rejects it.
    T value{};
    std::istringstream in(text);
    if (!(in >> value) || !(in >> std::ws).eof()) return std::nullopt;
    return value;
}

// The block's fields once each; the reason it is unusable otherwise.
std::string Check(const TrackPlan& plan) {
    // Render divides by bpm and takes remainders by the counts of harp entries and chord tones, so
    // none of these may be zero. That is also why a bar needs a tone besides its bass note.
    if (plan.bpm <= 0.0) return "bpm missing or not above 0";
    if (plan.chords.empty()) return "chords missing";
    for (const std::string& bar : plan.chords) {
        const std::vector<std::string> notes = Words(bar);
        if (notes.size() < 2) return "a bar needs a bass note and a tone: \"" + bar + "\"";
        for (const std::string& note : notes)
            if (Voices::Hz(note) <= 0.0) return "not a note: " + note;
    }
    if (plan.arp.empty()) return "harp missing";
    for (const int pick : plan.arp)
        if (pick < 0 || pick > 8) return "harp entries run from 0 to 8";
    // "G5/1.5" splits into a note and its beats, "-/2" passes as a rest, and "G5" is refused
    // because Render needs a length for each word to advance its clock.
    for (const std::string& word : Words(plan.melody)) {
        const size_t slash = word.find('/');
        const std::optional<double> beats =
            slash == std::string::npos ? std::nullopt : Number<double>(word.substr(slash + 1));
        const std::string note = word.substr(0, slash);
        if (!beats || *beats <= 0.0 || (note != "-" && Voices::Hz(note) <= 0.0))
            return "not a bell \"note/beats\": " + word;
    }
    return "";
}

}  // namespace

std::optional<std::vector<TrackPlan>> Music::ReadPlans(std::istream& in, std::string& error) {
    std::vector<TrackPlan> plans;
    int blockLine = 0;
    // Closes the block read last. With no block yet there is nothing to check, so the first track
    // line passes.
    auto finish = [&]() {
        if (plans.empty()) return true;
        const std::string why = Check(plans.back());
        if (!why.empty()) error = "track " + plans.back().path + " (line " + std::to_string(blockLine) + "): " + why;
        return why.empty();
    };
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line);
        std::string key;
        // Comments stand at the start of a line: a "#" later on is a sharp.
        if (!(words >> key) || key[0] == '#') continue;
        // What follows the key, with inner spaces kept because each field splits it in its own
        // way. It stays empty when the key stands alone.
        std::string rest;
        std::getline(words >> std::ws, rest);
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        if (key == "track") {
            if (!finish()) return std::nullopt;
            if (rest.empty()) return fail("track needs a path");
            // Unset bpm, chords and harp start at values Check refuses, while levels, seed and
            // bells may be left out and stay zero or empty. The previous block must be checked
            // before this, since finish looks at the last plan and its blockLine.
            plans.push_back({rest, 0.0, {}, {}, "", {}, 0});
            blockLine = number;
            continue;
        }
        if (plans.empty()) return fail("\"" + key + "\" before the first track");
        TrackPlan& plan = plans.back();
        if (key == "bpm") {
            const std::optional<double> bpm = Number<double>(rest);
            if (!bpm) return fail("bpm is not a number");
            plan.bpm = *bpm;
        } else if (key == "seed") {
            const std::optional<uint32_t> seed = Number<uint32_t>(rest);
            if (!seed) return fail("seed is not a whole number");
            plan.seed = *seed;
        } else if (key == "levels") {
            std::istringstream values(rest);
            auto& l = plan.levels;
            if (!(values >> l.pad >> l.harp >> l.bass >> l.bell) || !(values >> std::ws).eof())
                return fail("levels are four numbers: pad harp bass bell");
        } else if (key == "chords") {
            plan.chords.clear();
            std::istringstream bars(rest);
            // "C2 C4 E4 | G2 B3 D4" gives two bars; the blanks around the bar sign vanish later in
            // Words.
            for (std::string bar; std::getline(bars, bar, '|');) plan.chords.push_back(bar);
        } else if (key == "harp") {
            plan.arp.clear();
            for (const std::string& word : Words(rest)) {
                const std::optional<int> pick = Number<int>(word);
                if (!pick) return fail("harp entries are whole numbers");
                plan.arp.push_back(*pick);
            }
        } else if (key == "bells") {
            plan.melody = rest;
        } else {
            return fail("unknown field \"" + key + "\"");
        }
    }
    if (!finish()) return std::nullopt;
    if (plans.empty()) {
        error = "no tracks";
        return std::nullopt;
    }
    return plans;
}

std::vector<Recipe> Music::All(const std::vector<TrackPlan>& plans) {
    std::vector<Recipe> recipes;
    // The plan is captured by value, so a recipe can outlive the vector it was built from.
    for (const TrackPlan& plan : plans) recipes.push_back({plan.path, [plan] { return Render(plan); }});
    return recipes;
}

Wave Music::Render(const TrackPlan& plan) {
    // Whole frames per beat, so the loop is exactly the bars it holds.
    const long beat = std::lround(SAMPLE_RATE * 60.0 / plan.bpm);
    const long bar = 4 * beat;
    const double barSeconds = static_cast<double>(bar) / SAMPLE_RATE;
    // Taken from the rounded beat rather than from bpm, so the bells keep to the same grid as the
    // other voices.
    const double beatSeconds = static_cast<double>(beat) / SAMPLE_RATE;
    Wave wave(static_cast<size_t>(bar) * plan.chords.size(), true);
    Rng rng(plan.seed);
    // Each call advances the generator shared with timing, velocity and pan. Adding, removing or
    // reordering a voice therefore changes the variation of everything after it.
    auto seed = [&] { return static_cast<uint32_t>(rng.Next() * 4294967295.0); };

    for (size_t b = 0; b < plan.chords.size(); ++b) {
        const std::vector<std::string> notes = Words(plan.chords[b]);
        const long start = static_cast<long>(b) * bar;
        const double bassHz = Voices::Hz(notes[0]);
        std::vector<double> tones;
        for (size_t i = 1; i < notes.size(); ++i) tones.push_back(Voices::Hz(notes[i]));

        // Pad: each chord swells in just before its bar and dissolves into the next.
        const long lead = std::lround(0.3 * SAMPLE_RATE);
        // Two takes per tone, one towards each ear, get different seeds and so differ in detuning
        // and phase. A pad starts 0.3 s early and lasts 1.8 s longer than the bar, so it ends 1.5
        // s into the next one. In bar 0 the position is negative, which Mix has to accept.
        for (double hz : tones)
            for (float ear : {-0.7f, 0.7f})
                wave.Mix(Voices::Pad(hz, barSeconds + 1.8, 0.9, 1.6, seed()), start - lead, plan.levels.pad,
                         ear);

        // The bass sounds on beat one, then shorter and at 55% level on beat three.
        wave.Mix(Voices::Pluck(bassHz, 4.0, 0.18, 4.5, seed()), start, plan.levels.bass, 0.0f);
        wave.Mix(Voices::Pluck(bassHz, 3.0, 0.15, 3.5, seed()), start + 2 * beat, plan.levels.bass * 0.55f,
                 0.0f);

        for (int step = 0; step < 8; ++step) {
            // The pattern is not restarted at a bar line: with 6 entries, bar 1 begins at entry 8
            // % 6 = 2.
            const int pick = plan.arp[(b * 8 + static_cast<size_t>(step)) % plan.arp.size()];
            if (pick == 0) continue;
            // With four tones, pick 6 gives index 5 % 4 = 1, the second tone, doubled in
            // frequency. With three tones, pick 4 wraps to the first tone without the octave.
            const double hz = tones[static_cast<size_t>(pick - 1) % tones.size()] * (pick > 4 ? 2.0 : 1.0);
            // A touch of human timing and touch keeps the harp from sounding like a sequencer.
            const long at = start + step * beat / 2 + std::lround(rng.Signed() * 0.006 * SAMPLE_RATE);
            // Steps on the beat range from 0.7 to 1.0, those between beats from 0.56 to 0.8.
            const float velocity = static_cast<float>(0.85 + 0.15 * rng.Signed()) * (step % 2 ? 0.8f : 1.0f);
            const float pan = (step % 2 ? 0.3f : -0.3f) + static_cast<float>(0.1 * rng.Signed());
            wave.Mix(Voices::Pluck(hz, 2.4, 0.5, 1.8, seed()), at, plan.levels.harp * velocity, pan);
        }
    }

    // Counts beats from the start of the loop, independent of bars. "E5/1.5 -/0.5 G5/2" rings at
    // beats 0 and 2; a rest only moves the clock and draws no random numbers.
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

    // Runs once all voices are mixed, so they share one room, and before Normalise, so the level
    // it adds counts towards the final peak.
    Reverb(0.8f, 0.5f, 0.9f).Apply(wave);
    // Music sits well below full scale: sound effects play over it.
    wave.Normalise(0.5f);
    return wave;
}

}  // namespace soundgen
