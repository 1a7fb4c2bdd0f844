#include <gtest/gtest.h>

#include "engine/assets/Prefab.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/pinboard/mode/ModePinboardGameControl.h"
#include "game/pinboard/mode/ModePinboardGameHint.h"
#include "tests/support/BoardFixture.h"

using PinboardGame::Mode::ModePinboardGameControl;
using PinboardGame::Mode::ModePinboardGameHint;

namespace {

// Two moves: the bottom rope onto (3,3), then the top rope onto (3,4).
const std::vector<RopeChangeRecord> SOLUTION = {BoardFixture::Move(1, 1, 5, 1, 3, 3),
                                                BoardFixture::Move(1, 5, 5, 5, 3, 4)};

}  // namespace

class HintFixture : public BoardFixture {
protected:
    HintFixture() {
        auto* symbol = engine::GameObject::Create("symbol", game->transPins->gameObject());
        symbol->SetActive(false);
        controller->transHint = symbol->transform();
        controller->hintPinTemplate = std::make_shared<engine::Prefab>(
            [](engine::GameObject* parent) { return engine::GameObject::Create("marker", parent); });
        Start(5, 5, {Rope(1, 1, 5, 1), Rope(1, 5, 5, 5)}, SOLUTION);
        controller->SetModeHint();
        hint()->resultList = SOLUTION;
        hint()->ShowHintNext();
    }

    ModePinboardGameHint* hint() const {
        return dynamic_cast<ModePinboardGameHint*>(controller->modeControl.get());
    }

    // The hinted rope shows the hint material and the marker stands on the hinted corner.
    void ExpectHinting(Vector2Int port1, Vector2Int port2, Vector2Int corner) {
        PinRope* rope = game->TryGetRope(port1, port2);
        ASSERT_NE(rope, nullptr);
        EXPECT_EQ(rope->rendererLineBody->sharedMaterial, controller->matHint);
        EXPECT_TRUE(controller->transHint->gameObject()->activeSelf());
        ASSERT_NE(hint()->hintPin(), nullptr);
        EXPECT_TRUE(hint()->hintPin()->activeSelf());
        EXPECT_EQ(hint()->hintPin()->transform()->parent(), game->TryGetPin(corner)->transform());
    }
};

TEST_F(HintFixture, FollowsTheStoredSolutionToTheMatch) {
    ExpectHinting({1, 1}, {5, 1}, {3, 3});
    // The symbol travels from the rope's middle to the corner.
    const engine::Vec3 start = controller->transHint->position();
    Frames(30);
    const engine::Vec3 corner = game->transPins->TransformPoint(game->GetPinPosition(3, 3));
    EXPECT_LT((controller->transHint->position() - corner).Magnitude(), (start - corner).Magnitude());

    // Held: the hint is hidden and the rope has its own material again.
    Press({3.0f, 1.0f});
    EXPECT_FALSE(controller->transHint->gameObject()->activeSelf());
    EXPECT_EQ(control()->currentRope->rendererLineBody->sharedMaterial, game->matRope);
    // Let go without a move: the same hint again.
    Release({2.5f, 2.5f});
    ExpectHinting({1, 1}, {5, 1}, {3, 3});
    EXPECT_EQ(hint()->currentIndex, 0u);

    Drag({3.0f, 1.0f}, {3.0f, 3.0f});
    EXPECT_EQ(hint()->currentIndex, 1u);
    ExpectHinting({1, 5}, {5, 5}, {3, 4});
    EXPECT_EQ(std::count(events.begin(), events.end(), "matched"), 0);
    // The last move solves it; the hint mode reports the match through the play mode's callback.
    Drag({3.0f, 5.0f}, {3.0f, 4.0f});
    EXPECT_EQ(hint()->currentIndex, 2u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "matched"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "break hint"), 0);
}

TEST_F(HintFixture, AnotherMoveBreaksTheHintOnceAndKeepsTheMoves) {
    Drag({3.0f, 1.0f}, {2.0f, 3.0f});
    EXPECT_EQ(std::count(events.begin(), events.end(), "break hint"), 1);
    auto* play = dynamic_cast<ModePinboardGameControl*>(controller->modeControl.get());
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->changeRecords.size(), 1u);
    EXPECT_EQ(play->changeRecords[0].ToString(), "(1,1) | (5,1) | (2,3)");
    // The hint is gone from the board.
    EXPECT_FALSE(controller->transHint->gameObject()->activeSelf());
    // Play goes on normally.
    Drag({3.0f, 5.0f}, {3.0f, 4.0f});
    EXPECT_EQ(std::count(events.begin(), events.end(), "break hint"), 1);
    EXPECT_EQ(play->changeRecords.size(), 2u);
}

TEST_F(BoardFixture, RedoSpringTwangsTheUndoneRopeTowardItsFormerCorner) {
    Start(5, 5, {Rope(1, 1, 5, 1)});
    controller->PlayRedoSpring(Move(1, 1, 5, 1, 3, 3));
    PinRope* rope = game->TryGetRope({1, 1}, {5, 1});
    ASSERT_TRUE(rope->isRunningSpring());
    EXPECT_EQ(events, std::vector<std::string>{"redo spring (1,1)-(5,1)"});
    // The middle joint starts half way to the former corner.
    const engine::Vec3 middle = rope->springJoints()[7]->transform()->localPosition;
    EXPECT_NEAR(middle.y, (game->GetPinPosition(1, 1).y + game->GetPinPosition(3, 3).y) * 0.5f, 1e-4f);
    controller->PlayRedoSpring(std::nullopt);
    controller->PlayRedoSpring(Move(2, 2, 4, 4, 3, 3));
    EXPECT_EQ(events.size(), 1u);
}
