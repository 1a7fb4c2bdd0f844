#include <vector>

#include "game/audio/SimpleAudioManager.h"
#include "tests/game/audio/AudioScene.h"

namespace {

using engine::AudioClip;
using TolkLib::SimpleAudioManager;

std::shared_ptr<AudioClip> Sound(double seconds) {
    return AudioClip::FromSamples("s", std::vector<std::int16_t>(static_cast<size_t>(seconds * 44100), 100),
                                  1, 44100);
}

class SimpleAudioManagerTest : public AudioScene {
protected:
    SimpleAudioManager* sfx = SimpleAudioManager::Instance();

    int PlayingCount() const {
        int n = 0;
        for (const auto& item : sfx->audioSouces()) n += item.source->isPlaying();
        return n;
    }
};

TEST_F(SimpleAudioManagerTest, TheSixteenthOverlappingSoundCutsTheLastPooledSource) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < 15; ++i) {
        clips.push_back(Sound(5.0));
        sfx->PlayAudio(clips.back());
    }
    ASSERT_EQ(sfx->audioSouces().size(), 15u);
    EXPECT_EQ(PlayingCount(), 15);
    EXPECT_EQ(sfx->audioSouces()[0].hub->name, "audio");
    EXPECT_EQ(sfx->audioSouces()[0].hub->transform()->parent(), sfx->transform());

    auto sixteenth = Sound(1.0);
    sfx->PlayAudio(sixteenth);
    ASSERT_EQ(sfx->audioSouces().size(), 15u);
    EXPECT_EQ(PlayingCount(), 15);
    EXPECT_EQ(sfx->audioSouces()[14].source->clip(), sixteenth);
    EXPECT_FALSE(clips[14]->isLoaded());  // the cut sound's data went with it
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(sfx->audioSouces()[static_cast<size_t>(i)].source->clip(), clips[static_cast<size_t>(i)]);
}

TEST_F(SimpleAudioManagerTest, OverlappingSoundsShareTheLevelAndFinishedOnesAreStoppedNextFrame) {
    sfx->SetTotalVolumn(0.8f);
    auto shared = Sound(0.5);
    auto longer = Sound(2.0);
    sfx->PlayAudio(shared);
    sfx->PlayAudio(longer);
    engine.RunFrames(10);
    sfx->PlayAudio(shared);
    sfx->PlayAudio(Sound(0.5));
    // Three were playing when the fourth started: all four at 0.55 of the player's volume.
    for (const auto& item : sfx->audioSouces()) EXPECT_FLOAT_EQ(item.source->volume(), 0.55f * 0.8f);

    // The first copy of `shared` ends: stopped, but its data stays while the second holds it.
    engine.RunFrames(21);
    EXPECT_EQ(PlayingCount(), 3);
    EXPECT_EQ(sfx->audioSouces()[0].source->clip(), nullptr);
    EXPECT_TRUE(shared->isLoaded());
    // The others end: every finished source is stopped and the survivor gets the level of one.
    engine.RunFrames(11);
    EXPECT_EQ(PlayingCount(), 1);
    EXPECT_FALSE(shared->isLoaded());
    for (const auto& item : sfx->audioSouces()) EXPECT_FLOAT_EQ(item.source->volume(), 0.85f * 0.8f);

    // With the pool not yet full a new sound gets a new source, not an idle one.
    sfx->PlayAudio(Sound(0.1));
    EXPECT_EQ(sfx->audioSouces().size(), 5u);
    sfx->maxAdditionCount = 5;
    sfx->PlayAudio(Sound(0.1));
    EXPECT_EQ(sfx->audioSouces().size(), 5u);
    EXPECT_TRUE(sfx->audioSouces()[0].source->isPlaying());

    sfx->ClearAll();
    EXPECT_TRUE(sfx->audioSouces().empty());
    engine.RunFrame();
    EXPECT_EQ(sfx->transform()->childCount(), 0);
}

}  // namespace
