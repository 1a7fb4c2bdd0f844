#include "tools/soundgen/Effects.h"

#include "tools/soundgen/Reverb.h"
#include "tools/soundgen/Voices.h"

namespace soundgen {

namespace {

// Room, level and clean edges shared by every effect.
Wave Finished(Wave wave, float wet, float peak, double fadeOut) {
    if (wet > 0.0f) Reverb(0.5f, 0.6f, wet).Apply(wave);
    wave.FadeEdges(0.0005, fadeOut);
    wave.Normalise(peak);
    return wave;
}

}  // namespace

std::vector<Recipe> Effects::All() {
    return {{"sfx/sfx_openui", OpenUi}, {"sfx/sfx_click", Click},     {"sfx/sfx_line", Line},
            {"sfx/sfx_anchor", Anchor}, {"sfx/sfx_springs", Springs}, {"sfx/sfx_success", Success},
            {"sfx/sfx_finish", Finish}};
}

// A panel appears: two soft bells a fifth apart, the upper one a moment later.
Wave Effects::OpenUi() {
    Wave w = Wave::OfSeconds(0.8, false);
    w.MixAt(Voices::Bell(Voices::Hz("A5"), 0.8, 0.9), 0.0, 0.6f, -0.2f);
    w.MixAt(Voices::Bell(Voices::Hz("E6"), 0.8, 0.7), 0.055, 0.45f, 0.2f);
    w.MixAt(Voices::Pluck(Voices::Hz("A4"), 0.6, 0.45, 0.5, 101), 0.0, 0.3f, 0.0f);
    return Finished(w, 0.5f, 0.55f, 0.15);
}

// A button: a small dry wooden tick.
Wave Effects::Click() {
    Wave w = Wave::OfSeconds(0.12, false);
    w.MixAt(Voices::Knock(1150.0, 0.12, 201), 0.0, 1.0f, 0.0f);
    w.MixAt(Voices::Pluck(Voices::Hz("E6"), 0.12, 0.6, 0.06, 202), 0.0, 0.25f, 0.0f);
    return Finished(w, 0.0f, 0.45f, 0.03);
}

// A rope is taken: a soft low pluck with its octave faintly above.
Wave Effects::Line() {
    Wave w = Wave::OfSeconds(0.6, false);
    w.MixAt(Voices::Pluck(Voices::Hz("D4"), 0.6, 0.5, 0.7, 301), 0.0, 1.0f, 0.0f);
    w.MixAt(Voices::Pluck(Voices::Hz("D5"), 0.6, 0.4, 0.4, 302), 0.004, 0.22f, 0.1f);
    return Finished(w, 0.3f, 0.55f, 0.12);
}

// A rope settles on a pin: the peg's knock and a firm fifth.
Wave Effects::Anchor() {
    Wave w = Wave::OfSeconds(0.7, false);
    w.MixAt(Voices::Knock(330.0, 0.15, 401), 0.0, 0.55f, 0.0f);
    w.MixAt(Voices::Pluck(Voices::Hz("G4"), 0.7, 0.6, 0.8, 402), 0.0, 0.8f, -0.1f);
    w.MixAt(Voices::Pluck(Voices::Hz("D5"), 0.7, 0.5, 0.6, 403), 0.012, 0.4f, 0.1f);
    return Finished(w, 0.3f, 0.62f, 0.12);
}

// A rope snaps back: a low elastic twang that overshoots and wobbles to rest.
Wave Effects::Springs() {
    Wave w = Wave::OfSeconds(0.8, false);
    w.MixAt(Voices::Twang(Voices::Hz("A2"), 0.8, 501), 0.0, 1.0f, 0.0f);
    w.MixAt(Voices::Knock(190.0, 0.1, 502), 0.0, 0.2f, 0.0f);
    return Finished(w, 0.3f, 0.62f, 0.15);
}

// A puzzle is solved: a rising major arpeggio of bells over harp.
Wave Effects::Success() {
    Wave w = Wave::OfSeconds(1.6, false);
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    const char* low[] = {"C4", "E4", "G4", "C5"};
    for (int i = 0; i < 4; ++i) {
        const double at = 0.09 * i;
        const float pan = -0.3f + 0.2f * static_cast<float>(i);
        w.MixAt(Voices::Bell(Voices::Hz(notes[i]), 1.6 - at, 1.4), at, 0.5f, pan);
        w.MixAt(Voices::Pluck(Voices::Hz(low[i]), 1.6 - at, 0.5, 1.2, 601 + static_cast<uint32_t>(i)), at,
                0.3f, -pan);
    }
    return Finished(w, 0.7f, 0.7f, 0.25);
}

// A level is finished: a strummed chord on a soft pad, and a bell phrase climbing over it.
Wave Effects::Finish() {
    Wave w = Wave::OfSeconds(2.6, false);
    const char* strum[] = {"C3", "G3", "C4", "E4", "G4", "C5"};
    for (int i = 0; i < 6; ++i)
        w.MixAt(Voices::Pluck(Voices::Hz(strum[i]), 2.6, 0.45, 2.0, 701 + static_cast<uint32_t>(i)), 0.03 * i,
                0.4f, -0.5f + 0.2f * static_cast<float>(i));
    for (const char* n : {"C4", "E4", "G4"})
        for (float ear : {-0.7f, 0.7f})
            w.MixAt(Voices::Pad(Voices::Hz(n), 2.6, 0.3, 1.6, 710 + static_cast<uint32_t>(n[0])), 0.0, 0.12f,
                    ear);
    const char* bells[] = {"G5", "C6", "E6", "G6"};
    for (int i = 0; i < 4; ++i)
        w.MixAt(Voices::Bell(Voices::Hz(bells[i]), 2.2, 1.6), 0.2 + 0.16 * i,
                0.42f - 0.04f * static_cast<float>(i), -0.2f + 0.15f * static_cast<float>(i));
    return Finished(w, 0.8f, 0.7f, 0.35);
}

}  // namespace soundgen
