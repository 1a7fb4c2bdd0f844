/*
 * Checks timers that live in the shared frame list and compare the scene clock with the time of
 * their start or last firing. Most tests set that clock by hand and then run one update, so a
 * chosen jump stands for a slow frame; the last one runs the real engine across a scene change.
 * Intervals are given in milliseconds and the clock in seconds. The frame list keeps a running
 * timer alive, so a caller may drop its own pointer after starting it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/framework/EnterFrame.h"
#include "game/framework/EnterFrameBehaviour.h"
#include "game/framework/TimeCounter.h"

namespace {

// Drives the scene clock by hand: each At() is one frame at that scene time.
class TimeCounterTest : public ::testing::Test {
protected:
    void SetUp() override { At(0.0f); }
    // The frame list is shared and running timers call back into this fixture, so they must leave
    // the list before it is destroyed.
    void TearDown() override { EnterFrame::instance().removeAll(); }

    void At(float sceneSeconds) {
        engine::Time::timeSinceLevelLoad = sceneSeconds;
        EnterFrame::instance().Update();
    }
    std::shared_ptr<TimeCounter> Counting(float intervalMs, bool autoDispose = true) {
        return TimeCounter::Create(
            intervalMs, autoDispose, [this] { ++fired; }, "test");
    }

    int fired = 0;
};

TEST_F(TimeCounterTest, StartFiresOnceInTheFirstFrameAnIntervalAfterItsStart) {
    At(0.5f);
    std::weak_ptr<TimeCounter> watch;
    {
        // The scope ends the test's ownership, leaving the frame list to keep the timer alive
        // until it has fired.
        auto timer = Counting(1000.0f);
        timer->Start();
        watch = timer;
    }
    int firedAtFrame = -1;
    for (int frame = 31; frame <= 300; ++frame) {
        // The time is computed from the frame number instead of being summed, so rounding doesn't
        // build up. Started at 0.5 s with 1000 ms, the timer is due at 1.5 s, which is frame 90.
        At(static_cast<float>(frame / 60.0));
        if (fired == 1 && firedAtFrame < 0) firedAtFrame = frame;
    }
    EXPECT_EQ(firedAtFrame, 90);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(watch.expired());  // nothing holds a stopped timer
}

TEST_F(TimeCounterTest, AHitchFiresMissedPeriodsOnlyWithFillInAndBelowAHundred) {
    struct Case {
        float intervalMs;
        float gapSeconds;
        bool fillIn;
        int firings;
    };
    // With fill-in, 0.35 s at 100 ms holds three whole periods and fires 3 times; without it,
    // once. At 10 ms, 0.995 s holds 99 periods and all are filled in, while 1.0 s holds 100, which
    // reaches the limit and gives a single firing. Half a period gives none.
    const std::vector<Case> cases = {
        {100.0f, 0.35f, true, 3}, {100.0f, 0.35f, false, 1}, {10.0f, 0.995f, true, 99},
        {10.0f, 1.0f, true, 1},   {1.0f, 100.0f, true, 1},   {100.0f, 0.05f, true, 0},
    };
    for (const auto& c : cases) {
        fired = 0;
        At(1.0f);
        auto timer = Counting(c.intervalMs);
        timer->Repeat(-1, c.fillIn);
        At(1.0f + c.gapSeconds);
        EXPECT_EQ(fired, c.firings) << c.intervalMs << " ms, gap " << c.gapSeconds << " s, fill " << c.fillIn;
        // A timer left running would also fire in the next case, where the clock is set back to
        // 1.0.
        timer->Stop();
    }
}

TEST_F(TimeCounterTest, RepeatCountsItsFiringsAndTheNextPeriodStartsAtTheFiringFrame) {
    auto timer = Counting(100.0f, false);
    timer->Repeat(3, true);
    At(0.35f);  // fills in 3 and uses up the count
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(timer->isRunning());
    EXPECT_FALSE(EnterFrame::instance().contains(timer.get()));

    fired = 0;
    At(1.0f);
    timer->Repeat(0, false);  // never reaches 1: until stopped
    // 150 ms have passed, so it fires, and the next period counts from 1.15 and not from 1.1. That
    // is why 1.2 stays silent and 1.25 gives the second firing.
    At(1.15f);
    At(1.2f);   // 50 ms after the last firing
    At(1.25f);  // 100 ms after it
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(timer->isRunning());
}

TEST_F(TimeCounterTest, AutoDisposeDropsTheCallbackWhenTheTimerEnds) {
    for (bool autoDispose : {true, false}) {
        fired = 0;
        At(0.0f);
        auto timer = Counting(100.0f, autoDispose);
        timer->Start();
        At(0.1f);
        // With autoDispose the first firing also dropped the callback, so this restart has nothing
        // to call and the count stays at 1; otherwise it fires again at 0.2.
        timer->Start();
        At(0.2f);
        EXPECT_EQ(fired, autoDispose ? 1 : 2);
    }
}

TEST_F(TimeCounterTest, DisposingDuringFillInSilencesTheRemainingFirings) {
    std::shared_ptr<TimeCounter> timer;
    // The callback captures the pointer by reference, so it sees the timer assigned here and
    // doesn't own it. A captured copy would keep the timer alive through its own callback.
    timer = TimeCounter::Create(
        100.0f, true,
        [&] {
            ++fired;
            timer->dispose();
        },
        "self-disposing");
    timer->Repeat(5, true);
    std::weak_ptr<TimeCounter> watch = timer;
    // Four periods are due in this one update. The first firing disposes the timer, and the other
    // three must notice that and stay silent.
    At(0.45f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isRunning());
    timer.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(TimeCounterSceneClockTest, ATimerStartedBeforeASceneChangeWaitsOnTheNewSceneClock) {
    engine::HeadlessEngine engine;
    auto* pump = engine::GameObject::Create("pump");
    pump->AddComponent<EnterFrameBehaviour>();
    // The pump drives the frame list, so it has to outlive the old scene or the timer would get no
    // more updates.
    engine::DontDestroyOnLoad(pump);
    engine::SceneManager::RegisterScene("Scene/Next", [](engine::Scene&) {});
    engine.RunFrames(60);

    const float startedAt = engine::Time::timeSinceLevelLoad;
    float firedAt = -1.0f;
    TimeCounter::Create(
        500.0f, true, [&] { firedAt = engine::Time::timeSinceLevelLoad; }, "across")
        ->Start();
    engine::SceneManager::LoadScene("Scene/Next");
    int frames = 0;
    // The limit of 240 frames ends the loop when the timer doesn't fire; firedAt then stays
    // negative and the check below fails.
    while (firedAt < 0.0f && frames < 240) {
        engine.RunFrame();
        ++frames;
    }

    // The new clock starts near 0 and has to pass the old start plus the interval.
    EXPECT_NEAR(firedAt, startedAt + 0.5f, 1.0f / 60.0f + 1e-4f);
    // The wait covers the whole new clock, not just the interval: a start at 1.0 s would need (1.0
    // + 0.5) * 60 = 90 frames, less one for rounding.
    EXPECT_GE(frames, static_cast<int>((startedAt + 0.5f) * 60.0f) - 1);
    // This test has no fixture to empty the shared list for it.
    EnterFrame::instance().removeAll();
}

}  // namespace
