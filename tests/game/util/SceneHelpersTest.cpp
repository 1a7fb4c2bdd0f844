/*
 * Checks small scene helpers: depth sorting, destroy handlers, pointer events, way points, image
 * pivots and tiled textures. Each test makes a HeadlessEngine first and then builds its own few
 * objects. Some helpers are driven by hand through EnterFrame's Update or LateUpdate instead of a
 * whole engine frame, so only the helper under test moves on.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/EnterFrame.h"
#include "game/util/DepthSort.h"
#include "game/util/DestroyCallback.h"
#include "game/util/DisplayUtils.h"
#include "game/util/EventTriggerComponent.h"
#include "game/util/TiledImage.h"
#include "game/util/WayPoints.h"

namespace {

using namespace TolkLib::Utils;
using TolkLib::UI::EventTriggerComponent;

// Makes a root object, so the local position given here is also its world position.
engine::SpriteRenderer* SpriteAt(float x, float y) {
    engine::GameObject* go = engine::GameObject::Create("sprite");
    go->transform()->localPosition = {x, y, 0.0f};
    return go->AddComponent<engine::SpriteRenderer>();
}

// Sorting goes by falling y, and for equal y by falling x, so the sprite at (5, 2) comes before
// the one at (0, 2). The caller's list itself is reordered, and the sorting orders count up from 1
// in that order.
TEST(DepthSort, LowerSpritesAreDrawnLater) {
    engine::HeadlessEngine eng;
    engine::SpriteRenderer* at3 = SpriteAt(0, 3);
    engine::SpriteRenderer* at1 = SpriteAt(0, 1);
    engine::SpriteRenderer* at2 = SpriteAt(0, 2);
    engine::SpriteRenderer* at2right = SpriteAt(5, 2);
    DepthSort::List list{at3, at1, at2, at2right};
    auto sorter = std::make_shared<DepthSort>(list);
    sorter->start();
    EnterFrame::instance().Update();
    EXPECT_EQ(list, (DepthSort::List{at3, at2right, at2, at1}));
    EXPECT_EQ(at3->sortingOrder, 1);
    EXPECT_EQ(at2right->sortingOrder, 2);
    EXPECT_EQ(at1->sortingOrder, 4);

    sorter->dispose();
    // At y = 10 this sprite would sort first and get order 1; it keeps 4 because a disposed sorter
    // no longer reacts to Update.
    at1->transform()->localPosition.y = 10.0f;
    EnterFrame::instance().Update();
    EXPECT_EQ(at1->sortingOrder, 4);
}

TEST(DestroyCallback, EveryHandlerRunsOnceWhenTheObjectGoes) {
    engine::HeadlessEngine eng;
    engine::GameObject* go = engine::GameObject::Create("panel");
    int calls = 0;
    auto* report = go->AddComponent<DestroyCallback>();
    report->callback.push_back([&] { ++calls; });
    report->callback.push_back([&] { calls += 10; });
    engine::Destroy(go);
    // A second Destroy before the frame ends must not run the handlers again: the sum is 1 + 10 =
    // 11, not 22.
    engine::Destroy(go);
    eng.RunFrame();
    EXPECT_EQ(calls, 11);
}

// The listener receives only the object. The event itself is reached through the static eventData,
// which is set for the length of the call and null afterwards, so a listener must read it while it
// runs.
TEST(EventTriggerComponent, ActionsGetTheObjectAndTheEventOnlyDuringTheCall) {
    engine::HeadlessEngine eng;
    engine::GameObject* go = engine::GameObject::Create("click area");
    auto* trigger = go->AddComponent<EventTriggerComponent>();
    engine::GameObject* clicked = nullptr;
    engine::PointerEventData* seen = nullptr;
    trigger->onClick.AddListener([&](engine::GameObject* target) {
        clicked = target;
        seen = EventTriggerComponent::eventData;
    });
    engine::PointerEventData data;
    EXPECT_TRUE(engine::EventSystem::Execute(go, engine::PointerEventHandler::Click, data));
    EXPECT_EQ(clicked, go);
    EXPECT_EQ(seen, &data);
    EXPECT_EQ(EventTriggerComponent::eventData, nullptr);
    // Without a listener the event is still taken, and nothing is called.
    EXPECT_TRUE(engine::EventSystem::Execute(go, engine::PointerEventHandler::Drag, data));
}

// The point at (1, 2) under a parent at (10, 0) gives (11, 2, 0). The first call to GetPosList
// stores the list, so later moves of the points do not change it.
TEST(WayPoints, PositionsAreTakenOnceInWorldSpace) {
    engine::HeadlessEngine eng;
    engine::GameObject* parent = engine::GameObject::Create("path");
    parent->transform()->localPosition = {10, 0, 0};
    engine::GameObject* p1 = engine::GameObject::Create("p1", parent);
    p1->transform()->localPosition = {1, 2, 0};
    auto* points = parent->AddComponent<WayPoints>();
    points->wayPoints = {p1->transform(), parent->transform()};
    EXPECT_EQ(points->GetPosList(), (std::vector<engine::Vec3>{{11, 2, 0}, {10, 0, 0}}));
    p1->transform()->localPosition = {0, 0, 0};
    EXPECT_EQ(points->GetPosList()[0], (engine::Vec3{11, 2, 0}));
}

TEST(DisplayUtils, ImagePivotFollowsTheSpritePivot) {
    engine::HeadlessEngine eng;
    auto texture = engine::Texture::CreateBlank(40, 20, "logo");
    auto sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 40, 20), engine::Vec2(10, 15));
    engine::RectTransform* rect = engine::RectTransform::Create("logo", nullptr);
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->SetNativeSize();
    DisplayUtils::ApplyImagePivotToSprite(image, sprite);
    EXPECT_EQ(rect->pivot, engine::Vec2(0.25f, 0.75f));
}

TEST(TiledImage, RepeatsTheTextureAtItsPixelSize) {
    engine::HeadlessEngine eng;
    engine::RectTransform* root = engine::RectTransform::Create("canvas", nullptr);
    auto* canvas = root->gameObject()->AddComponent<engine::Canvas>();
    canvas->UpdateLayout(1440, 2560);
    // The tile counts below depend on this factor, so the test stops here if it differs.
    ASSERT_EQ(canvas->scaleFactor(), 2.0f);
    engine::RectTransform* rect = engine::RectTransform::Create("background", root);
    rect->sizeDelta = {64.0f, 48.0f};
    auto* tiled = rect->gameObject()->AddComponent<TolkLib::UI::TiledImage>();
    tiled->texture = engine::Texture::CreateBlank(32, 16, "tile");
    tiled->LateUpdate();
    // The 64x48 rectangle covers 128x96 pixels at scale 2, which holds 128 / 32 = 4 tiles across
    // and 96 / 16 = 6 down.
    EXPECT_EQ(tiled->uvRect, engine::Rect(0, 0, 4, 6));
    rect->sizeDelta = {16.0f, 16.0f};
    tiled->LateUpdate();
    // A new size is picked up by the next LateUpdate: 16x16 units are 32x32 pixels, one tile
    // across and two down.
    EXPECT_EQ(tiled->uvRect, engine::Rect(0, 0, 1, 2));
}

}  // namespace
