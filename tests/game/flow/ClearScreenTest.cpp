/*
 * Plays small sub-levels by simulated touch on a headless engine and checks which clear screen
 * opens, how its buttons behave and where they lead. A test places the frontier in the player
 * record if it needs to, and SolveAndWait then starts a puzzle, solves it and returns the live
 * screen. The recorded events are cleared just before the step under test, so that later counts
 * cover that step alone. Clicks on the single clear screen must wait out its two-second guard, and
 * loops that play several puzzles close the screens between rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/platform/SimulatedAdvertisingSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/LevelSubConfigData.h"
#include "game/framework/ModuleEvents.h"
#include "game/pinboard/LevelUnlock.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/pinboard/UIPinboardSingleClear.h"
#include "game/pinboard/UIPinboardStageClear.h"
#include "game/ui/ADConfirm.h"
#include "game/ui/UIProcessor.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

// A null object counts as not shown. Only the object's own active flag is read, so a hidden parent
// does not make this false.
bool Shown(const engine::GameObject* go) {
    return go && go->activeSelf();
}
// The null check comes before gameObject() is called, so a screen field that was never filled
// reads as not shown.
bool Shown(const engine::Component* c) {
    return c && Shown(c->gameObject());
}

}  // namespace

// Each test gets a fresh fixture, but the rounds of a loop inside one test share it: frontier,
// unlocks and events carry over unless the loop sets them again.
class ClearScreenTest : public FlowFixture {
protected:
    // Writes the record directly instead of playing up to that point. Call it before the solve,
    // because whether a solve is progress or a replay depends on it.
    void SetFrontier(int level, int subLevel, bool isPass = false) {
        player().level = level;
        player().subLevel = subLevel;
        player().isPass = isPass;
    }
    // Solves the sub-level and waits for the clear screen of type T.
    template <class T>
    T* SolveAndWait(int index) {
        // Null means either that the sub-level never became playable or that no such screen came
        // up, so callers assert on the result before using it.
        if (!Play(index)) return nullptr;
        Solve(index);
        T* screen = nullptr;
        // The assignment inside the condition keeps the screen found on the frame that ends the
        // wait. After two seconds without one, it still holds null.
        RunUntil([&] { return (screen = Live<T>()) != nullptr; }, 2.0f);
        return screen;
    }
    // Takes the screen away so the next puzzle can be touched.
    void CloseScreens() {
        // Both close events are sent because the caller may have either screen open. The two
        // frames afterwards let the closing take effect before the next Play.
        DispatchNew<MEvent_PinboardUIClearClose>();
        DispatchNew<MEvent_PinboardUIStageClearClose>();
        _engine.RunFrames(2);
    }
};

TEST_F(ClearScreenTest, ASolveMovesTheFrontierOnceAndOpensTheScreenOfItsPlace) {
    // One solve with the player record before and after it. The screen is given as the name of its
    // opening event, since that is what the recorder stores.
    struct Case {
        const char* what;
        int level, subLevel;
        bool isPass;
        int solve;
        const char* screen;
        int newLevel, newSubLevel;
        bool newPass;
        int unlock;  // LevelUnlock::unlockCfg's index, 0 for none
    };
    // The place of the solved sub-level picks the screen, and its relation to the frontier decides
    // on progress. 1002 ends level 1 but stage 1 goes on with level 2, so the single screen opens
    // and the frontier moves to 1003. 1003 ends level 2 and with it stage 1, so the stage screen
    // opens. After 1005 nothing follows, so only isPass changes.
    const Case cases[] = {
        {"frontier, next in its level", 1, 1001, false, 1001, "MEvent_PinboardUIClearOpen", 1, 1002, false,
         0},
        {"last of a level", 1, 1002, false, 1002, "MEvent_PinboardUIClearOpen", 2, 1003, false, 1003},
        {"last level of a stage", 2, 1003, false, 1003, "MEvent_PinboardUIStageClearOpen", 3, 1004, false,
         1004},
        {"very last", 3, 1005, false, 1005, "MEvent_PinboardUIStageClearOpen", 3, 1005, true, 0},
        {"replay", 3, 1004, false, 1001, "MEvent_PinboardUIClearOpen", 3, 1004, false, 0},
        {"replay at a stage's end", 3, 1005, true, 1003, "MEvent_PinboardUIStageClearOpen", 3, 1005, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFrontier(c.level, c.subLevel, c.isPass);
        // This static outlives a round. Without the reset, the 1004 left by the stage's last level
        // would be read again in the "very last" case, which expects 0.
        LevelUnlock::unlockCfg = nullptr;
        ASSERT_TRUE(Play(c.solve));
        // Drops the events of starting the puzzle, so the counts below belong to the solve.
        events.clear();
        Solve(c.solve);
        EXPECT_EQ(Count(c.screen), 1);
        // Together with the count above, this rules out that the other screen opened as well.
        EXPECT_EQ(Count("MEvent_PinboardUIClearOpen") + Count("MEvent_PinboardUIStageClearOpen"), 1);
        EXPECT_EQ(player().level, c.newLevel);
        EXPECT_EQ(player().subLevel, c.newSubLevel);
        EXPECT_EQ(player().isPass, c.newPass);
        // Any one of the three values is enough: the "very last" case differs in isPass alone and
        // still expects one change event, while a replay differs in none and expects zero.
        const bool progressed = c.newLevel != c.level || c.newSubLevel != c.subLevel || c.newPass != c.isPass;
        EXPECT_EQ(Count("MEvent_LevelDataChange"), progressed ? 1 : 0);
        EXPECT_EQ(LevelUnlock::unlockCfg ? LevelUnlock::unlockCfg->index : 0, c.unlock);
        CloseScreens();
    }
}

TEST_F(ClearScreenTest, NextAnswersOnlyAfterTwoSecondsAndGoesThroughTheAdvertGate) {
    UIPinboardSingleClear* screen = SolveAndWait<UIPinboardSingleClear>(1001);
    ASSERT_NE(screen, nullptr);
    // 1002 is advert-marked: the marker shows beside next.
    EXPECT_TRUE(Shown(screen->objAD.get()));
    EXPECT_TRUE(Shown(screen->btnNext.get()));
    EXPECT_TRUE(Shown(screen->btnReturn.get()));
    EXPECT_FALSE(screen->isBackToSelect());

    // The first click comes 1.8 s after the screen was found and its effect is checked at 1.9 s,
    // still inside the guard. The further 0.2 s brings the second click to 2.1 s, just past it.
    RunSeconds(1.8f);
    events.clear();
    screen->btnNext->onClick.Invoke();
    RunSeconds(0.1f);
    EXPECT_EQ(Live<ADConfirm>(), nullptr);
    EXPECT_EQ(Count("MEvent_PinboardSingleGameEnd"), 0);

    RunSeconds(0.2f);
    screen->btnNext->onClick.Invoke();
    // The close action runs at once: the solved boards go.
    EXPECT_EQ(Count("MEvent_PinboardSingleGameEnd"), 1);
    EXPECT_TRUE(game->ropeList.empty());
    ADConfirm* gate = nullptr;
    // The gate does not have to be there on the frame of the click, so it is awaited, unlike the
    // end event above, which is counted with no frame in between.
    ASSERT_TRUE(RunUntil([&] { return (gate = Live<ADConfirm>()) != nullptr; }, 2.0f));
    gate->onClickCancel();
    EXPECT_EQ(Count("MEvent_LevelUIResume"), 1);
    EXPECT_EQ(Count("MEvent_PinboardSingleGameStart"), 0);
    // Cancelling must leave no unlock behind, or 1002 would be free the next time.
    EXPECT_FALSE(player().unlockMap.contains(1002));
    EXPECT_TRUE(RunUntil([] { return Live<UIPinboardSingleClear>() == nullptr; }, 1.0f));
}

TEST_F(ClearScreenTest, AnUnpaidAdvertAtTheGateOfNextLeadsBackToTheList) {
    using Behaviour = engine::SimulatedAdvertisingSdk::Behaviour;
    // Both ways of not earning the reward must end alike. The behaviour is set before the click,
    // as the advert is requested when the gate is confirmed.
    for (Behaviour behaviour : {Behaviour::ClosedEarly, Behaviour::NotVerified}) {
        SCOPED_TRACE(int(behaviour));
        sdk->SetBehaviour(behaviour);
        UIPinboardSingleClear* screen = SolveAndWait<UIPinboardSingleClear>(1001);
        ASSERT_NE(screen, nullptr);
        RunSeconds(2.1f);
        events.clear();
        screen->btnNext->onClick.Invoke();
        ADConfirm* gate = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (gate = Live<ADConfirm>()) != nullptr; }, 2.0f));
        gate->onClickConfirm();
        // The boards went with the clear screen: without the list back, nothing is left to tap.
        ASSERT_TRUE(RunUntil([&] { return Count("MEvent_LevelUIResume") == 1; }, 5.0f));
        EXPECT_EQ(Count("MEvent_PinboardSingleGameStart"), 0);
        // This also matters to the loop: had the first round unlocked 1002, the second would start
        // it without meeting the gate.
        EXPECT_FALSE(player().unlockMap.contains(1002));
        EXPECT_TRUE(RunUntil([] { return Live<UIPinboardSingleClear>() == nullptr; }, 1.0f));
        CloseScreens();
    }
}

TEST_F(ClearScreenTest, NextToAnUnlockedSubLevelStartsItAndReturnGoesBackToTheList) {
    // An entry in unlockMap stands for a paid advert, so the marker is hidden and next starts 1002
    // without the gate.
    player().unlockMap[1002] = 1;
    UIPinboardSingleClear* screen = SolveAndWait<UIPinboardSingleClear>(1001);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(Shown(screen->objAD.get()));
    RunSeconds(2.1f);
    events.clear();
    screen->btnNext->onClick.Invoke();
    ASSERT_TRUE(RunUntil([] { return PinboardProcessor::isPlaying; }, 2.0f));
    EXPECT_EQ(PinboardProcessor::currentCfg->index, 1002);
    EXPECT_EQ(Count("MEvent_PinboardSingleGameStart"), 1);
    // The old screen has to be gone before 1002 is solved, or the wait for the next one could
    // return this one.
    EXPECT_TRUE(RunUntil([] { return Live<UIPinboardSingleClear>() == nullptr; }, 1.0f));

    // Return: the list comes back and the clear screen waits in the close queue until it has.
    Solve(1002);
    ASSERT_TRUE(RunUntil([&] { return (screen = Live<UIPinboardSingleClear>()) != nullptr; }, 2.0f));
    RunSeconds(2.1f);
    events.clear();
    screen->btnReturn->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return Count("MEvent_LevelUIResume") == 1; }, 1.0f));
    EXPECT_EQ(Count("MEvent_PinboardSingleGameEnd"), 1);
    EXPECT_EQ(Count("MEvent_PinboardUIClearClose"), 0);
    // Asserted rather than expected, because the next line reads the first element.
    ASSERT_EQ(UIProcessor::closeEvtList.size(), 1u);
    EXPECT_EQ(UIProcessor::closeEvtList[0]->ToString(), "MEvent_PinboardUIClearClose");
}

TEST_F(ClearScreenTest, AfterALevelsLastSubLevelNextLeadsToTheLevelSelectionAndKeepsTheBoards) {
    SetFrontier(1, 1002);
    UIPinboardSingleClear* screen = SolveAndWait<UIPinboardSingleClear>(1002);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isBackToSelect());
    EXPECT_TRUE(Shown(screen->btnNext.get()));
    // Next itself already leads to the selection here, so a separate return button is not offered.
    EXPECT_FALSE(Shown(screen->btnReturn.get()));
    EXPECT_FALSE(Shown(screen->objAD.get()));
    RunSeconds(2.1f);
    events.clear();
    screen->btnNext->onClick.Invoke();
    ASSERT_TRUE(RunUntil([&] { return Count("MEvent_LevelUIOpen") == 1; }, 1.0f));
    EXPECT_EQ(Count("MEvent_PinboardUIClearClose"), 1);
    // Without this event the solved ropes stay on the board, in contrast to next within a level,
    // which ends the game and empties ropeList.
    EXPECT_EQ(Count("MEvent_PinboardSingleGameEnd"), 0);
    EXPECT_FALSE(game->ropeList.empty());
}

TEST_F(ClearScreenTest, ButtonsShowDimmedThroughTheirGuardThenPopAlive) {
    player().unlockMap[1002] = 1;
    UIPinboardSingleClear* screen = SolveAndWait<UIPinboardSingleClear>(1001);
    ASSERT_NE(screen, nullptr);
    RunSeconds(0.5f);
    // Looks the label up by the child name "Text" with no null check, so a template that renames
    // the child must change this too.
    auto label = [](const engine::Button* b) {
        return b->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    };
    EXPECT_FALSE(screen->buttonsReady());
    for (const engine::Button* b : {screen->btnNext.get(), screen->btnReturn.get()}) {
        EXPECT_FALSE(b->interactable()) << "no press effect while it cannot answer";
        // The tint belongs to the button's target graphic and the label has a colour of its own,
        // so each fade is checked separately.
        EXPECT_LT(b->targetGraphic->currentTint().a, 0.75f) << b->gameObject()->name;
        EXPECT_LT(label(b)->color.a, 0.75f) << b->gameObject()->name;
    }

    // With the 0.5 s above this makes 2.05 s, shortly after the guard ends, so the sampling below
    // starts while the pop is still running.
    RunSeconds(1.55f);
    ASSERT_TRUE(screen->buttonsReady());
    // The pop is brief, so the peak over 30 frames, half a second, is kept. By the end of the loop
    // the scale must have settled at exactly 1.
    float largest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        largest = std::max(largest, screen->btnNext->transform()->localScale.x);
        _engine.RunFrame();
    }
    EXPECT_GT(largest, 1.04f) << "it pops as it comes alive";
    for (const engine::Button* b : {screen->btnNext.get(), screen->btnReturn.get()}) {
        EXPECT_TRUE(b->interactable());
        EXPECT_FLOAT_EQ(b->transform()->localScale.x, 1.0f);
        EXPECT_FLOAT_EQ(b->targetGraphic->currentTint().a, 1.0f);
        EXPECT_FLOAT_EQ(label(b)->color.a, 1.0f);
    }
}

TEST_F(ClearScreenTest, TheCardIsLaidOutForTheButtonsItShows) {
    // Next and return after 1001; next alone after 1002, the level's last.
    struct Fit {
        float margin;  // from the lowest shown button to the card's bottom edge
        float centre;
        float nameToButton;
    };
    // One entry for each sub-level in loop order. A failed assertion leaves the test, so both
    // entries exist when they are compared.
    std::vector<Fit> fits;
    for (int sub : {1001, 1002}) {
        SetFrontier(1, sub);
        player().unlockMap[1002] = 1;
        UIPinboardSingleClear* screen = SolveAndWait<UIPinboardSingleClear>(sub);
        ASSERT_NE(screen, nullptr) << sub;
        RunSeconds(0.6f);  // opened
        auto rect = [](const engine::Component* c) {
            return dynamic_cast<const engine::RectTransform*>(c->transform())->worldRect();
        };
        const engine::Rect card =
            dynamic_cast<engine::RectTransform*>(screen->transform()->Find("panel"))->worldRect();
        // Starts at the card's top edge so that any shown button lowers it; y grows upwards. With
        // a card bottom at 100 and a lowest button edge at 130, the margin is 30.
        float lowest = card.yMax();
        for (const engine::Button* b : {screen->btnNext.get(), screen->btnReturn.get()})
            if (Shown(b)) lowest = std::min(lowest, rect(b).y);
        fits.push_back({lowest - card.y, card.center().y, rect(screen->textLevel.get()).y - rect(screen->btnNext.get()).yMax()});
        CloseScreens();
    }
    EXPECT_NEAR(fits[0].margin, fits[1].margin, 1.0f) << "no empty space under a lone button";
    EXPECT_NEAR(fits[0].centre, fits[1].centre, 1.0f);
    EXPECT_NEAR(fits[0].nameToButton, fits[1].nameToButton, 1.0f);
}

TEST_F(ClearScreenTest, TheStageScreenShowsTheStagesLogosAndLeadsToTheLevelSelection) {
    // 1003 is the only sub-level of level 2, which is the last level of stage 1, so solving it
    // ends the stage.
    SetFrontier(2, 1003);
    UIPinboardStageClear* screen = SolveAndWait<UIPinboardStageClear>(1003);
    ASSERT_NE(screen, nullptr);
    // Stage 1 has two levels and the screen two rows of three places.
    ASSERT_EQ(screen->imageLogos.size(), 6u);
    EXPECT_TRUE(Shown(screen->imageLogos[0].get()));
    EXPECT_TRUE(Shown(screen->imageLogos[1].get()));
    EXPECT_FALSE(Shown(screen->imageLogos[2].get()));
    // Different sprites show that each place got its own level's logo rather than one logo twice.
    EXPECT_NE(screen->imageLogos[0]->sprite, screen->imageLogos[1]->sprite);
    // The two sit in the middle of the first row.
    EXPECT_FLOAT_EQ(screen->imageLogos[0]->rectTransform()->anchoredPosition().x,
                    -screen->imageLogos[1]->rectTransform()->anchoredPosition().x);
    EXPECT_TRUE(Shown(screen->btnToSelect.get()));
    EXPECT_FALSE(Shown(screen->btnReturn.get()));
    events.clear();
    screen->btnToSelect->onClick.Invoke();
    // Compares the whole list straight after the click, with no frame run: the close must come
    // before the open, and no other event may be sent.
    EXPECT_EQ(Names(), (std::vector<std::string>{"MEvent_PinboardUIStageClearClose", "MEvent_LevelUIOpen"}));
}
