/*
 * Checks which colliders a point query reports, in what order, and in which units. The fixture
 * builds one scene of overlapping shapes, and its tests compare the names of the objects hit, so
 * both membership and order count. Queries are made straight after a change, without running a
 * frame, which requires moves, enabling and destruction to show up immediately. Separate tests
 * cover a physics world with another scale and polygon paths that can't form a shape.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace engine;

namespace {

// A board-like scene: a big touch catcher made first, pins under a scaled container, an
// L-shaped rope area, and colliders that are disabled or inactive.
class OverlapPointTest : public ::testing::Test {
protected:
    // The order of creation is part of the expected results: box, off, pinA, rope, inactive, late.
    // A new collider placed between them changes the lists the tests compare.
    void SetUp() override {
        physics = engine.AddSystem(std::make_unique<Physics2D>(), EngineSystem::ORDER_PHYSICS);
        GameObject::Create("box")->AddComponent<BoxCollider2D>()->size = Vec2(4.0f, 4.0f);
        off = Circle("off", nullptr, Vec2(0.0f, 0.0f), 0.5f);
        off->SetEnabled(false);
        GameObject* pins = GameObject::Create("pins");
        // The container doubles what is under it: pinA at local (1, 0) with radius 0.5 ends up
        // centred on (2, 0) with radius 1, covering x from 1 to 3.
        pins->transform()->localScale = Vec3(2.0f, 2.0f, 1.0f);
        Circle("pinA", pins, Vec2(1.0f, 0.0f), 0.5f);
        auto* rope = GameObject::Create("rope")->AddComponent<PolygonCollider2D>();
        // A square from -1 to 1 with its upper right quarter cut out, so it is concave.
        rope->SetPath(0, {{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}});
        Circle("inactive", nullptr, Vec2(0.0f, 0.0f), 1.0f)->gameObject()->SetActive(false);
        late = Circle("late", nullptr, Vec2(0.0f, 0.0f), 1.0f);
    }

    // Position and radius are in the parent's space; a null parent puts the object at the root of
    // the scene.
    CircleCollider2D* Circle(const char* name, GameObject* parent, Vec2 at, float radius) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->localPosition = at;
        auto* c = go->AddComponent<CircleCollider2D>();
        c->radius = radius;
        return c;
    }

    static std::vector<std::string> Hits(Vec2 p) {
        std::vector<std::string> names;
        for (Collider2D* c : Physics2D::OverlapPointAll(p)) names.push_back(c->gameObject()->name);
        return names;
    }

    HeadlessEngine engine;
    Physics2D* physics = nullptr;
    CircleCollider2D* off = nullptr;
    CircleCollider2D* late = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(OverlapPointTest, ListsEveryColliderUnderThePointInCreationOrder) {
    struct Case {
        Vec2 point;
        Names expected;
    };
    // The point (0.5, 0.5) is 0.71 from the origin, inside late's radius of 1. The box ends at x =
    // 2, so (2.9, 0) leaves it but is still within the pin's reach of 3.
    const Case cases[] = {
        {{-0.5f, -0.5f}, {"box", "rope", "late"}},
        {{0.5f, 0.5f}, {"box", "late"}},  // the notch of the L is not the rope's
        {{2.0f, 0.0f}, {"box", "pinA"}},  // the pin sits at its world position ...
        {{2.9f, 0.0f}, {"pinA"}},         // ... with its radius scaled by its container
        {{0.0f, 3.5f}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hits(c.point), c.expected) << "at " << c.point.x << ", " << c.point.y;
}

TEST_F(OverlapPointTest, FollowsMovesEnablingAndDestruction) {
    late->transform()->localPosition = Vec3(10.0f, 10.0f, 0.0f);
    EXPECT_EQ(Hits({0.5f, 0.5f}), Names{"box"});
    EXPECT_EQ(Hits({10.2f, 9.8f}), Names{"late"});

    // Enabled later, it still takes its place by creation.
    off->SetEnabled(true);
    // The point is 0.28 from the origin, inside off's radius of 0.5, and it lies in the rope's
    // notch; late has moved away.
    EXPECT_EQ(Hits({0.2f, 0.2f}), (Names{"box", "off"}));

    engine.RunFrames(3);  // stepping keeps static colliders where their objects are
    EXPECT_EQ(Hits({10.2f, 9.8f}), Names{"late"});

    DestroyImmediate(off->gameObject());
    EXPECT_EQ(Hits({0.2f, 0.2f}), Names{"box"});
}

TEST(OverlapPointScaleTest, ShapesAndQueriesAreInSceneUnitsWhateverTheWorldScale) {
    HeadlessEngine engine;
    // With 100 scene units per Box2D unit, sizes and query points are still given in scene units.
    // The pin covers x from 150 to 250 and the box x from -200 to 200, y from -50 to 50, so 240
    // hits the pin alone, (140, 40) the box alone and (160, 10) both.
    engine.AddSystem(std::make_unique<Physics2D>(100.0f), EngineSystem::ORDER_PHYSICS);
    GameObject* pin = GameObject::Create("pin");
    pin->transform()->localPosition = Vec3(200.0f, 0.0f, 0.0f);
    pin->AddComponent<CircleCollider2D>()->radius = 50.0f;
    GameObject::Create("box")->AddComponent<BoxCollider2D>()->size = Vec2(400.0f, 100.0f);
    EXPECT_EQ(Physics2D::OverlapPointAll({240.0f, 0.0f}).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPointAll({140.0f, 40.0f}).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPointAll({160.0f, 10.0f}).size(), 2u);
    EXPECT_TRUE(Physics2D::OverlapPointAll({260.0f, 0.0f}).empty());
}

TEST(PolygonPathTest, UnusablePathsGiveNoShapeAndOneLogLine) {
    HeadlessEngine engine;
    engine.AddSystem(std::make_unique<Physics2D>(), EngineSystem::ORDER_PHYSICS);
    struct Case {
        std::vector<Vec2> path;
        const char* log;
    };
    // Too few points, points on one line with the first repeated, and a path whose first and third
    // edges cross at (1, 1).
    const Case cases[] = {
        {{{0, 0}, {1, 1}}, "has no area"},
        {{{0, 0}, {1, 1}, {2, 2}, {0, 0}}, "has no area"},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "crosses itself"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the line counts from adding up.
        LogCapture log;
        auto* poly = GameObject::Create("bad")->AddComponent<PolygonCollider2D>();
        poly->SetPath(0, c.path);
        EXPECT_EQ(log.Count(c.log), 1) << c.log;
        EXPECT_TRUE(Physics2D::OverlapPointAll({1.0f, 0.5f}).empty()) << c.log;
        DestroyImmediate(poly->gameObject());
    }
}

}  // namespace
