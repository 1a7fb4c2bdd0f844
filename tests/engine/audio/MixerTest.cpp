/*
 * Tests the mixer on its own, with local instances instead of the shared one and small buffers
 * whose output can be worked out by hand. Voices are added, given samples and settings, and then
 * moved on either by Mix, which also writes interleaved stereo, or by Advance, which moves the
 * positions without output. Both must agree on when a voice ends. Output samples are compared
 * exactly, so a change in rounding, clamping or resampling shows here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

using engine::AudioClip;
using engine::Mixer;

// Makes equal mono samples, so the expected sum does not depend on the position within the clip.
std::shared_ptr<const AudioClip::Samples> Constant(std::int16_t value, std::size_t frames, int rate = 44100) {
    auto s = std::make_shared<AudioClip::Samples>();
    s->channels = 1;
    s->frequency = rate;
    s->data.assign(frames, value);
    return s;
}

std::shared_ptr<Mixer::Voice> Start(Mixer& mixer, std::shared_ptr<const AudioClip::Samples> samples,
                                    float volume = 1.0f, float pitch = 1.0f, bool loop = false) {
    // The mixer hands out the voice and the fields are filled in here; playing is set last, once
    // samples, volume, pitch and loop are in place.
    auto v = mixer.AddVoice();
    v->samples = std::move(samples);
    v->volume = volume;
    v->pitch = pitch;
    v->loop = loop;
    v->playing = true;
    return v;
}

TEST(Mixer, TwoVoicesSumExactlyAndClampAtFullScaleWithoutWrapping) {
    struct Case {
        std::int16_t a, b;
        float volA, volB;
        std::int16_t expected;
    };
    // Each volume applies before the sum: 20000 * 0.5 + 20000 * 0.25 = 15000. Sums beyond the
    // 16-bit range stop at 32767 or -32768.
    const Case cases[] = {
        {10000, 12000, 1.0f, 1.0f, 22000},    {-9000, 4000, 1.0f, 1.0f, -5000},
        {20000, 20000, 1.0f, 1.0f, 32767},     // would wrap to negative as a plain 16-bit sum
        {-20000, -20000, 1.0f, 1.0f, -32768},  // and to positive here
        {20000, 20000, 0.5f, 0.25f, 15000},   {30000, 30000, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        Start(mixer, Constant(c.a, 64), c.volA);
        Start(mixer, Constant(c.b, 64), c.volB);
        // Filled with 1 beforehand, so a sample that Mix leaves unwritten, or adds to instead of
        // replacing, fails the comparison.
        std::vector<std::int16_t> out(64 * Mixer::CHANNELS, 1);
        mixer.Mix(out.data(), 64);
        for (std::int16_t s : out) ASSERT_EQ(s, c.expected) << c.a << " + " << c.b;
    }
    // A stereo clip keeps its sides; a mono one sounds on both.
    Mixer mixer;
    auto stereo = std::make_shared<AudioClip::Samples>();
    stereo->channels = 2;
    // Two frames, left and right in turn. With the mono 7 added to both sides, they give 107 and
    // -193.
    stereo->data = {100, -200, 100, -200};
    Start(mixer, stereo);
    Start(mixer, Constant(7, 2));
    std::vector<std::int16_t> out(2 * Mixer::CHANNELS);
    mixer.Mix(out.data(), 2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{107, -193, 107, -193}));
}

TEST(Mixer, OneShotEndsOnItsLastFrameAndLoopCarriesOn) {
    Mixer mixer;
    auto once = Start(mixer, Constant(1000, 100));
    auto looped = Start(mixer, Constant(1, 30), 1.0f, 1.0f, true);
    std::vector<std::int16_t> out(150 * Mixer::CHANNELS);
    mixer.Mix(out.data(), 150);
    // The output holds two samples a frame, so frame 99 starts at index 99 * 2. There both voices
    // sound, 1000 + 1; one frame later the loop is alone.
    EXPECT_EQ(out[99 * 2], 1001);
    EXPECT_EQ(out[100 * 2], 1);  // the one-shot gave exactly its 100 frames
    EXPECT_FALSE(once->playing);
    EXPECT_TRUE(looped->playing);
    EXPECT_DOUBLE_EQ(looped->position, 0.0);  // 150 frames = five laps of 30
}

TEST(Mixer, PitchResamplesAndAdvanceMatchesMixing) {
    // A ramp 0, 100, 200, ... at half speed yields the midpoints in between.
    auto ramp = std::make_shared<AudioClip::Samples>();
    ramp->channels = 1;
    for (int i = 0; i < 100; ++i) ramp->data.push_back(static_cast<std::int16_t>(i * 100));
    Mixer slow;
    Start(slow, ramp, 1.0f, 0.5f);
    std::vector<std::int16_t> out(8 * Mixer::CHANNELS);
    slow.Mix(out.data(), 8);
    // The even indices are the left channel. At half speed the positions are 0, 0.5, 1 and 1.5,
    // and halfway between 0 and 100 lies 50.
    EXPECT_EQ((std::vector<std::int16_t>{out[0], out[2], out[4], out[6]}),
              (std::vector<std::int16_t>{0, 50, 100, 150}));

    // Double pitch, or a clip at twice the output rate, ends in half the frames, mixed or advanced.
    for (bool mix : {true, false}) {
        Mixer mixer;
        auto fast = Start(mixer, Constant(1, 1000), 1.0f, 2.0f);
        // 88200 is twice the output rate of 44100, so at normal pitch this voice also uses up two
        // of its frames for each one put out.
        auto hiRate = Start(mixer, Constant(1, 1000, 88200));
        // 1000 clip frames at double speed last 500 output frames; 499 must leave both voices
        // playing, and one more must end them.
        std::vector<std::int16_t> buf(499 * Mixer::CHANNELS);
        if (mix)
            mixer.Mix(buf.data(), 499);
        else
            mixer.Advance(499);
        EXPECT_TRUE(fast->playing && hiRate->playing);
        if (mix)
            mixer.Mix(buf.data(), 1);
        else
            mixer.Advance(1);
        EXPECT_FALSE(fast->playing || hiRate->playing);
    }
}

TEST(Mixer, PausedOrRemovedVoicesAreSilentAndKeepTheirPlace) {
    Mixer mixer;
    auto v = Start(mixer, Constant(500, 100));
    v->paused = true;
    // The 7 shows that a mixer with nothing to play still clears the buffer to silence.
    std::vector<std::int16_t> out(10 * Mixer::CHANNELS, 7);
    mixer.Mix(out.data(), 10);
    EXPECT_EQ(out[0], 0);
    EXPECT_DOUBLE_EQ(v->position, 0.0);
    mixer.RemoveVoice(v);
    // Unpaused after its removal, so the silence that follows comes from the voice being gone and
    // not from the pause.
    v->paused = false;
    mixer.Mix(out.data(), 10);
    EXPECT_EQ(out[0], 0);
}

}  // namespace
