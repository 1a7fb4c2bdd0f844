/*
 * Taps on a board in rope-setting mode choose two positions in turn, and the test checks when a
 * pair becomes a rope, is refused or is cleared.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/pinboard/mode/ModeSetRope.h"
#include "tests/support/BoardFixture.h"

using PinboardGame::Mode::ModeSetRope;

class SetRopeFixture : public BoardFixture {
protected:
    SetRopeFixture() {
        Start(3, 3, {Rope(1, 1, 3, 3)});
        // The mode set up by Start is ended before it is replaced, and the new one must be started
        // before it gets any taps.
        controller->modeControl->End();
        controller->modeControl = std::make_shared<ModeSetRope>(game);
        controller->modeControl->Start();
    }
    ModeSetRope* mode() const { return dynamic_cast<ModeSetRope*>(controller->modeControl.get()); }
    void Tap(engine::Vec2 at) {
        Press(at);
        Release(at);
    }
};

TEST_F(SetRopeFixture, TapsPlaceRopesBetweenPositions) {
    engine::LogCapture log;
    Tap({1.0f, 3.0f});
    ASSERT_NE(mode()->firstPin.get(), nullptr);
    EXPECT_TRUE(log.Contains("onClick pin : 1, 3"));
    // Tapped again: the choice is cleared.
    Tap({1.0f, 3.0f});
    EXPECT_EQ(mode()->firstPin.get(), nullptr);

    // A rope that would cross (1,1)-(3,3) is refused and the first choice stays.
    Tap({1.0f, 3.0f});
    Tap({3.0f, 1.0f});
    EXPECT_EQ(mode()->firstPin->pinPos, (Vector2Int{1, 3}));
    EXPECT_TRUE(mode()->startRopeList.empty());

    // (1,3) is still chosen after the refusal, so this single tap completes a rope that stays
    // clear of the diagonal.
    Tap({1.0f, 2.0f});
    ASSERT_EQ(mode()->startRopeList.size(), 1u);
    EXPECT_EQ(mode()->startRopeList[0].ToString(), "(1,3) | (1,2)");
    EXPECT_EQ(mode()->firstPin.get(), nullptr);
    // The list held only the tapped rope; now it also counts the diagonal the board started with.
    mode()->GetCurRopes();
    EXPECT_EQ(mode()->startRopeList.size(), 2u);
}
