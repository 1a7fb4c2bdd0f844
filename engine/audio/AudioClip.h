#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A sound: 16-bit samples at the clip's own rate, one or two channels. Loaded from ".wav"
// through the asset store: a plain 16-bit file is only looked at when loaded (format and
// length from its header) and its samples are read when it is first played where a device
// plays it. The sample data can be released while the clip object stays (length and format
// are kept); playing the clip again reloads it.
class AudioClip : public Asset {
public:
    struct Samples {
        std::vector<std::int16_t> data;  // interleaved
        int channels = 1;
        int frequency = 44100;
        std::size_t frames() const {
            return channels > 0 ? data.size() / static_cast<std::size_t>(channels) : 0;
        }
    };
    using Reload = std::function<std::shared_ptr<const Samples>()>;

    // `reload` brings the data back after UnloadAudioData (nullptr: it cannot come back).
    AudioClip(std::string name, std::shared_ptr<const Samples> samples, Reload reload);
    // A clip whose data is not loaded yet: `reload` brings it when it is first needed.
    AudioClip(std::string name, int channels, int frequency, std::size_t frames, Reload reload);

    // A clip of the given interleaved samples (tests, generated sounds).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> interleaved,
                                                  int channels, int frequency);
    // The WAV file's samples as 16-bit, at most two channels; nullptr with one log line naming
    // `file` when the bytes are not a WAV the platform can read.
    static std::shared_ptr<const Samples> DecodeWav(const std::string& file,
                                                    const std::vector<std::uint8_t>& bytes);
    // Makes ".wav" files loadable through Resources; a load reads the file's first HEADER_BYTES.
    static void RegisterLoader();
    static constexpr std::size_t HEADER_BYTES = 64 * 1024;

    float length() const;
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    std::size_t frameCount() const { return _frames; }

    bool isLoaded() const { return _samples != nullptr; }
    // Loads the data unless it is loaded; false (and the clip stays silent) when it cannot.
    bool LoadAudioData();
    void UnloadAudioData();
    // The data, or nullptr while released. Shared, so a voice that plays it keeps it alive.
    const std::shared_ptr<const Samples>& samples() const { return _samples; }

private:
    std::shared_ptr<const Samples> _samples;
    Reload _reload;
    int _frequency = 44100;
    int _channels = 1;
    std::size_t _frames = 0;
};

}  // namespace engine
