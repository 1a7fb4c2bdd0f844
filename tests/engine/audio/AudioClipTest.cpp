/*
 * Tests WAV decoding on byte arrays built in memory, and clip loading through the asset store. A
 * clip has two stages: loading makes its format and length known, while the samples may stay out
 * of memory until LoadAudioData is called. Plain 16-bit files take that late path and 8-bit files
 * are decoded at load. The loader has to be registered before a clip is asked for by path.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/TempAssets.h"

namespace {

using engine::AudioClip;

// A minimal PCM WAV: header fields as given, then the payload.
std::vector<std::uint8_t> Wav(int channels, int rate, int bits, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> b;
    // WAV numbers are little-endian, lowest byte first: 44100 (0xAC44) is written as 44 AC 00 00.
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // Writes the four letters without the terminating zero, so the text must have at least four
    // characters.
    auto tag = [&b](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    // Bytes in one frame across all channels: 2 channels of 16 bits give 4.
    const int block = channels * bits / 8;
    tag("RIFF");
    // The size that follows RIFF leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus the payload.
    u32(static_cast<std::uint32_t>(36 + payload.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * block));
    u16(static_cast<std::uint16_t>(block));
    u16(static_cast<std::uint16_t>(bits));
    tag("data");
    u32(static_cast<std::uint32_t>(payload.size()));
    for (std::uint8_t x : payload) b.push_back(x);
    return b;
}

TEST(AudioClip, DecodesWavToSixteenBitAndRefusesDamagedFilesWithOneLine) {
    // 8-bit unsigned mono: 128 is silence, 255 nearly full scale.
    auto eight = AudioClip::DecodeWav("eight.wav", Wav(1, 22050, 8, {128, 255, 0, 128}));
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->channels, 1);
    EXPECT_EQ(eight->frequency, 22050);
    ASSERT_EQ(eight->frames(), 4u);
    EXPECT_EQ(eight->data[0], 0);
    // Centred on 128 and scaled by 256, 255 becomes 127 * 256 = 32512 and 0 becomes -32768, so
    // both bounds hold with a margin.
    EXPECT_GT(eight->data[1], 32000);
    EXPECT_LT(eight->data[2], -32000);

    // A stereo 16-bit file cut in the middle of a frame keeps its whole frames.
    auto cut = AudioClip::DecodeWav("cut.wav", Wav(2, 44100, 16, {1, 0, 2, 0, 3, 0}));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->frames(), 1u);
    EXPECT_EQ(cut->data, (std::vector<std::int16_t>{1, 2}));

    // In order: no bytes, a file ending inside its header, bytes without any WAV tag, then
    // well-formed headers with no channels, no rate and an odd sample size.
    const std::vector<std::vector<std::uint8_t>> damaged = {
        {},
        {'R', 'I', 'F', 'F', 1, 2, 3},
        std::vector<std::uint8_t>(200, 0x5A),
        Wav(0, 44100, 16, {0, 0}),
        Wav(1, 0, 16, {0, 0}),
        Wav(1, 44100, 13, {0, 0}),
    };
    for (const auto& bytes : damaged) {
        engine::LogCapture log;
        EXPECT_FALSE(AudioClip::DecodeWav("sfx/broken.wav", bytes));
        // An ASSERT, because the next line indexes the first log line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("sfx/broken.wav"), std::string::npos);
    }
}

TEST(AudioClip, LoadingReadsOnlyTheHeadOfAPlainFileAndAllOfAnyOther) {
    TempAssets folder;
    AudioClip::RegisterLoader();
    // Plain 16-bit stereo, far longer than the head a load reads.
    std::vector<std::uint8_t> samples(AudioClip::HEADER_BYTES * 3);
    // The bytes step by 7 and wrap at 256, so neighbouring samples differ and reading from a wrong
    // offset shows.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::uint8_t(i * 7);
    const std::vector<std::uint8_t> plain = Wav(2, 44100, 16, samples);
    folder.Write("long.wav", std::string(plain.begin(), plain.end()));
    // 8-bit: the platform's decoder needs every byte; its samples lie past the head too.
    const std::vector<std::uint8_t> eight = Wav(1, 8000, 8, std::vector<std::uint8_t>(AudioClip::HEADER_BYTES * 2, 200));
    folder.Write("eight.wav", std::string(eight.begin(), eight.end()));

    auto clip = engine::Resources::Load<AudioClip>("long");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->isLoaded());
    EXPECT_EQ(clip->frameCount(), samples.size() / 4) << "the length from the header, not from the head read";
    ASSERT_TRUE(clip->LoadAudioData());
    ASSERT_EQ(clip->samples()->data.size(), samples.size() / 2);
    // The last sample lies far past the head, so it can match only if LoadAudioData read the rest
    // of the file.
    const std::size_t last = samples.size() / 2 - 1;
    // Both sides are cast to unsigned 16 bits, as a negative sample would otherwise not equal the
    // value put together from its two bytes.
    EXPECT_EQ(std::uint16_t(clip->samples()->data[last]),
              std::uint16_t(samples[2 * last] | (samples[2 * last + 1] << 8)));

    auto decoded = engine::Resources::Load<AudioClip>("eight");
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->isLoaded());
    // In 8-bit mono a frame is one byte, so the frame count equals the payload size.
    EXPECT_EQ(decoded->frameCount(), AudioClip::HEADER_BYTES * 2);
}

TEST(AudioClip, GeneratedSoundLoadsByPathUndecodedAndItsDataCanBeLoadedReleasedAndReloaded) {
    AudioClip::RegisterLoader();
    auto clip = engine::Resources::Load<AudioClip>("sfx/sfx_click");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->isLoaded()) << "a plain 16-bit file is read when first played";
    EXPECT_EQ(clip->name, "sfx_click");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    const std::size_t frames = clip->frameCount();
    EXPECT_NEAR(clip->length(), 0.12, 0.001);

    ASSERT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->samples()->frames(), frames);
    EXPECT_EQ(clip->samples()->channels, 2);
    // Unloading drops the samples, but the frame count stays known, and a second load must bring
    // back the same number of frames.
    clip->UnloadAudioData();
    EXPECT_FALSE(clip->isLoaded());
    EXPECT_FALSE(clip->samples());
    EXPECT_EQ(clip->frameCount(), frames);
    ASSERT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->samples()->frames(), frames);
}

}  // namespace
