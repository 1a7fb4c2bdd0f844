/*
 * Simulates a row of bodies, each held by a spring to its own fixed point, and checks that they
 * swing past the line and come to rest on it. The fixture places the bodies on their anchors,
 * Release moves them onto a curve, and the tests then step the engine and measure how far they are
 * from the line. Lengths are multiplied by the scale when written and divided by it when read, so
 * the same limits hold for each scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

using namespace engine;

namespace {

constexpr int JOINTS = 15;
const Vec2 END1{-3.0f, 0.0f};
const Vec2 END2{3.0f, 0.0f};

// A rope's twang: weightless bodies on springs to fixed points of the straight line, released
// from a curve through a pulled-away point. The parameter is the scene's units per Box2D unit:
// the same twang in a scene a hundred times larger looks the same.
class SpringChainTest : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        scale = GetParam();
        engine.AddSystem(std::make_unique<Physics2D>(scale), EngineSystem::ORDER_PHYSICS);
        GameObject* rope = GameObject::Create("rope");
        for (int i = 0; i < JOINTS; ++i) {
            float a = float(i) / float(JOINTS - 1);
            // The anchors are evenly spaced from END1 to END2; joint 7 of 0 to 14 gets a = 0.5 and
            // so the origin.
            Vec2 anchor = (END1 - (END1 - END2) * a) * scale;
            GameObject* go = GameObject::Create("joint" + std::to_string(i), rope);
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->gravityScale = 0.0f;
            auto* joint = go->AddComponent<SpringJoint2D>();
            // With both automatic settings off, the anchor and the zero length set below are kept,
            // so each spring pulls its body right onto its point.
            joint->autoConfigureConnectedAnchor = false;
            joint->autoConfigureDistance = false;
            joint->connectedAnchor = anchor;
            joint->distance = 0.0f;
            joint->frequency = 4.0f;
            go->transform()->localPosition = anchor;
            bodies.push_back(rb);
            anchors.push_back(anchor);
        }
    }

    // Places the bodies on a quadratic Bezier curve from END1 to END2, in unscaled units. pulledTo
    // is the control point, which the curve doesn't reach: for (0, 2) the middle body has t = 0.5
    // and y = 2 * 0.5 * 0.5 * 2 = 1.
    void Release(Vec2 pulledTo) {
        for (int i = 0; i < JOINTS; ++i) {
            float t = float(i) / float(JOINTS - 1);
            Vec2 p = END1 * ((1 - t) * (1 - t)) + pulledTo * (2 * (1 - t) * t) + END2 * (t * t);
            bodies[i]->transform()->localPosition = p * scale;
        }
    }

    // Compares world positions with the anchors. This works because the rope object keeps its
    // default transform, so the local positions written elsewhere are world positions too.
    float WorstDistance() const {
        float worst = 0.0f;
        for (int i = 0; i < JOINTS; ++i)
            worst = std::max(worst, Vec2::Distance(bodies[i]->transform()->position().xy(), anchors[i]));
        return worst / scale;
    }

    float Y(int joint) const { return bodies[joint]->transform()->position().y / scale; }

    float scale = 1.0f;
    HeadlessEngine engine;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Vec2> anchors;
};

TEST_P(SpringChainTest, ReleasedFromACurveItTwangsAndSettlesOnTheLine) {
    // At rest on their anchors and without gravity, the bodies must not drift.
    engine.RunFrame();
    EXPECT_LT(WorstDistance(), 1e-4f);

    Release({0.0f, 2.0f});
    const int middle = JOINTS / 2;
    float lowest = Y(middle);
    for (int frame = 0; frame < 78; ++frame) {  // 1.3 s
        engine.RunFrame();
        lowest = std::min(lowest, Y(middle));
    }
    EXPECT_LT(lowest, -0.05f) << "a spring overshoots the line";
    EXPECT_LT(WorstDistance(), 0.02f);
}

TEST_P(SpringChainTest, ParkedAsStaticItHoldsAnyPoseAndSpringsBackWhenDynamic) {
    for (Rigidbody2D* rb : bodies) rb->bodyType = RigidbodyType2D::Static;
    Release({0.0f, 2.0f});
    engine.RunFrames(30);
    // The height of the curve's middle, half of the 2 it was pulled to; the springs don't move a
    // static body.
    EXPECT_NEAR(Y(JOINTS / 2), 1.0f, 1e-5f);

    // The same joints take over again from the held pose; none is made anew.
    for (Rigidbody2D* rb : bodies) rb->bodyType = RigidbodyType2D::Dynamic;
    engine.RunFrames(90);
    EXPECT_LT(WorstDistance(), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Scales, SpringChainTest, ::testing::Values(1.0f, 100.0f));

}  // namespace
