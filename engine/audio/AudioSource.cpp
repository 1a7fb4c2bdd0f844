/*
 * Drives one mixer voice on behalf of a component. Settings are kept twice, in the component for
 * the getters and in the voice for the mixer, and the voice's fields are touched under the mixer's
 * mutex. Play copies the clip's data, format and the settings into the voice and starts it from
 * zero; Stop, which SetClip and OnDisable also go through, rewinds it and drops the data.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Pitch beyond this turns a sound into a squeak and makes the resampler skip most frames.
constexpr float MAX_PITCH = 3.0f;

}  // namespace

AudioSource::AudioSource() : _voice(Mixer::Instance().AddVoice()) {}

AudioSource::~AudioSource() {
    Mixer::Instance().RemoveVoice(_voice);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    std::lock_guard lock(Mixer::Instance().mutex());
    _voice->volume = _volume;
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::clamp(pitch, 0.0f, MAX_PITCH);
    std::lock_guard lock(Mixer::Instance().mutex());
    _voice->pitch = _pitch;
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    std::lock_guard lock(Mixer::Instance().mutex());
    _voice->loop = _loop;
}

void AudioSource::Play() {
    if (!_clip) return;
    if (!isActiveAndEnabled()) {
        Log::Write("audio : cannot play a disabled source" +
                   (gameObject() ? " on " + gameObject()->name : std::string()));
        return;
    }
    // The file is read before the lock is taken, so the mutex is not held meanwhile. Without an
    // audible device nothing is fetched: the voice may get null samples, and the frame count and
    // rate still describe its length.
    if (Mixer::Instance().audible() && !_clip->LoadAudioData()) return;
    std::lock_guard lock(Mixer::Instance().mutex());
    _voice->samples = _clip->samples();
    // Taken after the load, which may have corrected both length and rate.
    _voice->frames = _clip->frameCount();
    _voice->frequency = _clip->frequency();
    _voice->position = 0.0;
    _voice->volume = _volume;
    _voice->pitch = _pitch;
    _voice->loop = _loop;
    _voice->paused = false;
    _voice->playing = true;
}

void AudioSource::Stop() {
    std::lock_guard lock(Mixer::Instance().mutex());
    _voice->playing = false;
    _voice->paused = false;
    _voice->position = 0.0;
    // Drop the data so releasing the clip frees it.
    _voice->samples.reset();
}

void AudioSource::Pause() {
    std::lock_guard lock(Mixer::Instance().mutex());
    if (_voice->playing) _voice->paused = true;
}

void AudioSource::UnPause() {
    std::lock_guard lock(Mixer::Instance().mutex());
    _voice->paused = false;
}

bool AudioSource::isPlaying() const {
    std::lock_guard lock(Mixer::Instance().mutex());
    return _voice->playing && !_voice->paused;
}

float AudioSource::time() const {
    std::lock_guard lock(Mixer::Instance().mutex());
    // Without samples the rate stored by Play is used: position 22050 at 44100 gives 0.5 seconds.
    const int frequency = _voice->samples ? _voice->samples->frequency : _voice->frequency;
    return frequency > 0 ? static_cast<float>(_voice->position / frequency) : 0.0f;
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
