/*
 * Connects the mixer to the sound device, or stands in for the device when there is none. With a
 * device, SDL calls Pull from its own thread whenever it wants more samples; without one,
 * AfterUpdate moves the mixer on by the elapsed time.
 */
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

constexpr int DEVICE_BUFFER_FRAMES = 1024;

}  // namespace

AudioSystem::AudioSystem() {
    AudioClip::RegisterLoader();
    if (Application::isHeadless()) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("audio : no device, playing silently : ") + SDL_GetError());
        return;
    }
    _subsystem = true;
    SDL_AudioSpec want{};
    want.freq = Mixer::DEFAULT_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = Mixer::CHANNELS;
    want.samples = DEVICE_BUFFER_FRAMES;
    want.callback = &AudioSystem::Pull;
    SDL_AudioSpec have{};
    // Only the rate may differ from what was asked, so Pull can count on 16-bit samples and the
    // mixer's channel count.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (_device == 0) {
        Log::Write(std::string("audio : no device, playing silently : ") + SDL_GetError());
        return;
    }
    // The device opens paused, so the rate is in place before the first Pull.
    Mixer::Instance().SetRate(have.freq);
    Mixer::Instance().SetAudible(true);
    SDL_PauseAudioDevice(_device, 0);
}

AudioSystem::~AudioSystem() {
    Shutdown();
}

void AudioSystem::Pull(void*, Uint8* stream, int len) {
    const int frames = len / static_cast<int>(sizeof(std::int16_t) * Mixer::CHANNELS);
    Mixer::Instance().Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

void AudioSystem::AfterUpdate() {
    if (_device != 0) return;
    // Sound runs on real time, not game time: a paused game (time scale 0) still ends its sounds.
    _pendingFrames += static_cast<double>(Time::unscaledDeltaTime) * Mixer::Instance().rate();
    // The fraction is carried over: at 44100 and 144 updates a second, 306.25 frames become 306
    // now and 0.25 kept.
    const double whole = std::floor(_pendingFrames);
    _pendingFrames -= whole;
    if (whole > 0.0) Mixer::Instance().Advance(static_cast<int>(whole));
}

void AudioSystem::Shutdown() {
    if (_device != 0) {
        // Closing ends the callbacks before the mixer is marked inaudible. The cleared fields make
        // a second call, as from the destructor, do nothing.
        SDL_CloseAudioDevice(_device);
        _device = 0;
        Mixer::Instance().SetAudible(false);
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
    }
}

}  // namespace engine
