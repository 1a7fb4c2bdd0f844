/*
 * Checks a toast's fade curve on its own and then a whole toast, from CommonUI::ShowToast to its
 * removal. Times are read from TimeUtil's shared clock, which the fixture updates each frame.
 */
#include "game/ui/Toast.h"
#include "tests/game/ui/UIShellFixture.h"

namespace {

using ToastTest = UIShellTest;

// Halfway through the fade, at 1.7 s, the alpha is 180 * cos(45°) = 127.3, cut to 127. It reaches
// 0 at exactly 2.2 s, and past the end the function returns 1.
TEST(ToastAlpha, HoldsThenFadesAlongAQuarterCosine) {
    struct Case {
        float t;
        int alpha;
    };
    // Shown 1.2 s, faded out by 2.2 s.
    for (Case c : {Case{0.0f, 180}, {1.0f, 180}, {1.2f, 180}, {1.7f, 127}, {2.2f, 0}, {2.3f, 1}})
        EXPECT_EQ(Toast::AlphaAt(c.t, 1.2f, 2.2f), c.alpha) << c.t;
}

TEST_F(ToastTest, ShowsInTheLoadingLayerFadesAndRemovesItselfJustAfterItsEnd) {
    CommonUI::ShowToast("Click one more times to quit", 1.2f, 1.0f);
    ASSERT_GE(RunUntil([] { return engine::SceneManager::FindObjectOfType<Toast>() != nullptr; }), 1);
    Toast* toast = engine::SceneManager::FindObjectOfType<Toast>();
    float start = TimeUtil::shareRealTimeSincePlay;
    engine.RunFrame();
    EXPECT_EQ(container->loadingList().back().get(), toast->gameObject());
    EXPECT_EQ(toast->textContent->text, "Click one more times to quit");
    EXPECT_NEAR(toast->imageBg->color.a * 255.0f, 180.0f, 0.01f);
    EXPECT_EQ(toast->imageBg->color.r, 0.0f);
    EXPECT_EQ(toast->textContent->color.r, 1.0f);

    RunUntil([&] { return TimeUtil::shareRealTimeSincePlay - start >= 1.7f; });
    // The clock moves in frame steps and may stop a little past 1.7 s, so the expected alpha is
    // computed from the time really reached.
    float t = TimeUtil::shareRealTimeSincePlay - start;
    EXPECT_NEAR(toast->textContent->color.a * 255.0f, float(Toast::AlphaAt(t, 1.2f, 2.2f)), 0.01f);
    EXPECT_LT(toast->textContent->color.a * 255.0f, 180.0f);

    ASSERT_GE(RunUntil([] { return engine::SceneManager::FindObjectOfType<Toast>() == nullptr; }), 1);
    // Gone in the first frame whose clock is past the end.
    float end = TimeUtil::shareRealTimeSincePlay - start;
    EXPECT_GT(end, 2.2f);
    // One frame earlier the clock had not passed 2.2 s, so the toast was not removed late.
    EXPECT_LE(end - 1.0f / 60.0f, 2.2f);
    EXPECT_TRUE(container->loadingList().empty());
}

}  // namespace
