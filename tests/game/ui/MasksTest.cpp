/*
 * Opens and closes numbered UI masks that share one loading indicator. The first mask creates the
 * indicator; later ones reuse it, and it hides when the last open id is closed. Its two-stage
 * display depends on how long it has been visible without a break, not on which mask it is
 * showing.
 */
#include "game/ui/LoadingUI.h"
#include "tests/game/ui/UIShellFixture.h"

namespace {

using Masks = UIShellTest;

std::string Shown(LoadingUI* indicator) {
    return indicator->textContent->text;
}

TEST_F(Masks, IdsCountFromOneAndTheIndicatorShowsTheOldestOpenMask) {
    int a = CommonUI::ShowUIMask("a");
    int b = CommonUI::ShowUIMask("b");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    LoadingUI* indicator = CommonUI::loadingUI();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->gameObject()->transform()->parent(), container->loadingLayer.get());
    EXPECT_EQ(Shown(indicator), "a");
    CommonUI::CloseUIMask(a);
    EXPECT_EQ(Shown(indicator), "b");
    EXPECT_TRUE(indicator->gameObject()->activeSelf());
    CommonUI::CloseUIMask(b);
    EXPECT_FALSE(indicator->gameObject()->activeSelf());
    // A closed id is never handed out again, nor closed twice.
    EXPECT_EQ(CommonUI::ShowUIMask("c"), 3);
    // Id 1 is already closed, so this must leave mask 3 open and its text in place.
    CommonUI::CloseUIMask(a);
    EXPECT_EQ(CommonUI::loadingIds(), std::vector<int>{3});
    EXPECT_EQ(Shown(indicator), "c");
}

TEST_F(Masks, ClosingAnUnknownIdBeforeAnyMaskDoesNothing) {
    // Closing an unknown id must not create the indicator as a side effect, nor hide it later
    // while another mask is open.
    CommonUI::CloseUIMask(-1);
    EXPECT_EQ(CommonUI::loadingUI(), nullptr);
    int id = CommonUI::ShowUIMask("x");
    CommonUI::CloseUIMask(-1);
    EXPECT_TRUE(CommonUI::loadingUI()->gameObject()->activeSelf());
    CommonUI::CloseUIMask(id);
    CommonUI::CloseUIMask(id);
    EXPECT_FALSE(CommonUI::loadingUI()->gameObject()->activeSelf());
}

TEST_F(Masks, TheIndicatorShowsItsSecondStageOnlyAfterTheFirstIntervalOfContinuousDisplay) {
    int first = CommonUI::ShowUIMask("first");
    LoadingUI* indicator = CommonUI::loadingUI();
    engine.RunFrames(50);  // 0.83 s
    EXPECT_FALSE(indicator->inLastStage());
    EXPECT_TRUE(indicator->objFirst->activeSelf());
    // A second mask while showing keeps the stage clock running.
    int second = CommonUI::ShowUIMask("second");
    // That makes 65 frames, about 1.08 s, since the indicator appeared. Had the second mask
    // restarted the clock, only 0.25 s would have passed and the first stage would still show.
    engine.RunFrames(15);
    EXPECT_TRUE(indicator->inLastStage());
    EXPECT_FALSE(indicator->objFirst->activeSelf());
    EXPECT_TRUE(indicator->objLast->activeSelf());
    CommonUI::CloseUIMask(first);
    engine.RunFrames(2);
    EXPECT_TRUE(indicator->inLastStage());

    // Hidden, it starts over: a short display never leaves the first stage.
    CommonUI::CloseUIMask(second);
    // Hiding switches the last-stage object off at once, so the next display cannot begin with it.
    // The 50 frames that follow then stay within the first interval again.
    EXPECT_FALSE(indicator->objLast->activeSelf());
    int third = CommonUI::ShowUIMask("third");
    engine.RunFrames(50);
    EXPECT_FALSE(indicator->inLastStage());
    CommonUI::CloseUIMask(third);
}

}  // namespace
