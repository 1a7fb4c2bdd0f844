/*
 * Tests sound sources on a clock that advances with the engine's frames, so play times can be
 * counted exactly and no audio device is needed. A source is given a clip, started, and run frame
 * by frame until it stops; at 1/60 s a frame, half a second is 30 frames. The last test turns
 * headless mode off for a moment to see a device fail to open. The mixer's audible flag, the
 * headless flag and the driver variable are process-wide, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// Makes a mono clip of constant samples: 0.5 s at 44100 gives 22050 of them. The product is cut to
// a whole number.
std::shared_ptr<AudioClip> Tone(double seconds, int rate = 44100) {
    return AudioClip::FromSamples(
        "tone", std::vector<std::int16_t>(static_cast<size_t>(seconds * rate), 1000), 1, rate);
}

// A headless engine with the audio system on its virtual clock (1/60 s a frame).
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        engine.AddSystem(std::make_unique<engine::AudioSystem>(), engine::EngineSystem::ORDER_AUDIO);
    }

    AudioSource* NewSource(std::shared_ptr<AudioClip> clip) {
        AudioSource* s = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }

    // Frames run until the source stops (at most `limit`).
    int FramesUntilSilent(AudioSource* s, int limit = 1000) {
        int frames = 0;
        // The limit keeps a source that does not stop from hanging the test; the count returned
        // then equals the limit and fails the comparison.
        while (s->isPlaying() && frames < limit) {
            engine.RunFrame();
            ++frames;
        }
        return frames;
    }

    engine::HeadlessEngine engine;
};

TEST_F(AudioSourceTest, OneShotPlaysExactlyItsLengthOnTheVirtualClock) {
    struct Case {
        double seconds;
        int rate;
        float pitch;
        int frames;
    };
    // The expected frames are seconds / pitch * 60: 0.1 s at pitch 0.5 lasts 0.2 s, which is 12
    // frames.
    const Case cases[] = {
        {0.5, 44100, 1.0f, 30},
        {0.5, 44100, 2.0f, 15},
        {0.5, 22050, 1.0f, 30},  // the clip's own rate, whatever the output rate
        {0.1, 44100, 0.5f, 12},
    };
    for (const Case& c : cases) {
        AudioSource* s = NewSource(Tone(c.seconds, c.rate));
        s->SetPitch(c.pitch);
        s->Play();
        EXPECT_EQ(FramesUntilSilent(s), c.frames) << c.seconds << " s at pitch " << c.pitch;
        // A sound that ran out is back at its start, not left at its end.
        EXPECT_FLOAT_EQ(s->time(), 0.0f);
    }

    AudioSource* looped = NewSource(Tone(0.5));
    looped->SetLoop(true);
    looped->Play();
    engine.RunFrames(100);
    EXPECT_TRUE(looped->isPlaying());
    // 100 frames are 1.667 s; three laps of 0.5 s are taken off, leaving 0.167 s in the fourth.
    EXPECT_NEAR(looped->time(), 100.0 / 60.0 - 1.5, 1e-4);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceStopRewindsAndPlayRestarts) {
    AudioSource* s = NewSource(Tone(0.5));
    s->Play();
    engine.RunFrames(12);
    s->Pause();
    const float at = s->time();
    engine.RunFrames(50);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), at);
    s->UnPause();
    // 12 of the 30 frames were played before the pause, so 18 remain; the 50 frames spent paused
    // do not count.
    EXPECT_EQ(FramesUntilSilent(s), 18);

    s->Play();
    engine.RunFrames(5);
    s->Play();  // from the start again
    // A full 30 frames, not the 25 that would be left if the second Play had carried on.
    EXPECT_EQ(FramesUntilSilent(s), 30);

    s->Play();
    engine.RunFrames(5);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->Play();
    s->SetClip(Tone(1.0));  // a new clip stops the old one
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ReleasedClipDataComesBackOnlyWhereItIsHeardAndDisabledSourcesStaySilent) {
    std::shared_ptr<AudioClip> clip = Tone(0.5);
    AudioSource* s = NewSource(clip);
    // Releases the samples while the source still holds the clip; the length stays known, and that
    // is what the silent playback runs on.
    clip->UnloadAudioData();
    EXPECT_FALSE(clip->isLoaded());
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // Nothing audible: the sound is timed by its length, its data stays released.
    s->Play();
    EXPECT_FALSE(clip->isLoaded());
    EXPECT_EQ(FramesUntilSilent(s), 30);
    // With a device pulling sound, playing brings the data back.
    engine::Mixer::Instance().SetAudible(true);
    s->Play();
    // Switched back right after Play and before the checks: the data is fetched during Play
    // itself, and the flag belongs to the shared mixer.
    engine::Mixer::Instance().SetAudible(false);
    EXPECT_TRUE(clip->isLoaded());
    EXPECT_TRUE(s->isPlaying());

    // Disabling stops it; a disabled or clipless source does not start.
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    engine::LogCapture log;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.Count("audio : cannot play a disabled source"), 1);
    // An empty source is no error for Play; it stays stopped.
    AudioSource* empty = NewSource(nullptr);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
}

TEST(AudioSystem, HeadlessOrAFailingDeviceMeansSilenceAndTheClockStillEndsSounds) {
    engine::HeadlessEngine engine;
    engine::LogCapture log;
    // In headless mode no device is tried, so its absence is not worth a log line, unlike the
    // failed driver below.
    EXPECT_FALSE(engine.AddSystem(std::make_unique<engine::AudioSystem>())->hasDevice());
    EXPECT_TRUE(log.lines().empty());

    // A window whose audio driver does not exist.
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Turned off just while the system is being added, which is when it looks for a device. The
    // flag and the variable are both restored before the checks.
    engine::Application::SetHeadless(false);
    auto* audio =
        engine.AddSystem(std::make_unique<engine::AudioSystem>(), engine::EngineSystem::ORDER_AUDIO);
    engine::Application::SetHeadless(true);
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(audio->hasDevice());
    EXPECT_EQ(log.Count("audio : no device, playing silently"), 1);

    AudioSource* s = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
    s->SetClip(Tone(0.25));
    s->Play();
    // 0.25 s is 15 frames: without a device the sound must still end on time.
    engine.RunFrames(15);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
