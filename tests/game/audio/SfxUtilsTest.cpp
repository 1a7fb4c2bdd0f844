/*
 * Checks where the volumes of effects and music come from and how long ducking lasts. The first
 * sound or track applies a stored setting once, unless the volume was changed explicitly or the
 * player record rules. Reset makes that first-use rule pending again, which lets one test try
 * several starting states. Ducking lowers the music through a factor that is lifted on a timer.
 */
#include "engine/platform/PlayerPrefs.h"
#include "game/audio/BgmManager.h"
#include "game/audio/SfxUtils.h"
#include "game/audio/SimpleAudioManager.h"
#include "game/save/PlayerData.h"
#include "tests/game/audio/AudioScene.h"

namespace {

using TolkLib::SimpleAudioManager;

class SfxUtilsTest : public AudioScene {};

TEST_F(SfxUtilsTest, TheFirstSoundBeforeTheSaveIsReadTakesTheStoredVolumeOnce) {
    engine::PlayerPrefs::SetFloat("sfxVolumn", 0.0f);
    SfxUtils::PlayButtonClick();
    SimpleAudioManager* sfx = SimpleAudioManager::Instance();
    ASSERT_EQ(sfx->audioSouces().size(), 1u);
    EXPECT_TRUE(sfx->audioSouces()[0].source->isPlaying());
    EXPECT_FLOAT_EQ(sfx->audioSouces()[0].source->volume(), 0.0f);  // silent from the very first sound

    // The rule has run: a later stored value is not read again.
    sfx->SetTotalVolumn(1.0f);
    engine::PlayerPrefs::SetFloat("sfxVolumn", 0.5f);
    // Had the rule run again, this sound would have brought the total to the stored 0.5.
    SfxUtils::PlayUIOpen();
    EXPECT_FLOAT_EQ(sfx->totalVolumn(), 1.0f);
}

TEST_F(SfxUtilsTest, TheFirstSoundKeepsFullVolumeWithoutAStoredValueOrAfterAnExplicitChange) {
    SfxUtils::PlayButtonClick();
    EXPECT_FLOAT_EQ(SimpleAudioManager::Instance()->totalVolumn(), 1.0f);

    SfxUtils::Reset();
    engine::PlayerPrefs::SetFloat("sfxVolumn", 0.0f);
    // The stored value is 0, so keeping 0.7 shows that an explicit change wins over it.
    SimpleAudioManager::Instance()->SetTotalVolumn(0.7f);
    SfxUtils::PlayButtonClick();
    EXPECT_FLOAT_EQ(SimpleAudioManager::Instance()->totalVolumn(), 0.7f);

    // Once the save is read the player record's volume rules, not the stored setting.
    SfxUtils::Reset();
    // The total is back at full while the stored setting is still 0; a result of 1.0 below
    // therefore means that the stored one was not applied.
    SimpleAudioManager::Instance()->SetTotalVolumn(1.0f);
    PlayerData::Instance()->SetSfxVolumn(1.0f);
    SfxUtils::PlayButtonClick();
    EXPECT_FLOAT_EQ(SimpleAudioManager::Instance()->totalVolumn(), 1.0f);
}

TEST_F(SfxUtilsTest, TheFirstTrackTakesTheStoredMusicVolume) {
    engine::PlayerPrefs::SetFloat("bgmVolumn", 0.25f);
    BgmManager* bgm = BgmManager::Instance();
    bgm->Play(SfxUtils::GetBgmPath("MainMenu"));
    // The track loads over some frames, so the source and its volume can be read only once it
    // plays.
    ASSERT_GE(RunUntil([&] { return bgm->curSource() && bgm->curSource()->isPlaying(); }), 0);
    EXPECT_EQ(bgm->curSource()->clip()->name, "MainMenu");
    EXPECT_FLOAT_EQ(bgm->curSource()->volume(), 0.25f);
}

TEST_F(SfxUtilsTest, ThePlayersFollowThePlayerRecordsVolumesOnceTold) {
    PlayerData::Instance()->SetSfxVolumn(0.25f);
    EXPECT_FLOAT_EQ(SimpleAudioManager::Instance()->totalVolumn(), 1.0f);  // nobody listens yet

    SfxUtils::FollowPlayerVolume();
    PlayerData::Instance()->SetSfxVolumn(0.25f);
    PlayerData::Instance()->SetBgmVolumn(0.5f);
    EXPECT_FLOAT_EQ(SimpleAudioManager::Instance()->totalVolumn(), 0.25f);
    EXPECT_FLOAT_EQ(BgmManager::Instance()->totalVolumn(), 0.5f);
    // These callbacks are static and would outlive the test, passing volume changes from later
    // tests on to the players.
    PlayerData::sfxVolumeChanged = nullptr;
    PlayerData::bgmVolumeChanged = nullptr;
}

TEST_F(SfxUtilsTest, DuckingLastsUntilTheLatestDuckingSoundHasHadItsLength) {
    BgmManager* bgm = BgmManager::Instance();
    SfxUtils::Play("sfx_success", true);  // 1.6 s
    EXPECT_FLOAT_EQ(bgm->additionVolumn(), 0.3f);
    engine.RunFrames(30);
    SfxUtils::Play("sfx_finish", true);  // 2.6 s from here
    // This reaches frame 130. The first sound ended at frame 96 (1.6 times 60), yet the music
    // stays ducked, because the second runs from frame 30 to 186.
    engine.RunFrames(100);
    EXPECT_FLOAT_EQ(bgm->additionVolumn(), 0.3f);
    const int more = RunUntil([&] { return bgm->additionVolumn() == 1.0f; }).frames;
    EXPECT_NEAR(30 + 100 + more, 30 + 2.6 * 60, 2);

    // A missing sound is skipped: nothing plays, the music is left alone.
    SfxUtils::Play("sfx_missing", true);
    EXPECT_FLOAT_EQ(bgm->additionVolumn(), 1.0f);
    // Two entries, one for each sound that played; the missing one added none.
    EXPECT_EQ(SimpleAudioManager::Instance()->audioSouces().size(), 2u);
}

}  // namespace
