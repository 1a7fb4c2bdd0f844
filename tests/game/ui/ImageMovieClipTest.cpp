#include "game/ui/ImageMovieClip.h"
#include "tests/game/ui/UIShellFixture.h"

namespace {

// Frames are stepped by hand on the shared clock; the engine only provides the scene.
class MovieClip : public UIShellTest {
protected:
    ImageMovieClip* Make(int totalFrame, float interval, bool loop) {
        clip = engine::GameObject::Create("clip")->AddComponent<ImageMovieClip>();
        clip->image = clip->gameObject()->AddComponent<engine::Image>();
        clip->sheetPath = "UI/loading/spinner_{0}";
        clip->totalFrame = totalFrame;
        clip->playInterval = interval;
        clip->isLoop = loop;
        clip->autoPlay = false;
        clip->OnLastFrame = [this] { ++lastFrames; };
        At(1.0f);
        clip->Play();
        clip->Update();  // the first update takes the path: back to frame 0 at this time
        return clip;
    }
    int At(float t) {
        TimeUtil::shareRealTimeSincePlay = t;
        if (clip && t != 1.0f) clip->Update();
        return clip ? clip->currentFrame() : -1;
    }

    ImageMovieClip* clip = nullptr;
    int lastFrames = 0;
};

TEST_F(MovieClip, ALoopShowsItsLastFrameBeforeWrappingAndItsFirstAfter) {
    Make(10, 0.1f, true);
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_EQ(At(1.05f), 0);
    EXPECT_EQ(At(1.85f), 8);
    // 0.35 s later three frames are due, but the last one comes first...
    EXPECT_EQ(At(2.15f), 9);
    EXPECT_EQ(lastFrames, 1);
    // ...then the first, with the remainder carried over.
    EXPECT_EQ(At(2.22f), 0);
    EXPECT_EQ(At(2.33f), 1);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(MovieClip, SkipFlagsLetASlowFrameJumpOverTheEnds) {
    Make(10, 0.1f, true);
    clip->canSkipLastFrame = true;
    clip->canSkipFirstFrame = true;
    At(1.85f);
    EXPECT_EQ(At(2.15f), 1);
    EXPECT_EQ(lastFrames, 0);
}

TEST_F(MovieClip, AClipThatDoesNotLoopStopsOnItsLastFrameOnce) {
    Make(8, 0.1f, false);
    EXPECT_EQ(At(1.45f), 4);
    EXPECT_EQ(At(3.0f), 7);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(At(4.0f), 7);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(clip->image->sprite, engine::Resources::Load<engine::Sprite>("UI/loading/spinner_7"));
}

TEST_F(MovieClip, ANonPositiveIntervalStepsOneFramePerUpdateWithTime) {
    Make(8, -1.0f, true);
    EXPECT_EQ(At(1.0f), 0);
    EXPECT_EQ(At(1.5f), 1);
    EXPECT_EQ(At(3.5f), 2);
    // No time passed: no step.
    clip->Update();
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(MovieClip, StopPauseResumeAndANewPath) {
    Make(8, 0.1f, true);
    At(1.35f);
    clip->Pause();
    EXPECT_EQ(At(2.0f), 3);
    clip->Resume();
    // The pause does not count: one frame later, not seven.
    EXPECT_EQ(At(2.15f), 4);
    clip->Stop();
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 0);
    clip->Play();
    At(2.35f);
    // A new sheet starts over from its frame 0.
    clip->sheetPath = "UI/loading/spinner_{0}?";
    EXPECT_EQ(At(2.5f), 0);
    EXPECT_TRUE(clip->isPlaying());
}

}  // namespace
