#include "tools/soundgen/Voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "tools/soundgen/Rng.h"
#include "tools/soundgen/Wave.h"

namespace soundgen {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double SR = SAMPLE_RATE;

size_t FramesOf(double seconds) {
    return static_cast<size_t>(std::max(0.0, seconds) * SR);
}

// Amplitude factor per sample so that a partial falls 60 dB in t60 seconds.
double DecayPerSample(double t60) {
    return std::pow(0.001, 1.0 / (t60 * SR));
}

void NormalisePeak(std::vector<float>& v) {
    float peak = 0.0f;
    for (float x : v) peak = std::max(peak, std::fabs(x));
    if (peak > 0.0f)
        for (float& x : v) x /= peak;
}

// Soft noise burst that excites a string: low-passed, mean removed so the string holds no offset.
std::vector<double> Excitation(size_t length, double brightness, uint32_t seed) {
    Rng rng(seed);
    std::vector<double> e(length);
    const double a = 0.08 + 0.9 * std::clamp(brightness, 0.0, 1.0);
    // Two cascaded one-pole low-passes: the darker the burst, the softer the pluck.
    double y1 = 0.0, y2 = 0.0;
    for (double& x : e) {
        y1 += a * (rng.Signed() - y1);
        y2 += a * (y1 - y2);
        x = y2;
    }
    double mean = 0.0;
    for (double x : e) mean += x;
    mean /= static_cast<double>(length);
    double peak = 1e-12;
    for (double& x : e) {
        x -= mean;
        peak = std::max(peak, std::fabs(x));
    }
    for (double& x : e) x /= peak;
    return e;
}

// One cycle of a mellow saw-like wave (harmonics falling steeply), read by phase.
class WarmTable {
public:
    static constexpr int SIZE = 4096;
    WarmTable() {
        for (int i = 0; i <= SIZE; ++i) {
            double s = 0.0;
            for (int k = 1; k <= 10; ++k) s += std::sin(2.0 * PI * k * i / SIZE) / std::pow(k, 1.8);
            _t[i] = s;
        }
        double peak = 0.0;
        for (double x : _t) peak = std::max(peak, std::fabs(x));
        for (double& x : _t) x /= peak;
    }
    double At(double phase) const {
        const double p = phase * SIZE;  // phase in [0, 1)
        const int i = static_cast<int>(p);
        const double f = p - i;
        return _t[i] + (_t[i + 1] - _t[i]) * f;
    }

private:
    std::array<double, SIZE + 1> _t{};
};

const WarmTable& Warm() {
    static const WarmTable table;
    return table;
}

}  // namespace

double Voices::Hz(std::string_view note) {
    static constexpr int STEPS[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.empty() || note[0] < 'A' || note[0] > 'G') return 0.0;
    int semitone = STEPS[note[0] - 'A'];
    size_t i = 1;
    if (i < note.size() && note[i] == '#') {
        ++semitone;
        ++i;
    } else if (i < note.size() && note[i] == 'b') {
        --semitone;
        ++i;
    }
    const int octave = i < note.size() ? note[i] - '0' : 4;
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<float> Voices::Pluck(double hz, double seconds, double brightness, double t60, uint32_t seed) {
    std::vector<float> out(FramesOf(seconds));
    // The two-point average in the loop delays by half a sample; a first-order
    // all-pass supplies the fractional rest, so the string is in tune.
    const double total = SR / hz - 0.5;
    int length = static_cast<int>(std::floor(total));
    double frac = total - length;
    if (frac < 0.1) {
        --length;
        frac += 1.0;
    }
    const double c = (1.0 - frac) / (1.0 + frac);
    const double loss = std::pow(0.001, 1.0 / (hz * t60));
    const std::vector<double> exc = Excitation(static_cast<size_t>(length), brightness, seed);
    std::vector<double> line(static_cast<size_t>(length), 0.0);
    size_t at = 0;
    double prev = 0.0, apIn = 0.0, apOut = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        const double x = line[at];
        const double avg = 0.5 * (x + prev);
        prev = x;
        apOut = c * avg + apIn - c * apOut;
        apIn = avg;
        double y = loss * apOut;
        if (n < exc.size()) y += exc[n];
        line[at] = y;
        if (++at == line.size()) at = 0;
        out[n] = static_cast<float>(y);
    }
    // A few milliseconds of attack take the edge off the noise burst.
    const size_t ramp = std::min(out.size(), FramesOf(0.003));
    for (size_t n = 0; n < ramp; ++n) out[n] *= static_cast<float>(n) / static_cast<float>(ramp);
    NormalisePeak(out);
    return out;
}

std::vector<float> Voices::Twang(double hz, double seconds, uint32_t seed) {
    std::vector<float> out(FramesOf(seconds));
    const double loss = std::pow(0.001, 1.0 / (hz * 0.9));
    const double longest = SR / hz * 1.7 + 4.0;
    const std::vector<double> exc = Excitation(static_cast<size_t>(SR / hz), 0.6, seed);
    std::vector<double> hist(out.size(), 0.0);
    auto read = [&](double pos) {
        if (pos < 0.0) return 0.0;
        const size_t i = static_cast<size_t>(pos);
        const double f = pos - static_cast<double>(i);
        return hist[i] + ((i + 1 < hist.size() ? hist[i + 1] : 0.0) - hist[i]) * f;
    };
    for (size_t n = 0; n < out.size(); ++n) {
        const double t = n / SR;
        // Released tension: the pitch starts high, falls fast, then wobbles as the band settles.
        const double bend = 1.0 + 0.45 * std::exp(-t / 0.05);
        const double wobble = 1.0 + 0.06 * std::exp(-t / 0.22) * std::sin(2.0 * PI * 11.0 * t);
        const double delay = std::min(longest, SR / (hz * bend * wobble) - 0.5);
        const double back = static_cast<double>(n) - delay;
        double y = loss * 0.5 * (read(back) + read(back - 1.0));
        if (n < exc.size()) y += exc[n];
        hist[n] = y;
        out[n] = static_cast<float>(y);
    }
    NormalisePeak(out);
    return out;
}

std::vector<float> Voices::Bell(double hz, double seconds, double t60) {
    struct Partial {
        double ratio, amp, life;
    };
    // Modes of a free bar plus a soft octave that makes it sing rather than clank.
    static constexpr Partial PARTIALS[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.35, 0.55}, {2.756, 0.3, 0.4}, {5.404, 0.12, 0.2}, {8.933, 0.05, 0.1}};
    std::vector<float> out(FramesOf(seconds));
    for (const Partial& p : PARTIALS) {
        const double f = hz * p.ratio;
        if (f > SR * 0.45) continue;
        // A decaying rotating phasor: exact sine with exponential decay, no libm per sample.
        const std::complex<double> step = std::polar(DecayPerSample(t60 * p.life), 2.0 * PI * f / SR);
        std::complex<double> z(p.amp, 0.0);
        for (float& x : out) {
            x += static_cast<float>(z.imag());
            z *= step;
        }
    }
    const size_t ramp = std::min(out.size(), FramesOf(0.002));
    for (size_t n = 0; n < ramp; ++n) out[n] *= static_cast<float>(n) / static_cast<float>(ramp);
    NormalisePeak(out);
    return out;
}

std::vector<float> Voices::Knock(double hz, double seconds, uint32_t seed) {
    std::vector<float> out(FramesOf(seconds));
    static constexpr double MODES[][3] = {{1.0, 1.0, 0.05}, {2.32, 0.5, 0.025}, {4.1, 0.2, 0.012}};
    for (const auto& m : MODES) {
        const std::complex<double> step = std::polar(DecayPerSample(m[2]), 2.0 * PI * hz * m[0] / SR);
        std::complex<double> z(m[1], 0.0);
        for (float& x : out) {
            x += static_cast<float>(z.imag());
            z *= step;
        }
    }
    // The contact: a few milliseconds of dark noise.
    Rng rng(seed);
    const size_t burst = std::min(out.size(), FramesOf(0.004));
    double y = 0.0;
    for (size_t n = 0; n < burst; ++n) {
        y += 0.3 * (rng.Signed() - y);
        out[n] += static_cast<float>(0.6 * y * (1.0 - static_cast<double>(n) / burst));
    }
    NormalisePeak(out);
    return out;
}

std::vector<float> Voices::Pad(double hz, double seconds, double attack, double release, uint32_t seed) {
    std::vector<float> out(FramesOf(seconds));
    Rng rng(seed);
    const WarmTable& table = Warm();
    // Two oscillators a few cents apart beat slowly; each starts at a random phase.
    const double cents = 4.0 + 3.0 * rng.Next();
    const double f1 = hz * std::pow(2.0, cents / 1200.0);
    const double f2 = hz * std::pow(2.0, -cents / 1200.0);
    double p1 = rng.Next(), p2 = rng.Next();
    // Slow swell of the level, as a rotating phasor.
    const double lfoRate = 0.11 + 0.08 * rng.Next();
    const std::complex<double> lfoStep = std::polar(1.0, 2.0 * PI * lfoRate / SR);
    std::complex<double> lfo = std::polar(1.0, 2.0 * PI * rng.Next());
    const size_t attackEnd = std::min(out.size(), FramesOf(attack));
    const size_t releaseFrames = std::min(out.size(), FramesOf(release));
    const size_t releaseStart = out.size() - releaseFrames;
    auto smooth = [](double x) { return x * x * (3.0 - 2.0 * x); };
    double low = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        double env = 1.0;
        if (n < attackEnd) env = smooth(static_cast<double>(n) / static_cast<double>(attackEnd));
        if (n >= releaseStart)
            env *= smooth(static_cast<double>(out.size() - n) / static_cast<double>(releaseFrames));
        const double swell = 0.85 + 0.15 * lfo.imag();
        lfo *= lfoStep;
        const double raw = table.At(p1) + table.At(p2);
        // Gentle low-pass keeps the pad behind the plucks.
        low += 0.25 * (raw - low);
        out[n] = static_cast<float>(0.5 * low * env * swell);
        p1 += f1 / SR;
        p2 += f2 / SR;
        if (p1 >= 1.0) p1 -= 1.0;
        if (p2 >= 1.0) p2 -= 1.0;
    }
    return out;
}

}  // namespace soundgen
