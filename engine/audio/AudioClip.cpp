/*
 * Turns WAV bytes into 16-bit samples and holds them for a clip that can drop them and fetch them
 * again. The loader first walks the chunks in the file's head: for plain PCM it makes a clip with
 * format and length only, and the samples wait for LoadAudioData. Other formats are decoded at
 * once from the whole file. Both kinds carry a reload closure that reads the same file again and
 * passes it through DecodeWav.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/file/ReadFile.h"

namespace engine {

namespace {

// Reads a little-endian number of up to four bytes from the last byte down, so the host's own byte
// order plays no part: 44 AC gives 0xAC44, which is 44100.
std::uint32_t Le(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Where the samples of a plain WAV file (16-bit PCM, one or two channels) are, from its chunks;
// nullopt for anything else, which goes through the platform's decoder.
struct PlainPcm {
    int channels = 0;
    int frequency = 0;
    std::size_t offset = 0;
    std::size_t frames = 0;  // whole frames present: a truncated file loses its partial last one
};
// `bytes` may be only the file's head; `fileSize` is the whole file's length.
std::optional<PlainPcm> FindPlainPcm(const std::vector<std::uint8_t>& bytes, std::uintmax_t fileSize) {
    // Chunk headers must lie in these bytes, but the samples need not: with the data at byte 44 of
    // a 1,000,044-byte stereo file, 250,000 frames are counted even if only the head was passed.
    const std::size_t size = bytes.size();
    const std::uint8_t* b = bytes.data();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return std::nullopt;
    std::optional<PlainPcm> format;
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::size_t length = Le(b + at + 4, 4);
        const std::uint8_t* body = b + at + 8;
        // The part of the chunk that is really in the buffer; the declared length may run past it.
        const std::size_t present = std::min(length, size - at - 8);
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (present < 16) return std::nullopt;
            std::uint32_t tag = Le(body, 2);
            // The extensible header names the real format in its sub-format's first two bytes.
            if (tag == 0xFFFE) tag = present >= 26 ? Le(body + 24, 2) : 0;
            const int channels = int(Le(body + 2, 2));
            // Each frame must be exactly one 16-bit sample per channel with no padding, since
            // DecodeWav copies the data straight across.
            if (tag != 1 || (channels != 1 && channels != 2) || Le(body + 14, 2) != 16 ||
                Le(body + 12, 2) != std::uint32_t(2 * channels))
                return std::nullopt;
            format = PlainPcm{channels, int(Le(body + 4, 4)), 0, 0};
            // A rate above the int range turns negative in the cast and is turned away here along
            // with zero.
            if (format->frequency <= 0) return std::nullopt;
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            if (!format) return std::nullopt;
            format->offset = at + 8;
            const std::uintmax_t inFile = fileSize > at + 8 ? fileSize - (at + 8) : 0;
            // The smaller of declared and present bytes counts: 4000 declared with 1003 left in a
            // stereo file gives 1003 / 4 = 250 frames. DecodeWav passes the buffer's own size as
            // the file size, which keeps its copy inside the buffer.
            format->frames = std::size_t(std::min<std::uintmax_t>(length, inFile)) / std::size_t(2 * format->channels);
            return format;
        }
        // Chunks start on even offsets, so an odd length is followed by a pad byte: length 5 moves
        // on by 14.
        at += 8 + length + (length & 1);
    }
    // Also reached when the data chunk begins beyond the head; the loader then reads the whole
    // file and DecodeWav looks again.
    return std::nullopt;
}

// Cuts at the first dot of the last path part: "sfx/sfx_click.wav" gives "sfx_click".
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

AudioClip::AudioClip(std::string clipName, int channels, int frequency, std::size_t frames, Reload reload)
    : _reload(std::move(reload)), _frequency(frequency), _channels(channels), _frames(frames) {
    name = std::move(clipName);
}

// The closure holds the same samples, so UnloadAudioData frees no memory for such a clip and
// loading it again cannot fail.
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
    if (const std::optional<PlainPcm> plain = FindPlainPcm(bytes, bytes.size())) {
        // Already what the mixer plays: copied as it is, without the decoder's working copies.
        auto samples = std::make_shared<Samples>();
        samples->channels = plain->channels;
        samples->frequency = plain->frequency;
        samples->data.resize(plain->frames * std::size_t(plain->channels));
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(samples->data.data(), bytes.data() + plain->offset, samples->data.size() * 2);
        } else {
            const std::uint8_t* in = bytes.data() + plain->offset;
            for (std::size_t i = 0; i < samples->data.size(); ++i)
                samples->data[i] = std::int16_t(std::uint16_t(in[2 * i] | (in[2 * i + 1] << 8)));
        }
        return samples;
    }
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
        Log::Write("audio : cannot read " + file + " : " + SDL_GetError());
        return nullptr;
    }
    // More than two channels are mixed down to two. The rate is the same on both sides of the
    // conversion, so only sample format and channel count change.
    const int channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (spec.freq <= 0 || SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                            channels, spec.freq) < 0) {
        Log::Write("audio : cannot convert " + file + " : " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place and may need more room on the way than the input takes; len_mult is
    // that factor.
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
    // The loader sees the head of the file: a plain file's header is in it, its samples are not.
    Resources::RegisterLoader(
        ".wav",
        [](const std::string& file, const Resources::Bytes& head) {
            // Resolved now and captured, so a later SetRoot does not change where this clip
            // reloads from.
            const std::string absolute = Resources::root() + "/" + file;
            const auto readAll = [file, absolute](Resources::Bytes& bytes, const char* doing) {
                const FileRead read = ReadFile(absolute, Resources::MAX_FILE_SIZE, bytes);
                if (!read.ok()) Log::Write("audio : cannot " + std::string(doing) + " " + file + ": " + read.error);
                return read.ok();
            };
            // The data comes (back) from the same file.
            Reload reload = [file, readAll]() -> std::shared_ptr<const Samples> {
                Resources::Bytes again;
                return readAll(again, "reload") ? DecodeWav(file, again) : nullptr;
            };
            std::error_code ec;
            // A failure gives a huge size rather than an exception, so ec has to be looked at
            // wherever the size is used.
            const std::uintmax_t size = std::filesystem::file_size(absolute, ec);
            if (const std::optional<PlainPcm> plain = FindPlainPcm(head, ec ? head.size() : size))
                return std::shared_ptr<Asset>(std::make_shared<AudioClip>(BaseName(file), plain->channels,
                                                                          plain->frequency, plain->frames, reload));
            // Another format goes through the platform's decoder, which needs the whole file.
            Resources::Bytes whole;
            // A head as long as the file is already the whole file and saves a second read.
            if (head.size() < size && !ec) {
                if (!readAll(whole, "read")) return std::shared_ptr<Asset>();
            } else {
                whole = head;
            }
            std::shared_ptr<const Samples> samples = DecodeWav(file, whole);
            if (!samples) return std::shared_ptr<Asset>();
            return std::shared_ptr<Asset>(std::make_shared<AudioClip>(BaseName(file), samples, reload));
        },
        HEADER_BYTES);
}

// Divides in double, since a float cannot hold every whole frame count above 16,777,216.
float AudioClip::length() const {
    return _frequency > 0 ? static_cast<float>(static_cast<double>(_frames) / _frequency) : 0.0f;
}

// A failed reload leaves the known format and length as they were, and the next call tries again.
bool AudioClip::LoadAudioData() {
    if (_samples) return true;
    if (_reload) _samples = _reload();
    if (!_samples) return false;
    // What was read is the truth, should the file have changed since its header was looked at.
    _frequency = _samples->frequency;
    _channels = _samples->channels;
    _frames = _samples->frames();
    return true;
}

// Repeating it changes nothing; the next LoadAudioData goes through the reload closure.
void AudioClip::UnloadAudioData() {
    _samples.reset();
}

}  // namespace engine
