/*
 * Drives the way from a level's sub-level list into a puzzle and back out, using the real row and
 * dialog components. A test sets up the shared player state, gets a row through OpenRow, clicks it
 * and steps the engine until PinboardProcessor::isPlaying turns true. Exit then leaves the puzzle,
 * and the checks read the player state and the recorded events. Player state carries over between
 * the rounds of a looped test, so each case either sets what it depends on or relies on what the
 * previous round left.
 */
#include <gtest/gtest.h>

#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/framework/ModuleEvents.h"
#include "game/level/UILevelSubSelect.h"
#include "game/level/UILevelSubSelectCell.h"
#include "game/pinboard/LevelUtils.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/save/PlayerUtils.h"
#include "game/templates/LevelScreenTemplates.h"
#include "game/ui/ADConfirm.h"
#include "game/ui/UIProcessor.h"
#include "tests/game/flow/FlowFixture.h"

class LevelFlowTest : public FlowFixture {
protected:
    // gtest builds a new fixture for each test, so the screen templates are registered before any
    // test body opens a list.
    LevelFlowTest() { LevelScreenTemplates::Register(); }

    // Opens the level's sub-level list and waits for the row of the sub-level.
    UILevelSubSelectCell* OpenRow(int level, int index) {
        auto open = std::make_shared<MEvent_LevelUISubOpen>();
        open->level = LevelConfig::Instance().GetCfg(level);
        Dispatch(open);
        // Stays null when no matching row turns up within two seconds, so callers assert on the
        // result before clicking.
        UILevelSubSelectCell* row = nullptr;
        RunUntil(
            [&] {
                // The loop does not stop at the first match: if several live rows carry the index,
                // the last one found is returned.
                for (UILevelSubSelectCell* cell :
                     engine::SceneManager::FindObjectsOfType<UILevelSubSelectCell>())
                    if (IsLiveComponent(cell) && cell->cfg() && cell->cfg()->index == index) row = cell;
                return row != nullptr;
            },
            2.0f);
        return row;
    }
    // One frame runs after the exit event, so callers see the state after that frame and not
    // straight after the dispatch.
    void Exit() {
        DispatchNew<MEvent_PinboardExit>();
        _engine.RunFrame();
    }
    // Takes the sub-level list away (once it has come), so the board takes touches.
    void CloseList() {
        // The result of the wait is ignored: if no list comes within two seconds, the close event
        // is still sent.
        RunUntil([] { return Live<UILevelSubSelect>() != nullptr; }, 2.0f);
        DispatchNew<MEvent_LevelUISubCloseImmediately>();
        _engine.RunFrames(2);
    }
};

// Enters the same sub-level three times and follows the charges: 2 after the first entry, still 2
// after leaving without a move, 1 after leaving with a move.
TEST_F(LevelFlowTest, TheFrontierCostsOneResetChargeAndIsFreeAgainWhileItsChallengeLasts) {
    // -1 stands for no challenge in progress, so the first click has to pay.
    player().currentChallenge = -1;
    UILevelSubSelectCell* row = OpenRow(1, 1001);
    ASSERT_NE(row, nullptr);
    row->OnClickSelf();
    EXPECT_EQ(player().resetPoint, 2);
    EXPECT_EQ(player().currentChallenge, 1001);
    ASSERT_TRUE(RunUntil([] { return PinboardProcessor::isPlaying; }));
    EXPECT_TRUE(RunUntil([] { return Live<UILevelSubSelect>() == nullptr; }, 2.0f)) << "the list stayed";

    // Leaving without a move keeps the challenge; the list of the same level comes back.
    events.clear();
    Exit();
    EXPECT_EQ(player().currentChallenge, 1001);
    // The events were cleared just before Exit(), and OpenRow sends its own open event only
    // afterwards, so this one comes from leaving.
    EXPECT_EQ(Count("MEvent_LevelUISubOpen"), 1);
    row = OpenRow(1, 1001);
    ASSERT_NE(row, nullptr);
    row->OnClickSelf();
    EXPECT_EQ(player().resetPoint, 2);
    // Waits for the list to go as well as for play to begin, because the drag that follows must
    // reach the board.
    ASSERT_TRUE(RunUntil([] { return PinboardProcessor::isPlaying && !Live<UILevelSubSelect>(); }));

    // Leaving after a move gives the challenge up: the next entry costs again.
    Drag({2.0f, 1.0f}, {1.0f, 3.0f});
    Exit();
    EXPECT_EQ(player().currentChallenge, -1);
    row = OpenRow(1, 1001);
    ASSERT_NE(row, nullptr);
    row->OnClickSelf();
    EXPECT_EQ(player().resetPoint, 1);
}

TEST_F(LevelFlowTest, EntryGatesOfTheSubLevelList) {
    struct Case {
        const char* what;
        int subLevel;  // the frontier, in level 1
        int currentChallenge;
        int resetPoint;
        // Index of the row that is clicked; it may lie behind the frontier, as in the first two
        // cases.
        int click;
        const char* dialog;  // "" when none
        int resetAfter;
        bool entered;
    };
    // The table keeps only the c_str() pointers of these strings, so they must live as long as the
    // cases.
    const std::string resetEmpty(PlayerUtils::RESET_EMPTY_ENTER_TEXT);
    const std::string unlock(LevelUtils::UNLOCK_TEXT);
    // No case spends a charge: resetAfter equals resetPoint in every row. In the second one the
    // frontier is 1002, so row 1001 is already cleared and opens with 0 charges.
    const Case cases[] = {
        {"cleared: free", 1002, -1, 3, 1001, "", 3, true},
        {"cleared with no charges: free", 1002, -1, 0, 1001, "", 0, true},
        {"frontier without charges: the refill offer", 1001, -1, 0, 1001, resetEmpty.c_str(), 0, false},
        {"challenge in progress: free", 1001, 1001, 0, 1001, "", 0, true},
        {"advert-marked: the unlock offer first", 1002, -1, 3, 1002, unlock.c_str(), 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All four player values are set again each round, because an entry or exit in the round
        // before may have changed them.
        player().level = 1;
        player().subLevel = c.subLevel;
        player().currentChallenge = c.currentChallenge;
        player().resetPoint = c.resetPoint;
        UILevelSubSelectCell* row = OpenRow(1, c.click);
        ASSERT_NE(row, nullptr);
        // Cleared after OpenRow, so the start event counted below can only come from the click or
        // the dialog.
        events.clear();
        row->OnClickSelf();
        ADConfirm* offer = nullptr;
        // An empty text means that no dialog is expected, and the wait is skipped.
        if (*c.dialog) {
            ASSERT_TRUE(RunUntil([&] { return (offer = Live<ADConfirm>()) != nullptr; }, 2.0f));
            EXPECT_EQ(offer->textContent->text, c.dialog);
            // Cancelling must neither enter the puzzle nor touch the charges, which the next two
            // checks confirm.
            offer->onClickCancel();
        }
        EXPECT_EQ(player().resetPoint, c.resetAfter);
        EXPECT_EQ(Count("MEvent_PinboardSingleGameStart"), c.entered ? 1 : 0);
        if (c.entered) {
            ASSERT_TRUE(RunUntil([] { return PinboardProcessor::isPlaying; }));
            // Leaves the puzzle, so that the next case does not begin with isPlaying still true.
            Exit();
        }
        _engine.RunFrames(2);
    }
}

// Sub-level 1002 is both marked for an advert and the frontier, so it has to pass two gates:
// confirming the offer unlocks it, then the entry costs one reset charge.
TEST_F(LevelFlowTest, AnUnlockVideoOpensTheSubLevelForGoodThenTheResetGateEntersItOnce) {
    player().level = 1;
    player().subLevel = 1002;
    player().currentChallenge = -1;
    UILevelSubSelectCell* row = OpenRow(1, 1002);
    ASSERT_NE(row, nullptr);
    row->OnClickSelf();
    ADConfirm* offer = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (offer = Live<ADConfirm>()) != nullptr; }, 2.0f));
    // Cleared before the confirmation, so a second start of the puzzle anywhere up to the check
    // would be counted.
    events.clear();
    offer->onClickConfirm();
    ASSERT_TRUE(RunUntil([] { return PinboardProcessor::isPlaying; }, 30.0f));
    EXPECT_TRUE(player().unlockMap.contains(1002));
    EXPECT_EQ(player().resetPoint, 2);
    EXPECT_EQ(Count("MEvent_PinboardSingleGameStart"), 1);
    // With 1002 in the unlock map, the sub-level no longer counts as having an advert.
    EXPECT_FALSE(LevelUtils::LevelHasAD(LevelSubConfig::Instance().GetCfg(1002)));
}

TEST_F(LevelFlowTest, ExitKeepsOrGivesUpTheChallengeAndBringsBackTheListOpenedLast) {
    struct Case {
        const char* what;
        // Sub-level the player has reached; the puzzle played is 1001 in each case.
        int frontier;
        bool move;
        int challengeAfter;
    };
    // In the last case the frontier is 1002, so 1001 lies behind it and a move there does not end
    // the challenge.
    const Case cases[] = {
        {"at the frontier without a move", 1001, false, 1001},
        {"at the frontier after a move", 1001, true, -1},
        {"behind the frontier after a move", 1002, true, 1001},
    };
    // Before any list of a level was opened, the level list comes back.
    ASSERT_TRUE(Play(1001));
    events.clear();
    Exit();
    EXPECT_EQ(Count("MEvent_LevelUIOpen"), 1);
    // A level cell queues the level list's close and opens its sub-level list.
    UIProcessor::closeEvtList.push_back(std::make_shared<MEvent_LevelUIClose>());
    // Opens a list of level 2, although the cases play 1001 from level 1. From here on a sub-level
    // list has been opened, so each exit must bring back a sub-level list and not the level list.
    ASSERT_NE(OpenRow(2, 1003), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closes the list opened above or, from the second round on, the one that the previous
        // exit brought back.
        CloseList();
        player().subLevel = c.frontier;
        ASSERT_TRUE(Play(1001));
        // Set once play has begun, so the exit finds 1001 whatever the start did to the value.
        player().currentChallenge = 1001;
        if (c.move) Drag({2.0f, 1.0f}, {1.0f, 3.0f});
        events.clear();
        Exit();
        EXPECT_EQ(player().currentChallenge, c.challengeAfter);
        EXPECT_FALSE(PinboardProcessor::isPlaying);
        EXPECT_TRUE(game->ropeList.empty());
        EXPECT_EQ(Count("MEvent_HUDHide"), 1);
        EXPECT_EQ(Count("MEvent_LevelUISubOpen"), 1);
        EXPECT_EQ(Count("MEvent_LevelUIOpen"), 0);
    }
}

TEST_F(LevelFlowTest, AnInterstitialIsDueOnlyAfterTheConfiguredTimeInTheGameScene) {
    const LevelSubConfigData* any = LevelSubConfig::Instance().GetCfg(1001);
    // With the run below this brackets the configured time: nothing is due at 58 seconds, and an
    // advert is due by 61.
    RunSeconds(58.0f);
    EXPECT_FALSE(LevelUtils::NeedInterstitialAD(any));
    RunSeconds(3.0f);
    EXPECT_TRUE(LevelUtils::NeedInterstitialAD(any));
}

// Leaves the puzzle after 0 to 40 frames, one round for each count. No round makes a move, so the
// challenge is kept and the repeated entries do not use up the charges.
TEST_F(LevelFlowTest, LeavingAPuzzleWhileItsListStillSlidesAwayBringsTheListBackForGood) {
    // Every moment of the slide, its last frame too.
    for (int frames = 0; frames <= 40; ++frames) {
        SCOPED_TRACE(frames);
        UILevelSubSelectCell* row = OpenRow(1, 1001);
        ASSERT_NE(row, nullptr);
        row->OnClickSelf();
        ASSERT_TRUE(RunUntil([] { return PinboardProcessor::isPlaying; }));
        _engine.RunFrames(frames);
        Exit();
        // Gives a slide that is still running time to finish; a late close would take the list
        // away before the search below.
        RunSeconds(2.0f);
        ASSERT_FALSE(PinboardProcessor::isPlaying);
        // The list is back, and leaves again when a puzzle is chosen from it.
        row = nullptr;
        // Searches the scene directly, since OpenRow would send an open event itself and so hide a
        // list that failed to come back.
        for (UILevelSubSelectCell* cell : engine::SceneManager::FindObjectsOfType<UILevelSubSelectCell>())
            if (IsLiveComponent(cell) && cell->cfg() && cell->cfg()->index == 1001) row = cell;
        ASSERT_NE(row, nullptr) << "no list to choose from";
        row->OnClickSelf();
        ASSERT_TRUE(RunUntil([] { return PinboardProcessor::isPlaying; }));
        ASSERT_TRUE(RunUntil([] { return Live<UILevelSubSelect>() == nullptr; }, 2.0f)) << "the list stayed";
        Exit();
        RunSeconds(2.0f);
        // The next round must start without a list, otherwise OpenRow could return a row of the
        // old one.
        CloseList();
    }
}
