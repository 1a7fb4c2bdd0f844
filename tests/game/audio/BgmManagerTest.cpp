/*
 * Checks how the music manager changes tracks and works out its volume. A track loads over some
 * frames before it sounds, so tests wait with Start or RunUntil before reading the current source.
 * On a change the old source fades as lastSource, then waits as tmpSource to be used again. The
 * heard volume is the total volume times the ducking factor, except while paused or on a newly
 * started track.
 */
#include <string>

#include "engine/core/Transform.h"
#include "game/audio/BgmManager.h"
#include "game/audio/SfxUtils.h"
#include "tests/game/audio/AudioScene.h"

namespace {

using engine::AudioSource;

class BgmManagerTest : public AudioScene {
protected:
    BgmManager* bgm = BgmManager::Instance();

    std::string Playing() const {
        AudioSource* s = bgm->curSource();
        // Empty while a track is still loading, after it stops, and once a source has lost its
        // clip.
        return s && s->isPlaying() && s->clip() ? s->clip()->name : "";
    }
    // Plays a track and runs until it sounds.
    void Start(const std::string& name) {
        bgm->Play(SfxUtils::GetBgmPath(name));
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_GE(RunUntil([&] { return Playing() == name; }), 0) << name;
    }
    // Counts the children named bgm, which shows how many sources the manager has made and whether
    // it reuses them.
    int Hubs() const {
        int n = 0;
        for (int i = 0; i < bgm->transform()->childCount(); ++i)
            n += bgm->transform()->GetChild(i)->gameObject()->name == "bgm";
        return n;
    }
};

TEST_F(BgmManagerTest, TheTrackAlreadyPlayingIsNeitherRestartedNorFaded) {
    Start("Level1");
    AudioSource* source = bgm->curSource();
    engine.RunFrames(30);
    const float before = source->time();
    bgm->Play("bgm/Level1");
    engine.RunFrames(10);
    EXPECT_EQ(bgm->curSource(), source);
    // Thirty frames put the position at about 0.5 s; a restart followed by ten frames would leave
    // it near 0.17 s.
    EXPECT_GT(source->time(), before);
    EXPECT_EQ(bgm->lastSource(), nullptr);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
}

TEST_F(BgmManagerTest, ASecondTrackAskedForBeforeTheFirstLoadsIsTheOnlyOneThatStarts) {
    bgm->Play("bgm/Level1");
    bgm->Play("bgm/Level2");
    EXPECT_EQ(bgm->currentBgmName(), "bgm/Level2");
    ASSERT_GE(RunUntil([&] { return Playing() == "Level2"; }), 0);
    engine.RunFrames(10);
    EXPECT_EQ(Playing(), "Level2");
    EXPECT_EQ(bgm->lastSource(), nullptr);
    // A single hub shows that the replaced track never received a source of its own.
    EXPECT_EQ(Hubs(), 1);
}

TEST_F(BgmManagerTest, TheOldTrackFadesAHundredthPerFrameThenBecomesTheSpareAndIsReused) {
    Start("Level1");
    AudioSource* first = bgm->curSource();
    // Holding the clip here keeps it alive after the source drops it, so its unloading can still
    // be checked.
    std::shared_ptr<engine::AudioClip> firstClip = first->clip();
    bgm->Play("bgm/Level2");
    ASSERT_GE(RunUntil([&] { return bgm->lastSource() != nullptr; }), 0);
    EXPECT_EQ(Playing(), "Level2");
    EXPECT_FLOAT_EQ(bgm->curSource()->volume(), 1.0f);  // the new track is at full volume at once
    EXPECT_EQ(bgm->lastSource(), first);
    engine.RunFrame();
    EXPECT_NEAR(first->volume(), 0.99f, 1e-5);
    // 91 steps of 0.01 bring it below 0.1, the next frame stops it: about 1.5 s.
    EXPECT_EQ(RunUntil([&] { return bgm->lastSource() == nullptr; }), 91);
    EXPECT_EQ(bgm->tmpSource(), first);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(first->clip(), nullptr);
    EXPECT_FALSE(firstClip->isLoaded());

    Start("Level3");
    EXPECT_EQ(bgm->curSource(), first);
    // Three tracks have played on two sources, because the third took the spare one.
    EXPECT_EQ(Hubs(), 2);
}

TEST_F(BgmManagerTest, ANewTrackDuringDuckingStartsUnduckedUntilAFactorChanges) {
    Start("Level1");
    SfxUtils::Play("sfx_finish", true);
    EXPECT_FLOAT_EQ(bgm->additionVolumn(), 0.3f);
    EXPECT_FLOAT_EQ(bgm->curSource()->volume(), 0.3f);
    Start("Level2");
    EXPECT_FLOAT_EQ(bgm->curSource()->volume(), 1.0f);
    // Changing one factor applies the product of both: 0.5 times 0.3 gives 0.15. The ducking was
    // still in force, though the new track had started at 1.0.
    bgm->SetTotalVolumn(0.5f);
    EXPECT_FLOAT_EQ(bgm->curSource()->volume(), 0.5f * 0.3f);
    // The ducking ends with the sound's length.
    ASSERT_GE(RunUntil([&] { return bgm->additionVolumn() == 1.0f; }, 200), 0);
    EXPECT_FLOAT_EQ(bgm->curSource()->volume(), 0.5f);
}

TEST_F(BgmManagerTest, PausedMusicStaysSilentThroughAVolumeChangeAndResumesAtTheNewVolume) {
    Start("Level1");
    bgm->Pause();
    EXPECT_FLOAT_EQ(bgm->curSource()->volume(), 0.0f);
    bgm->SetTotalVolumn(0.4f);
    bgm->SetAdditionVolumn(0.3f);
    // The factors change while paused and end at 0.4 and 1.0. They are remembered but not heard
    // until Resume, which then gives 0.4.
    bgm->SetAdditionVolumn(1.0f);
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(bgm->curSource()->volume(), 0.0f);
    // Pausing silences the source but lets it go on playing.
    EXPECT_TRUE(bgm->curSource()->isPlaying());
    bgm->Resume();
    EXPECT_FLOAT_EQ(bgm->curSource()->volume(), 0.4f);

    // Play resumes paused music: the next track is heard at the player's volume.
    bgm->Pause();
    bgm->Play("bgm/Level2");
    ASSERT_GE(RunUntil([&] { return Playing() == "Level2"; }), 0);
    EXPECT_FLOAT_EQ(bgm->curSource()->volume(), 0.4f);
}

}  // namespace
