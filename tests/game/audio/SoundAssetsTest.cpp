/*
 * Loads the game's sound effects and music tracks by name and checks their decoded samples. One
 * measuring pass gives peak, loudness and largest step between frames. Effects must be loud
 * enough, short and zero at both ends, while music must keep its peak lower and wrap from end to
 * start without a jump.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "game/audio/SfxUtils.h"

namespace {

using engine::AudioClip;

struct Level {
    double peak = 0.0, rms = 0.0, maxStep = 0.0;
};

Level Measure(const AudioClip::Samples& s) {
    Level l;
    double sum = 0.0;
    for (std::size_t i = 0; i < s.data.size(); ++i) {
        // Scales 16-bit samples to the range from -1 to just under 1, so that full scale is 0 dB.
        const double x = s.data[i] / 32768.0;
        l.peak = std::max(l.peak, std::fabs(x));
        sum += x * x;
        // Two samples back is the same channel's previous frame in interleaved stereo. Only the
        // track test, which insists on two channels, uses this value.
        if (i >= 2) l.maxStep = std::max(l.maxStep, std::fabs(x - s.data[i - 2] / 32768.0));
    }
    l.rms = std::sqrt(sum / static_cast<double>(s.data.size()));
    return l;
}

// Half of full scale gives about -6 dB. Pure silence gives minus infinity, which fails the lower
// loudness bounds.
double Db(double x) {
    return 20.0 * std::log10(x);
}

// Every sound the game plays is built, clean and not clipping.
TEST(SoundAssets, EverySoundEffectIsAudibleUnclippedAndStartsAndEndsAtRest) {
    AudioClip::RegisterLoader();
    for (const char* name :
         {"sfx_openui", "sfx_click", "sfx_line", "sfx_anchor", "sfx_springs", "sfx_success", "sfx_finish"}) {
        auto clip = engine::Resources::Load<AudioClip>(std::string("sfx/") + name);
        ASSERT_TRUE(clip && clip->LoadAudioData()) << name;
        const AudioClip::Samples& s = *clip->samples();
        const Level l = Measure(s);
        EXPECT_LT(Db(l.peak), -1.0) << name;
        EXPECT_GT(Db(l.rms), -35.0) << name;
        EXPECT_LT(clip->length(), 3.0f) << name;
        for (int c = 0; c < s.channels; ++c) {
            EXPECT_EQ(s.data[static_cast<std::size_t>(c)], 0) << name;
            // The last frame holds one sample per channel: in stereo, channel 0 is at size - 2 and
            // channel 1 at size - 1.
            EXPECT_EQ(s.data[s.data.size() - static_cast<std::size_t>(s.channels - c)], 0) << name;
        }
    }
}

TEST(SoundAssets, EveryTrackIsACalmSeamlessLoop) {
    AudioClip::RegisterLoader();
    for (const char* name : {"MainMenu", "Level1", "Level2", "Level3", "Level4"}) {
        auto clip = engine::Resources::Load<AudioClip>(SfxUtils::GetBgmPath(name));
        ASSERT_TRUE(clip && clip->LoadAudioData()) << name;
        const AudioClip::Samples& s = *clip->samples();
        ASSERT_EQ(s.channels, 2);
        const Level l = Measure(s);
        EXPECT_GE(clip->length(), 20.0f) << name;
        EXPECT_LE(clip->length(), 40.0f) << name;
        EXPECT_LT(Db(l.peak), -3.0) << name;  // music leaves room for the effects over it
        EXPECT_GT(Db(l.rms), -30.0) << name;
        // The jump from the last frame back to the first is no bigger than any inside the track.
        for (int c = 0; c < 2; ++c) {
            const double seam =
                std::fabs(s.data[static_cast<std::size_t>(c)] - s.data[s.data.size() - 2 + c]) / 32768.0;
            EXPECT_LE(seam, l.maxStep) << name;
        }
    }
}

}  // namespace
