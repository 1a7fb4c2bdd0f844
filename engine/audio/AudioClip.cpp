#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/file/ReadFile.h"

namespace engine {

namespace {

std::string BaseName(const std::string& file) {
    const std::size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

AudioClip::AudioClip(std::string clipName, std::shared_ptr<const Samples> samples, Reload reload)
    : _samples(std::move(samples)), _reload(std::move(reload)) {
    name = std::move(clipName);
    if (_samples) {
        _frequency = _samples->frequency;
        _channels = _samples->channels;
        _frames = _samples->frames();
    }
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> interleaved,
                                                  int channels, int frequency) {
    auto samples = std::make_shared<Samples>();
    samples->data = std::move(interleaved);
    samples->channels = channels;
    samples->frequency = frequency;
    std::shared_ptr<const Samples> kept = samples;
    return std::make_shared<AudioClip>(std::move(name), kept, [kept] { return kept; });
}

std::shared_ptr<const AudioClip::Samples> AudioClip::DecodeWav(const std::string& file,
                                                               const std::vector<std::uint8_t>& bytes) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        Log::Write("audio : cannot read " + file + " : " + SDL_GetError());
        return nullptr;
    }
    const int channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (spec.freq <= 0 || SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                            channels, spec.freq) < 0) {
        Log::Write("audio : cannot convert " + file + " : " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Write("audio : cannot convert " + file + " : " + SDL_GetError());
        return nullptr;
    }
    const std::size_t outBytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    auto samples = std::make_shared<Samples>();
    samples->channels = channels;
    samples->frequency = spec.freq;
    // Whole frames only: a truncated file loses its last partial frame, nothing more.
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels);
    samples->data.resize(outBytes / frameBytes * static_cast<std::size_t>(channels));
    std::memcpy(samples->data.data(), work.data(), samples->data.size() * sizeof(std::int16_t));
    return samples;
}

void AudioClip::RegisterLoader() {
    Resources::RegisterLoader(".wav", [](const std::string& file, const Resources::Bytes& bytes) {
        std::shared_ptr<const Samples> samples = DecodeWav(file, bytes);
        if (!samples) return std::shared_ptr<Asset>();
        // Released data comes back from the same file.
        Reload reload = [file,
                         absolute = Resources::root() + "/" + file]() -> std::shared_ptr<const Samples> {
            Resources::Bytes again;
            const FileRead read = ReadFile(absolute, Resources::MAX_FILE_SIZE, again);
            if (!read.ok()) {
                Log::Write("audio : cannot reload " + file + ": " + read.error);
                return nullptr;
            }
            return DecodeWav(file, again);
        };
        return std::shared_ptr<Asset>(std::make_shared<AudioClip>(BaseName(file), samples, reload));
    });
}

float AudioClip::length() const {
    return _frequency > 0 ? static_cast<float>(static_cast<double>(_frames) / _frequency) : 0.0f;
}

bool AudioClip::LoadAudioData() {
    if (_samples) return true;
    if (_reload) _samples = _reload();
    return _samples != nullptr;
}

void AudioClip::UnloadAudioData() {
    _samples.reset();
}

}  // namespace engine
