#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "game/pinboard/PinObj.h"
#include "game/util/ObjectPool.h"
#include "tests/support/BoardFixture.h"

using engine::Vec2;

namespace {

int PooledJoints() {
    return TolkLib::ObjectPool::Instance()->Count(PinRope::SPRING_POOL_KEY);
}

// Largest distance of the twang's joints from the straight rope.
float Sag(const PinRope& rope) {
    float sag = 0.0f;
    for (const engine::SpringJoint2D* joint : rope.springJoints()) {
        sag = std::max(sag, rope.worldSoulLine.GetDistance(joint->transform()->localPosition.xy()));
    }
    return sag;
}

}  // namespace

TEST_F(BoardFixture, TwangSnapsBackAndItsJointsReturnToThePool) {
    Start(5, 3, {Rope(1, 1, 5, 1)});
    PinRope* rope = game->ropeList[0].get();
    Drag({3.0f, 1.0f}, {3.5f, 2.5f});
    ASSERT_TRUE(rope->isRunningSpring());
    ASSERT_EQ(rope->springJoints().size(), 15u);
    EXPECT_FALSE(rope->rendererLineBody->enabled());
    EXPECT_TRUE(rope->rendererLineSpring->enabled());
    // It starts on the curve through the release point and swings back toward the line.
    const float start = Sag(*rope);
    EXPECT_GT(start, 0.5f);
    Frames(12);
    EXPECT_LT(Sag(*rope), start * 0.5f);
    // The spring line follows the joints between the two ends.
    EXPECT_EQ(rope->rendererLineSpring->positionCount(), 17);

    Frames(70);  // past 1.3 s
    EXPECT_FALSE(rope->isRunningSpring());
    EXPECT_TRUE(rope->springJoints().empty());
    EXPECT_EQ(PooledJoints(), 15);
    EXPECT_TRUE(rope->rendererLineBody->enabled());
    EXPECT_FALSE(rope->rendererLineSpring->enabled());

    // The next twang, on any rope, takes the same joints back out of the pool.
    Drag({3.0f, 1.0f}, {2.5f, 2.5f});
    EXPECT_EQ(PooledJoints(), 0);
    EXPECT_EQ(rope->springJoints().size(), 15u);
}

TEST_F(BoardFixture, TwangRestartedWhileRunningReusesItsJoints) {
    Start(5, 3, {Rope(1, 1, 5, 1)});
    PinRope* rope = game->ropeList[0].get();
    rope->StartSpring({0.0f, 1.0f});
    const auto first = rope->springJoints();
    Frames(5);
    rope->StartSpring({1.0f, 0.5f});
    EXPECT_EQ(rope->springJoints(), first);
    EXPECT_EQ(PooledJoints(), 0);
}

TEST_F(BoardFixture, RopeDestroyedMidTwangLeavesNoJointsBehind) {
    Start(5, 3, {Rope(1, 1, 5, 1)});
    PinRope* rope = game->ropeList[0].get();
    rope->StartSpring({0.0f, 1.0f});
    Frames(5);
    std::vector<engine::Ref<engine::SpringJoint2D>> joints;
    for (auto* joint : rope->springJoints()) joints.emplace_back(joint);
    engine::Ref<engine::LineRenderer> springLine = rope->rendererLineSpring;
    game->ReleaseAllLine();
    Frames(80);
    EXPECT_EQ(PooledJoints(), 0);
    for (const auto& joint : joints) EXPECT_FALSE(joint);
    EXPECT_FALSE(springLine);
}

TEST_F(BoardFixture, TouchPolygonSurroundsTheRope) {
    // Wide touch areas, as with the default settings: the polygon is exact at the grid's ends.
    game->ropeWidth = 3.5f;
    Start(3, 3, {Rope(3, 1, 3, 3), Rope(1, 1, 2, 3)});
    const auto vertical = game->ropeList[0]->collider->path();
    const float x = game->GetPinPosition(3, 1).x;
    const float lo = game->GetPinPosition(3, 1).y;
    const float hi = game->GetPinPosition(3, 3).y;
    EXPECT_EQ(vertical, (std::vector<Vec2>{{x - 3.5f, lo}, {x - 3.5f, hi}, {x + 3.5f, hi}, {x + 3.5f, lo}}));

    // A sloped rope's polygon runs along it: its corners lie 3.5 above and below the rope's
    // ends, on the perpendiculars through them.
    const PinRope& sloped = *game->ropeList[1];
    const auto poly = sloped.collider->path();
    ASSERT_EQ(poly.size(), 4u);
    const Vec2 a = sloped.worldPort1;
    const Vec2 b = sloped.worldPort2;
    const Vec2 along = (b - a) / Vec2::Distance(a, b);
    for (const Vec2& corner : poly) {
        const float t = Vec2::Dot(corner - a, along);
        const bool atEnd = std::fabs(t) < 1e-4f || std::fabs(t - Vec2::Distance(a, b)) < 1e-4f;
        EXPECT_TRUE(atEnd) << corner.x << ", " << corner.y;
        EXPECT_NEAR(sloped.worldSoulLine.GetDistance(corner), 3.5f * std::cos(std::atan(2.0f)), 1e-4f);
    }
}

TEST_F(BoardFixture, PositionsAndRopesAreBuiltAsTheRulesSay) {
    GridRope::MAX_ID = 1;  // as in a fresh run
    Start(3, 3, {Rope(1, 1, 3, 3)});
    // Positions: named by grid position, centred on the pins container, a pin where a rope ends.
    EXPECT_EQ(game->GetPinPosition(1, 1), engine::Vec3(-1.0f, -1.0f, 0.0f));
    EXPECT_EQ(game->GetPinPosition(3, 3), engine::Vec3(1.0f, 1.0f, 0.0f));
    PinObj* corner = game->TryGetPin(Vector2Int{3, 2});
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->gameObject()->name, "pin3_2");
    EXPECT_EQ(corner->transform()->parent(), game->transPins.get());
    EXPECT_EQ(corner->transform()->localPosition, game->GetPinPosition(3, 2));
    for (auto [pos, hasPin] :
         {std::pair{Vector2Int{1, 1}, true}, {Vector2Int{3, 3}, true}, {Vector2Int{2, 2}, false}}) {
        const engine::Transform* t = game->TryGetPin(pos)->transform();
        EXPECT_EQ(t->Find("pin")->gameObject()->activeSelf(), hasPin);
        EXPECT_EQ(t->Find("none")->gameObject()->activeSelf(), !hasPin);
    }
    // The first rope of a run is "rope1", the next "rope2", under the ropes container.
    ASSERT_EQ(game->ropeList.size(), 1u);
    EXPECT_EQ(game->ropeList[0]->gameObject()->name, "rope1");
    EXPECT_EQ(game->ropeList[0]->transform()->parent(), game->transRopes.get());
    target->SetRope(1, 2, 2, 3);
    EXPECT_EQ(target->ropeList.back()->gameObject()->name, "rope3");
}

TEST_F(BoardFixture, ReleasedBoardCanBeBuiltAgain) {
    Start(3, 3, {Rope(1, 1, 3, 1)});
    game->Release();
    EXPECT_TRUE(game->ropeList.empty());
    EXPECT_EQ(game->TryGetPin(Vector2Int{1, 1}), nullptr);
    game->SetSize(4, 2);
    game->InitMap();
    game->SetStartRopes({Rope(1, 1, 4, 2)});
    Frames(1);
    EXPECT_NE(game->TryGetPin(Vector2Int{4, 2}), nullptr);
    EXPECT_EQ(game->transPins->gameObject()->GetComponentsInChildren<PinObj>().size(), 8u);
}
