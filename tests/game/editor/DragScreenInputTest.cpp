#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/anim/TweenSystem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "game/util/DragRange.h"
#include "game/util/DragScreenInput.h"
#include "tests/support/TouchBackend.h"

using engine::Input;
using engine::Vec2;

namespace {

// A camera with a range, and the camera control running. Touches queued by a test reach the
// input state at the start of the next frame.
class CameraDrag : public ::testing::Test {
protected:
    CameraDrag() {
        engine.AddSystem(std::make_unique<engine::TweenSystem>(), engine::EngineSystem::ORDER_ANIMATION);
        camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->transform()->localPosition = {0.0f, 0.0f, -10.0f};
        range = camera->gameObject()->AddComponent<DragRange>();
        range->minX = -10.0f;
        range->maxX = 10.0f;
        range->minY = -5.0f;
        range->maxY = 5.0f;
        range->scaleMinX = -14.0f;  // 4 wider at the smallest zoom factor
        range->minScale = 0.5f;
        range->maxScale = 1.5f;
        range->originSize = 8.0f;
        drag = DragScreenInput::Instance();
        drag->SetRunning(true);
        engine.RunFrame();
    }

    void Feed(std::function<void()> feed) {
        backend.next.push_back(std::move(feed));
        engine.RunFrame();
    }
    // One finger from `from`, moved by `step` each frame, then lifted where it stopped. Every
    // frame the camera must lie within the limits.
    void Swipe(Vec2 from, Vec2 step, int frames) {
        Feed([from] { Input::FeedPointerDown(0, from); });
        Vec2 p = from;
        for (int i = 0; i < frames; ++i) {
            p += step;
            Feed([p] { Input::FeedPointerMove(0, p); });
            ExpectInRange();
        }
        Feed([p] { Input::FeedPointerUp(0, p); });
        for (int i = 0; i < 60; ++i) {
            engine.RunFrame();
            ExpectInRange();
        }
    }
    // Two fingers around the screen centre, their distance changing by `step` each frame.
    void Pinch(float startDistance, float step, int frames) {
        const Vec2 c{270.0f, 480.0f};
        float half = startDistance * 0.5f;
        Feed([=] {
            Input::FeedPointerDown(0, c - Vec2{half, 0.0f});
            Input::FeedPointerDown(1, c + Vec2{half, 0.0f});
        });
        engine.RunFrame();  // the first distance is measured
        for (int i = 0; i < frames; ++i) {
            half += step * 0.5f;
            Feed([=] {
                Input::FeedPointerMove(0, c - Vec2{half, 0.0f});
                Input::FeedPointerMove(1, c + Vec2{half, 0.0f});
            });
        }
        Feed([=] {
            Input::FeedPointerUp(0, c - Vec2{half, 0.0f});
            Input::FeedPointerUp(1, c + Vec2{half, 0.0f});
        });
        engine.RunFrames(2);
    }
    void ExpectInRange() {
        const engine::Vec3 p = position();
        EXPECT_TRUE(p.x >= drag->GetMinX() - 1e-4f && p.x <= drag->GetMaxX() + 1e-4f) << p.x;
        EXPECT_TRUE(p.y >= drag->GetMinY() - 1e-4f && p.y <= drag->GetMaxY() + 1e-4f) << p.y;
    }
    engine::Vec3 position() const { return camera->transform()->localPosition; }

    TouchBackend backend;
    engine::Engine engine{backend};
    engine::Camera* camera = nullptr;
    DragRange* range = nullptr;
    DragScreenInput* drag = nullptr;
};

}  // namespace

TEST_F(CameraDrag, DraggingFollowsTheFingerWithinTheLimitsThatWidenAsItZoomsOut) {
    // The camera moves against the finger and eases toward each new target.
    for (int i = 0; i < 2; ++i) Swipe({520, 480}, {-4, 0}, 120);
    EXPECT_GT(position().x, 9.5f);
    Swipe({270, 100}, {0, 6}, 140);
    EXPECT_LT(position().y, -4.5f);
    EXPECT_EQ(position().z, -10.0f);

    Pinch(100.0f, 100.0f, 12);  // spread far: the smallest zoom factor
    ASSERT_FLOAT_EQ(drag->scaleRate(), 0.5f);
    EXPECT_FLOAT_EQ(drag->GetMinX(), range->scaleMinX);
    EXPECT_FLOAT_EQ(drag->GetMaxY(), 9.0f);
    for (int i = 0; i < 3; ++i) Swipe({20, 480}, {6, 0}, 80);
    EXPECT_LT(position().x, -13.5f);
}

TEST_F(CameraDrag, PinchingZoomsInStepsWithinTheScaleRange) {
    Pinch(200.0f, 10.0f, 1);  // 10 pixels further apart: the factor falls by 0.005
    EXPECT_FLOAT_EQ(drag->scaleRate(), 0.995f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f * 0.995f);
    Pinch(100.0f, 100.0f, 12);
    EXPECT_FLOAT_EQ(drag->scaleRate(), 0.5f);
    for (int i = 0; i < 3; ++i) Pinch(900.0f, -100.0f, 8);  // 0.4 up each time
    EXPECT_FLOAT_EQ(drag->scaleRate(), 1.5f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f);
}

TEST_F(CameraDrag, AShortTouchIsAClickAndALongerDragIsNot) {
    std::vector<Vec2> clicks;
    drag->onClick = [&](Vec2 at) { clicks.push_back(at); };
    Swipe({100, 200}, {10, 0}, 1);  // one step of 4, squared 16
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (Vec2{110, 200}));
    Swipe({100, 200}, {10, 0}, 7);  // 7 x 16 = 112
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(DragScreenInput::IsTouchUI());
}
