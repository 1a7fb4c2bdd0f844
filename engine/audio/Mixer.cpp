/*
 * Turns the registered voices into interleaved 16-bit frames, or moves them on silently, both
 * under one mutex. Mix and Advance share Step for the speed and Settle for the end of a clip, so a
 * sound keeps the same timing rules either way. The private helpers take no lock themselves,
 * because the mutex is not recursive and their callers already hold it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Mixer& Mixer::Instance() {
    static Mixer mixer;
    return mixer;
}

std::shared_ptr<Mixer::Voice> Mixer::AddVoice() {
    auto voice = std::make_shared<Voice>();
    std::lock_guard lock(_mutex);
    _voices.push_back(voice);
    return voice;
}

void Mixer::RemoveVoice(const std::shared_ptr<Voice>& voice) {
    std::lock_guard lock(_mutex);
    std::erase(_voices, voice);
}

int Mixer::rate() const {
    std::lock_guard lock(_mutex);
    return _rate;
}

void Mixer::SetRate(int rate) {
    std::lock_guard lock(_mutex);
    // A rate of zero or below is ignored, which keeps the division in Step valid.
    if (rate > 0) _rate = rate;
}

bool Mixer::audible() const {
    std::lock_guard lock(_mutex);
    return _audible;
}

void Mixer::SetAudible(bool audible) {
    std::lock_guard lock(_mutex);
    _audible = audible;
}

// A 22050 Hz clip at pitch 2 on a 44100 Hz output gives 1.0. A negative pitch counts as 0, so the
// voice stands still.
double Mixer::Step(const Voice& voice) const {
    const int frequency = voice.samples ? voice.samples->frequency : voice.frequency;
    return static_cast<double>(std::max(voice.pitch, 0.0f)) * frequency / _rate;
}

bool Mixer::Settle(Voice& voice, double frames) {
    if (voice.position < frames) return true;
    if (voice.loop && frames > 0.0) {
        // Keeps the overshoot, so the loop stays in time: position 105 in a clip of 100 frames
        // becomes 5. The check for frames above 0 keeps fmod from dividing by zero, so an empty
        // clip ends even when looping.
        voice.position = std::fmod(voice.position, frames);
        return true;
    }
    voice.playing = false;
    voice.position = 0.0;
    return false;
}

void Mixer::Mix(std::int16_t* out, int frames) {
    std::lock_guard lock(_mutex);
    _sum.assign(static_cast<std::size_t>(frames) * CHANNELS, 0.0f);
    for (const auto& voice : _voices) {
        Voice& v = *voice;
        if (!v.playing || v.paused) continue;
        if (!v.samples) {
            // Started while nothing was audible: it keeps its time, silently.
            v.position += Step(v) * frames;
            Settle(v, static_cast<double>(v.frames));
            continue;
        }
        const AudioClip::Samples& s = *v.samples;
        const std::size_t count = s.frames();
        if (count == 0) {
            Settle(v, 0.0);
            continue;
        }
        const double step = Step(v);
        const int ch = s.channels;
        for (int i = 0; i < frames; ++i) {
            const std::size_t at = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            // A loop reads across its seam; a one-shot holds its last frame.
            const std::size_t next = at + 1 < count ? at + 1 : (v.loop ? 0 : at);
            for (int c = 0; c < CHANNELS; ++c) {
                const int src = ch == 1 ? 0 : c;
                const float a = s.data[at * ch + src];
                const float b = s.data[next * ch + src];
                _sum[static_cast<std::size_t>(i) * CHANNELS + c] += (a + (b - a) * frac) * v.volume;
            }
            v.position += step;
            // A one-shot that ends here leaves the rest of the buffer to the other voices.
            if (!Settle(v, static_cast<double>(count))) break;
        }
    }
    // Clamping waits until all voices are summed: 40000 is written as 32767.
    for (std::size_t i = 0; i < _sum.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(_sum[i]), -32768l, 32767l));
}

void Mixer::Advance(int frames) {
    std::lock_guard lock(_mutex);
    for (const auto& voice : _voices) {
        Voice& v = *voice;
        if (!v.playing || v.paused) continue;
        v.position += Step(v) * frames;
        Settle(v, static_cast<double>(Frames(v)));
    }
}

}  // namespace engine
