/*
 * Runs the audio gallery scene and checks from its log that each effect was played once, and that
 * the music has moved on to the next track.
 */
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/audio/AudioGallery.h"
#include "game/audio/BgmManager.h"
#include "tests/game/audio/AudioScene.h"

namespace {

class AudioGalleryTest : public AudioScene {};

TEST_F(AudioGalleryTest, PlaysEveryEffectOverTheMusicThenMovesToTheNextTrack) {
    AudioGallery::Register();
    // Capturing starts before the scene loads, so lines from its first frame count too.
    engine::LogCapture log;
    engine::SceneManager::LoadScene(AudioGallery::SCENE_PATH);
    // Seven effects at 90 frames each plus 60 more make 690 frames, 11.5 s at 60 a second.
    engine.RunFrames(7 * 90 + 60);
    for (const char* name :
         {"sfx_openui", "sfx_click", "sfx_line", "sfx_anchor", "sfx_springs", "sfx_success", "sfx_finish"})
        EXPECT_EQ(log.Count(std::string("AudioGallery : ") + name), 1) << name;
    EXPECT_FALSE(log.Contains("not found"));
    EXPECT_EQ(BgmManager::Instance()->currentBgmName(), "bgm/Level1");
    ASSERT_TRUE(BgmManager::Instance()->curSource());
    EXPECT_TRUE(BgmManager::Instance()->curSource()->isPlaying());
}

}  // namespace
