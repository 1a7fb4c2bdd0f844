/*
 * Runs tweens on a headless engine at 60 frames per second and compares the target's transform,
 * the tween handle and the completion callback at chosen frames. The fixture adds the tween system
 * before any tween is made and gives each test a fresh target. Together the tests cover the ways a
 * tween ends: by finishing its loops, by an explicit kill, and by the death of its target.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.AddSystem(std::make_unique<TweenSystem>(), EngineSystem::ORDER_ANIMATION);
        target = GameObject::Create("target")->transform();
    }

    HeadlessEngine engine;
    Transform* target = nullptr;
};

// 0.5 s cycles at 60 frames per second: 30 frames each.
TEST_F(TweenTest, FiniteLoopsEndOnTheirLastCycleAndCompleteOnce) {
    struct Case {
        int loops;
        LoopType type;
        float end;
    };
    // A yoyo with an even number of cycles ends back at its start, 0, and with an odd number at 1.
    // Zero loops count as one cycle.
    const Case cases[] = {
        {1, LoopType::Restart, 1.0f}, {2, LoopType::Restart, 1.0f}, {0, LoopType::Restart, 1.0f},
        {2, LoopType::Yoyo, 0.0f},    {3, LoopType::Yoyo, 1.0f},
    };
    for (const Case& c : cases) {
        target->localPosition = Vec3(0.0f, 0.0f, 0.0f);
        int completions = 0;
        // The callback refers to a local of this loop pass, so the tween has to be over before the
        // pass ends; the frames run below see to that.
        Tween t = Tween::LocalMoveY(target, 1.0f, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        int cycles = c.loops < 1 ? 1 : c.loops;
        // Stops halfway through the last cycle: with 3 loops, 75 frames are two full cycles and 15
        // frames more.
        engine.RunFrames(30 * cycles - 15);
        EXPECT_TRUE(t.IsActive()) << c.loops;
        EXPECT_EQ(t.CompletedLoops(), cycles - 1) << c.loops;
        EXPECT_EQ(completions, 0) << c.loops;
        // Passes the end by 5 frames, which would also show a second completion or a drift off the
        // end value.
        engine.RunFrames(20);
        EXPECT_FALSE(t.IsActive()) << c.loops;
        EXPECT_EQ(target->localPosition.y, c.end) << c.loops;
        EXPECT_EQ(completions, 1) << c.loops;
    }
}

TEST_F(TweenTest, EndlessYoyoRunsUntilKilledByItsTarget) {
    bool completed = false;
    Tween t =
        Tween::Scale(target, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            completed = true;
        });
    // 600 frames are 10 s or 20 cycles; the check below asks for 19, leaving room for rounding at
    // the last boundary.
    engine.RunFrames(600);
    EXPECT_TRUE(t.IsActive());
    EXPECT_GE(t.CompletedLoops(), 19);
    EXPECT_FALSE(completed);
    engine.RunFrames(15);  // a quarter of the way back or forth
    // Halfway through a cycle the linear scale between 1 and 2 is 1.5 in either direction, so the
    // check need not know which way it runs.
    EXPECT_NEAR(target->localScale.x, 1.5f, 0.02f);

    EXPECT_EQ(Tween::Kill(target->gameObject()), 1);
    Vec3 held = target->localScale;
    engine.RunFrames(10);
    EXPECT_EQ(target->localScale, held);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, WorldMoveUnderAMovedParentAndDeathWithItsTarget) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->localPosition = Vec3(1.0f, 1.0f, 0.0f);
    target->SetParent(parent->transform(), false);
    Tween::Move(target, Vec3(5.0f, 3.0f, 0.0f), 0.25f).SetEase(Ease::InOutCirc);
    // The move takes 15 frames and one more is run. With the parent at (1, 1, 0), world (5, 3, 0)
    // is local (4, 2, 0).
    engine.RunFrames(16);
    EXPECT_EQ(target->position(), Vec3(5.0f, 3.0f, 0.0f));
    EXPECT_EQ(target->localPosition, Vec3(4.0f, 2.0f, 0.0f));

    bool completed = false;
    Tween t = Tween::LocalMoveX(target, 9.0f, 0.5f).OnComplete([&] { completed = true; });
    engine.RunFrame();
    // Destroying the parent takes the target with it, so from here on the test reads the tween
    // handle and leaves the target pointer alone.
    Destroy(parent);
    engine.RunFrames(40);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
}

}  // namespace
