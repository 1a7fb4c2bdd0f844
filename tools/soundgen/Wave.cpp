/*
 * Sums mono voices into a pair of float channels, then scales, fades and saves them as a WAV.
 * Mixing only adds and sets no limit, so overlapping voices can exceed 1. Normalise therefore
 * belongs after the last Mix, as whatever is still out of range at WriteWav is clipped. Both
 * channels must keep the same length, because the loops take their count from the left one.
 */
#include "tools/soundgen/Wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>

namespace soundgen {

namespace {

// Shifts the bytes out lowest first, since RIFF fields are little-endian whatever the host's byte
// order.
void PutU32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    out.write(b, 4);
}

void PutU16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    out.write(b, 2);
}

// Clamping comes before the scaling so loud samples flatten instead of wrapping: 1.5 gives 32767,
// and -1 gives -32767.
int16_t ToPcm(float x) {
    const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
    return static_cast<int16_t>(v);
}

}  // namespace

Wave::Wave(size_t frames, bool loop) : left(frames, 0.0f), right(frames, 0.0f), _loop(loop) {}

Wave Wave::OfSeconds(double seconds, bool loop) {
    return Wave(static_cast<size_t>(std::lround(seconds * SAMPLE_RATE)), loop);
}

void Wave::Mix(const std::vector<float>& voice, long start, float gain, float pan) {
    const long n = static_cast<long>(frames());
    // An empty wave must leave here, as the loop branch takes a remainder by n.
    if (n == 0) return;
    // Maps pan to 0..pi/2, so the squared gains sum to gain squared: centre gives about 0.707 of
    // the gain on each side.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const float gl = gain * static_cast<float>(std::cos(angle));
    const float gr = gain * static_cast<float>(std::sin(angle));
    if (_loop) {
        long at = start % n;
        // The remainder keeps the sign of start: with n = 10, start -1 becomes frame 9.
        if (at < 0) at += n;
        for (float v : voice) {
            left[at] += v * gl;
            right[at] += v * gr;
            if (++at == n) at = 0;
        }
        return;
    }
    for (size_t i = 0; i < voice.size(); ++i) {
        const long at = start + static_cast<long>(i);
        // A one-shot drops what falls outside it, so a negative start cuts off the beginning of
        // the voice.
        if (at < 0 || at >= n) continue;
        left[at] += voice[i] * gl;
        right[at] += voice[i] * gr;
    }
}

void Wave::MixAt(const std::vector<float>& voice, double seconds, float gain, float pan) {
    Mix(voice, std::lround(seconds * SAMPLE_RATE), gain, pan);
}

float Wave::Peak() const {
    float peak = 0.0f;
    for (size_t i = 0; i < frames(); ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    return peak;
}

void Wave::Normalise(float peak) {
    const float current = Peak();
    if (current <= 0.0f) return;
    const float g = peak / current;
    for (size_t i = 0; i < frames(); ++i) {
        left[i] *= g;
        right[i] *= g;
    }
}

void Wave::FadeEdges(double inSeconds, double outSeconds) {
    const size_t n = frames();
    const size_t fin = std::min(n, static_cast<size_t>(inSeconds * SAMPLE_RATE));
    const size_t fout = std::min(n, static_cast<size_t>(outSeconds * SAMPLE_RATE));
    for (size_t i = 0; i < fin; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fin);
        left[i] *= g;
        right[i] *= g;
    }
    for (size_t i = 0; i < fout; ++i) {
        // Raised cosine down to exactly zero on the last frame.
        const float g =
            0.5f *
            (1.0f - std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(fout)));
        left[n - 1 - i] *= g;
        right[n - 1 - i] *= g;
    }
}

bool Wave::WriteWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(frames() * 2 * sizeof(int16_t));
    out.write("RIFF", 4);
    // RIFF size excludes its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk, 8 for the data
    // header.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 2);  // channels
    PutU32(out, SAMPLE_RATE);
    PutU32(out, SAMPLE_RATE * 2 * 2);
    PutU16(out, 4);
    PutU16(out, 16);
    out.write("data", 4);
    PutU32(out, dataBytes);
    std::vector<char> bytes(dataBytes);
    for (size_t i = 0; i < frames(); ++i) {
        const int16_t s[2] = {ToPcm(left[i]), ToPcm(right[i])};
        for (int c = 0; c < 2; ++c) {
            // Going through unsigned keeps the two's complement bits: -2 becomes 0xFFFE, stored as
            // FE FF.
            const auto u = static_cast<uint16_t>(s[c]);
            bytes[i * 4 + c * 2] = static_cast<char>(u & 0xFF);
            bytes[i * 4 + c * 2 + 1] = static_cast<char>(u >> 8);
        }
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace soundgen
