/*
 * Checks the random tips that follow the tutorial: which levels show them, that the engine's
 * generator picks them, and that the line is emptied after the sixth level. Puzzle starts lead to
 * entries in hudTips, while processor() shows whether the guide has a step for the frontier.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/framework/ModuleEvents.h"
#include "game/level/GuideForceHintStep.h"
#include "game/level/GuideProcessor.h"
#include "tests/support/GuideFixture.h"

class GuideTipsTest : public GuideTest {
protected:
    // The tips shown on `starts` puzzle starts in a row.
    std::vector<std::string> PlayStarts(int starts) {
        // An index rather than an iterator, since the vector grows during the loop and may move
        // its contents.
        const std::size_t first = hudTips.size();
        for (int i = 0; i < starts; ++i) {
            StartPuzzle();
            // A second ready while playing draws nothing.
            Dispatch<MEvent_PinboardSingleGameReady>();
            EndPuzzle();
        }
        return {hudTips.begin() + static_cast<long>(first), hudTips.end()};
    }
};

TEST_F(GuideTipsTest, EveryPuzzleStartOfTheFirstLevelsDrawsATipFromTheEngineGenerator) {
    EnterGame(3001);
    // Seeded after EnterGame and again right before the second run, so both runs of eight draws
    // begin from the same state.
    engine::Random::InitState(20240601);
    const std::vector<std::string> first = PlayStarts(8);
    engine::Random::InitState(20240601);
    const std::vector<std::string> again = PlayStarts(8);

    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(again, first) << "the same seed gives the same tips";
    const auto tips = TranslatedTips();
    for (const std::string& tip : first)
        EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;
    // The seed is fixed, so this gives the same result on every run and doesn't hang on chance.
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u);
    EXPECT_EQ(Count("MEvent_GuideForceTipsOpen") + Count("MEvent_GuideSingleGameShow"), 0);
}

TEST_F(GuideTipsTest, OnlyTheFirstSixLevelsShowTips) {
    struct Case {
        int frontier;
        bool tips;
    };
    // Level 6 is the sixth of the list; 9999 is no sub-level at all.
    for (const Case c : {Case{6001, true}, Case{7001, false}, Case{9999, false}}) {
        SCOPED_TRACE("frontier " + std::to_string(c.frontier));
        EnterGame(c.frontier);
        // Cleared after entering, so what the change from the previous case sent is not counted.
        hudTips.clear();
        events.clear();
        EXPECT_EQ(processor()->guide() != nullptr, c.tips);
        StartPuzzle();
        engine.RunFrames(30);
        EXPECT_EQ(hudTips.size(), c.tips ? 1u : 0u);
        EXPECT_EQ(Count("MEvent_GuideForceTipsOpen") + Count("MEvent_GuideSingleGameShow") +
                      Count("MEvent_PinboardHint"),
                  0);
        EXPECT_EQ(TipsPanel(), nullptr);
        EndPuzzle();
    }
}

TEST_F(GuideTipsTest, MovingPastTheSixthLevelEmptiesTheTipsLine) {
    EnterGame(6001);
    PlayStarts(1);
    hudTips.clear();
    MoveFrontier(7001);
    // Exactly one entry: the line is emptied once and no new tip follows.
    EXPECT_EQ(hudTips, std::vector<std::string>{""});
    EXPECT_EQ(processor()->guide(), nullptr);
    EXPECT_EQ(processor()->lastLevelChange(), 7001);
    // A progress change that leaves the frontier where it is keeps the step.
    EnterGame(6001);
    // Kept only to compare addresses: a step built anew for the same frontier would count as a
    // change.
    IGuideStep* step = processor()->guide();
    Dispatch<MEvent_LevelDataChange>();
    EXPECT_EQ(processor()->guide(), step);
}
