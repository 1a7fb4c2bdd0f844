// Audio costs: mixing a device buffer of the pool's 15 effects and one resampled track, the
// headless advance, and bringing a released track back from its file (a main-thread stall).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/Mixer.h"

namespace {

using engine::AudioClip;
using engine::Mixer;

// Fills a clip with repeatable noise: x steps through a linear congruential sequence from a fixed
// start, wrapping as unsigned arithmetic does, so every run mixes the same data. The upper 16 bits
// are kept because the low bits of such a sequence repeat in short cycles.
std::shared_ptr<const AudioClip::Samples> Noise(int channels, std::size_t frames) {
    auto s = std::make_shared<AudioClip::Samples>();
    s->channels = channels;
    s->data.resize(frames * static_cast<std::size_t>(channels));
    std::uint32_t x = 1;
    for (auto& v : s->data) v = static_cast<std::int16_t>((x = x * 1664525u + 1013904223u) >> 16);
    return s;
}

// Every voice loops, so none runs out however many iterations the benchmark takes.
void Fill(Mixer& mixer) {
    for (int i = 0; i < 15; ++i) {
        auto v = mixer.AddVoice();
        v->samples = Noise(2, 44100);
        v->volume = 0.1f;
        v->loop = true;
        v->playing = true;
    }
    auto music = mixer.AddVoice();
    // 44100 * 30 is 1,323,000 frames, or 2,646,000 stereo values.
    music->samples = Noise(2, 44100 * 30);
    // A pitch other than 1 is what makes this the resampled voice; the effects keep their default.
    music->pitch = 1.1f;
    music->loop = true;
    music->playing = true;
}

void BM_MixDeviceBuffer(benchmark::State& state) {
    Mixer mixer;
    Fill(mixer);
    const int frames = static_cast<int>(state.range(0));
    // Holds one value per channel for each frame, and is allocated once so the loop times mixing
    // alone.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * Mixer::CHANNELS);
    for (auto _ : state) {
        mixer.Mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    // Items are audio frames, so the rate can be compared between buffer sizes.
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(1024);

// Headless: one 1/60 s frame of the virtual clock.
void BM_AdvanceHeadlessFrame(benchmark::State& state) {
    Mixer mixer;
    Fill(mixer);
    // At 44100 frames per second, 1/60 s is 44100 / 60 = 735 frames.
    for (auto _ : state) mixer.Advance(735);
}
BENCHMARK(BM_AdvanceHeadlessFrame);

void BM_DecodeThirtySecondTrack(benchmark::State& state) {
    // The file is read whole before the loop, which keeps disk time out of the decoding figure.
    std::ifstream in(engine::Resources::root() + "/bgm/Level4.wav", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // A file that cannot be opened also ends up here, since the iterators then read nothing.
    if (bytes.empty()) {
        state.SkipWithError("bgm/Level4.wav not built");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(AudioClip::DecodeWav("bgm/Level4.wav", bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeThirtySecondTrack)->Unit(benchmark::kMillisecond);

}  // namespace
