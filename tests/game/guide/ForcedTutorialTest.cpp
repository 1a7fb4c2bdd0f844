/*
 * Plays the tutorial sub-levels on the headless engine and checks the forced tip that opens with
 * each. One test walks a table through opening, a tap too early and a tap late enough. The others
 * cover repeated starts, two taps in one frame and the move from the tutorial to random tips. A
 * start goes through StartPuzzle, and the outcome is read from the recorded events, the recorded
 * HUD texts and the panel. The panel can arrive some frames after the start, so the tests wait for
 * it before they tap.
 */
#include <string>
#include <vector>

#include "game/framework/ModuleEvents.h"
#include "game/level/GuideForceHintStep.h"
#include "game/level/UIGuideForceTips.h"
#include "tests/support/GuideFixture.h"

namespace {

struct ForcedCase {
    int frontier;
    const char* panelText;
    const char* hudTips;  // nullptr: the tips line is left alone
    float delay;          // seconds before a tap closes the panel
    bool picture;
    bool hint;  // closing the panel shows the puzzle's hint
};

// The texts are the fixture's English translations. 1003 shows the one for guide row 1006, and
// 1004 the one for GuideForceHintStep::END_TEXT, as guide.json has no row for either sub-level.
const ForcedCase FORCED_CASES[] = {
    {1001, "Hold a rope", "Hold a rope", UIGuideForceTips::DELAY_TIME, false, true},
    {1002, "Copy the target", "Copy the target", UIGuideForceTips::DELAY_TIME, false, true},
    {1003, "No crossing", nullptr, UIGuideForceTips::DELAY_TIME_1003, true, true},
    {1004, "Enjoy the game", nullptr, UIGuideForceTips::DELAY_TIME, false, false},
};

}  // namespace

TEST_F(GuideTest, EachTutorialPuzzleOpensItsForcedTipThatATapClosesOnlyAfterTheDelay) {
    for (const ForcedCase& c : FORCED_CASES) {
        SCOPED_TRACE("frontier " + std::to_string(c.frontier));
        EnterGame(c.frontier);
        // The records run on through the whole test, so without this the counts below would
        // include the row before.
        events.clear();
        hudTips.clear();
        StartPuzzle();

        std::vector<std::string> expected = {"MEvent_GuideForceTipsOpen", "MEvent_GuideSingleGameShow"};
        if (c.hudTips) expected.insert(expected.begin(), "MEvent_HUDSetTips");
        // Only keeps the order of dispatch, so this also checks that the HUD text comes before the
        // panel. For 1003 and 1004 a HUD event would fail it.
        EXPECT_EQ(Only({"MEvent_HUDSetTips", "MEvent_GuideForceTipsOpen", "MEvent_GuideSingleGameShow"}),
                  expected);
        if (c.hudTips) {
            EXPECT_EQ(hudTips, std::vector<std::string>{c.hudTips});
        }
        EXPECT_TRUE(overlayShown());

        UIGuideForceTips* panel = WaitForTipsPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->textTips->text, c.panelText);
        EXPECT_EQ(panel->objGuide1003->activeSelf(), c.picture);
        EXPECT_EQ(Count("MEvent_PinboardHint"), 0);
        // The line that says how to go on is on the card, not over the board around it.
        auto* card = dynamic_cast<engine::RectTransform*>(panel->transform()->Find("dialog"));
        ASSERT_NE(card, nullptr);
        auto* line = dynamic_cast<engine::RectTransform*>(card->Find("textContinue"));
        ASSERT_NE(line, nullptr);
        const engine::Rect on = card->worldRect(), at = line->worldRect();
        EXPECT_TRUE(at.x >= on.x && at.y >= on.y && at.xMax() <= on.xMax() && at.yMax() <= on.yMax());

        // Counted from when the wait found the panel. The tap runs three frames of its own (0.05
        // s), so this one ends about 0.25 s short of the delay, and the 0.4 s below brings the
        // next tap about 0.15 s past it.
        RunSeconds(c.delay - 0.3f);
        TapCentre();
        EXPECT_NE(TipsPanel(), nullptr) << "closed before its delay";
        EXPECT_EQ(Count("MEvent_PinboardHint"), 0);

        RunSeconds(0.4f);
        TapCentre();
        EXPECT_EQ(TipsPanel(), nullptr);
        EXPECT_EQ(Count("MEvent_GuideForceTipsClose"), 1);
        EXPECT_EQ(Count("MEvent_PinboardHint"), c.hint ? 1 : 0);
        EXPECT_TRUE(overlayShown()) << "the overlay stays while the puzzle is played";
        EndPuzzle();
    }
}

TEST_F(GuideTest, EveryStartOfATutorialPuzzleShowsItsTipOnce) {
    EnterGame(1002);
    StartPuzzle();
    ASSERT_NE(WaitForTipsPanel(), nullptr);
    // Another ready while the same puzzle is played (or a broken-off hint) shows nothing more.
    Dispatch<MEvent_PinboardSingleGameReady>();
    Dispatch<MEvent_PinboardBreakHint>();
    EXPECT_EQ(Count("MEvent_GuideForceTipsOpen"), 1);

    RunSeconds(UIGuideForceTips::DELAY_TIME + 0.1f);
    TapCentre();
    ASSERT_EQ(TipsPanel(), nullptr);
    // Replaying the puzzle: closed, then ready again.
    EndPuzzle();
    StartPuzzle();
    // The events are not cleared in this test, so two means that the replay opened exactly one
    // more.
    EXPECT_EQ(Count("MEvent_GuideForceTipsOpen"), 2);
    EXPECT_NE(WaitForTipsPanel(), nullptr);
}

TEST_F(GuideTest, ATapThatClosesThePanelShowsTheHintOnce) {
    EnterGame(1001);
    StartPuzzle();
    UIGuideForceTips* panel = WaitForTipsPanel();
    ASSERT_NE(panel, nullptr);
    RunSeconds(UIGuideForceTips::DELAY_TIME + 0.1f);
    // Two taps in one frame reach the armed button before the panel is gone.
    panel->btnMask->onClick.Invoke();
    panel->btnMask->onClick.Invoke();
    engine.RunFrame();
    EXPECT_EQ(Count("MEvent_PinboardHint"), 1);
    EXPECT_EQ(TipsPanel(), nullptr);
}

TEST_F(GuideTest, ClearingTheLastTutorialPuzzleHandsOverToRandomTips) {
    EnterGame(1004);
    StartPuzzle();
    ASSERT_NE(WaitForTipsPanel(), nullptr);
    RunSeconds(UIGuideForceTips::DELAY_TIME + 0.1f);
    TapCentre();
    ASSERT_TRUE(overlayShown());

    // Leaves only what the frontier's move causes, and fixes the places in hudTips: entry 0 is the
    // emptied line, entry 1 the first random tip.
    events.clear();
    hudTips.clear();
    MoveFrontier(2001);
    engine.RunFrame();
    EXPECT_EQ(Only({"MEvent_HUDSetTips", "MEvent_GuideSingleGameHide"}),
              (std::vector<std::string>{"MEvent_HUDSetTips", "MEvent_GuideSingleGameHide"}));
    EXPECT_EQ(hudTips, std::vector<std::string>{""});
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(engine::GameObject::Find("guide1004"), nullptr);
    EXPECT_NE(engine::GameObject::Find("guide2001"), nullptr);

    StartPuzzle();
    // Half a second, the time a panel would need to show up if one had been asked for.
    engine.RunFrames(30);
    EXPECT_EQ(Count("MEvent_GuideForceTipsOpen"), 0);
    EXPECT_EQ(TipsPanel(), nullptr);
    ASSERT_EQ(hudTips.size(), 2u);
    const auto tips = TranslatedTips();
    EXPECT_NE(std::find(tips.begin(), tips.end(), hudTips[1]), tips.end()) << hudTips[1];
}
