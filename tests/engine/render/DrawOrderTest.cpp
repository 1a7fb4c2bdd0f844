/*
 * Checks the order in which sprites reach the draw list, and the camera's mapping between world
 * and screen. Renderers are made in a headless engine, BuildWorld turns the visible ones into
 * commands, and the commands are compared by creation number. Sorting layers are static state, so
 * they are set before each test and cleared after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

const char* SQUARE_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect width="100" height="100" fill="#ffffff"/></svg>)";

class DrawOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Layers draw in the order of this list, the first one at the back.
        SortingLayer::SetLayers({"Background", "Default", "Front"});
        GameObject::Create("camera")->AddComponent<Camera>();
        sprite = Sprite::FromTexture(Texture::FromSvg(SQUARE_SVG, "square"));
    }
    void TearDown() override { SortingLayer::SetLayers({}); }

    // The order of calls matters: renderers with equal layer and order are drawn in the order they
    // were created.
    SpriteRenderer* Add(const char* name, const char* layer, int order) {
        auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    }

    // Built with the fixture, before SetUp runs, so the engine exists when the first object is
    // created.
    HeadlessEngine engine;
    std::shared_ptr<Sprite> sprite;
};

}  // namespace

// One list drawn frame after frame: it keeps the last order while nothing changes, and any
// change of layer, order or of what is drawn sorts it again.
TEST_F(DrawOrderTest, SortsByLayerThenOrderThenCreationFrameAfterFrame) {
    // The numbers pull against the layers: frontLow has the lowest order yet is drawn last, and
    // back has the highest yet is drawn first. This fails if order is compared before layer.
    SpriteRenderer* frontLow = Add("frontLow", "Front", -5);
    SpriteRenderer* defaultHigh = Add("defaultHigh", "Default", 10);
    SpriteRenderer* defaultFirst = Add("defaultFirst", "Default", 3);
    SpriteRenderer* defaultSecond = Add("defaultSecond", "Default", 3);
    SpriteRenderer* back = Add("back", "Background", 100);
    SpriteRenderer* hidden = Add("hidden", "Default", 0);
    hidden->gameObject()->SetActive(false);

    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<SpriteRenderer*> want;
    };
    // Changes add up from step to step. That is why hidden, with order 0, lands just before
    // defaultHigh, whose order is 1 by then, and why back follows frontLow in "Front": 100 against
    // -5. When the layers are turned round, both lead, as back has already left "Background".
    const Step steps[] = {
        {"first frame", [] {}, {back, defaultFirst, defaultSecond, defaultHigh, frontLow}},
        {"nothing changed", [] {}, {back, defaultFirst, defaultSecond, defaultHigh, frontLow}},
        {"new order", [&] { defaultHigh->sortingOrder = 1; }, {back, defaultHigh, defaultFirst, defaultSecond, frontLow}},
        {"new layer", [&] { back->sortingLayerName = "Front"; }, {defaultHigh, defaultFirst, defaultSecond, frontLow, back}},
        {"one more drawn", [&] { hidden->gameObject()->SetActive(true); },
         {hidden, defaultHigh, defaultFirst, defaultSecond, frontLow, back}},
        {"one fewer drawn", [&] { defaultFirst->SetEnabled(false); }, {hidden, defaultHigh, defaultSecond, frontLow, back}},
        {"layers redefined", [] { SortingLayer::SetLayers({"Front", "Default", "Background"}); },
         {frontLow, back, hidden, defaultHigh, defaultSecond}},
    };
    DrawList list;
    for (const Step& step : steps) {
        step.change();
        RenderSystem::BuildWorld(list, 540, 960);
        std::vector<std::uint64_t> got, want;
        for (auto& c : list.commands()) got.push_back(c.creation);
        // Comparing whole lists of creation numbers also catches a missing or surplus command.
        for (SpriteRenderer* r : step.want) want.push_back(r->creationOrder());
        EXPECT_EQ(got, want) << step.name;
    }
}

TEST_F(DrawOrderTest, UnknownLayerSortsAsDefaultWithOneLogLine) {
    LogCapture log;
    // The orders run against creation, so b has to come out first if the fallback layer still
    // sorts by order.
    Add("a", "NoSuchLayer", 1);
    Add("b", "NoSuchLayer", 0);
    DrawList list;
    RenderSystem::BuildWorld(list, 540, 960);
    // The second build looks the unknown name up again; the count of 1 shows that it is not logged
    // for every frame or renderer.
    RenderSystem::BuildWorld(list, 540, 960);
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].layer, SortingLayer::ValueOf("Default"));
    EXPECT_EQ(log.Count("Unknown sorting layer : NoSuchLayer"), 1);
}

TEST_F(DrawOrderTest, CameraMapsWorldToScreenAndBack) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->orthographicSize = 5.0f;  // 960 px / 10 units
    cam->transform()->localPosition = {1.0f, 2.0f, -10.0f};
    // One unit is 96 pixels and the camera's position (1, 2) falls on the centre (270, 480). One
    // unit right gives 270 + 96 = 366, five up give 480 + 480 = 960, and 2.8125 left gives 270 -
    // 270 = 0.
    struct Case {
        Vec3 world;
        Vec2 screen;
    } cases[] = {{{1, 2, 0}, {270, 480}},
                 {{2, 2, 0}, {366, 480}},
                 {{1, 7, 0}, {270, 960}},
                 {{-1.8125f, -3, 0}, {0, 0}}};
    for (auto& c : cases) {
        Vec3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        // The way back starts from the expected screen point, not from s, so an error in one
        // direction cannot cancel one in the other.
        Vec3 back = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 0});
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}
