#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace soundgen {

constexpr int SAMPLE_RATE = 44100;

// A stereo float buffer. A looping wave wraps whatever is mixed past its end
// back onto its start, so ringing notes carry over the seam and the loop has no join.
class Wave {
public:
    Wave(size_t frames, bool loop);
    static Wave OfSeconds(double seconds, bool loop);

    size_t frames() const { return left.size(); }
    bool loop() const { return _loop; }

    // Adds a mono voice starting at frame `start`; pan -1 is left, +1 right (constant power).
    void Mix(const std::vector<float>& voice, long start, float gain, float pan);
    void MixAt(const std::vector<float>& voice, double seconds, float gain, float pan);

    float Peak() const;
    // Scales so that the loudest sample is `peak` (nothing if the wave is silent).
    void Normalise(float peak);
    // Short fades so a one-shot starts and ends at rest.
    void FadeEdges(double inSeconds, double outSeconds);
    // 16-bit PCM stereo at SAMPLE_RATE.
    bool WriteWav(const std::string& path) const;

    std::vector<float> left;
    std::vector<float> right;

private:
    bool _loop;
};

// How to make one sound and where it goes: asset path without extension, e.g. "sfx/sfx_click".
struct Recipe {
    std::string path;
    std::function<Wave()> make;
};

}  // namespace soundgen
