#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Sums every playing voice into interleaved stereo 16-bit frames at the output rate: each voice
// scaled by its volume and resampled by its pitch (linear interpolation), the sum clamped to the
// 16-bit range. The audio device pulls frames on its own thread; with no device the frame clock
// advances the voices instead, so when a sound ends is exact and the same on every run.
// Voice fields are read and written under mutex().
class Mixer {
public:
    static constexpr int CHANNELS = 2;
    static constexpr int DEFAULT_RATE = 44100;

    struct Voice {
        // Without samples (nothing audible decodes them) the voice is timed by the clip's
        // length and rate alone.
        std::shared_ptr<const AudioClip::Samples> samples;
        std::size_t frames = 0;
        int frequency = DEFAULT_RATE;
        double position = 0.0;  // frames into the clip
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;  // started and not yet stopped or run out
        bool paused = false;
    };

    // The one the audio sources and the device share.
    static Mixer& Instance();

    std::shared_ptr<Voice> AddVoice();
    void RemoveVoice(const std::shared_ptr<Voice>& voice);

    // Writes `frames` stereo frames (2 x frames samples) into out.
    void Mix(std::int16_t* out, int frames);
    // Moves every playing voice on by `frames` output frames without producing sound.
    void Advance(int frames);

    int rate() const;
    void SetRate(int rate);
    // Whether anything pulls mixed sound (an open device). Clips are decoded for playing only
    // then; a silent run times its sounds without their samples.
    bool audible() const;
    void SetAudible(bool audible);
    std::mutex& mutex() const { return _mutex; }

private:
    // Rate of clip frames per output frame.
    double Step(const Voice& voice) const;
    static std::size_t Frames(const Voice& voice) { return voice.samples ? voice.samples->frames() : voice.frames; }
    // After moving the voice on: wraps a loop, ends a one-shot. False when it ended.
    static bool Settle(Voice& voice, double frames);

    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<Voice>> _voices;
    std::vector<float> _sum;
    int _rate = DEFAULT_RATE;
    bool _audible = false;
};

}  // namespace engine
