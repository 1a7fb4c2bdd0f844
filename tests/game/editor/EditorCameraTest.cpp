#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "game/editor/EditorCamera.h"
#include "game/pinboard/PinRope.h"

using engine::Input;
using engine::Vec2;

namespace {

// The editor's camera driven through the engine's input: two fingers, the wheel, and the one
// finger that still edits the board.
class EditorCameraTest : public EditorFixture {
protected:
    EditorCamera* view() const { return engine::SceneManager::FindObjectOfType<EditorCamera>(); }
    static engine::Camera* camera() { return engine::Camera::main(); }
    static Vec2 WorldAt(Vec2 screen) { return camera()->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy(); }
    static Vec2 ScreenCentre() { return {camera()->pixelWidth() * 0.5f, camera()->pixelHeight() * 0.5f}; }
    // Half the visible width in world units.
    static float HalfWidth() { return camera()->orthographicSize * camera()->aspect(); }

    // Fingers 0 and 1 go down at a and b (finger 1 a frame later, as real fingers do), move in
    // even steps to a2 and b2, and lift there unless told to stay.
    void TwoFingers(Vec2 a, Vec2 b, Vec2 a2, Vec2 b2, bool lift = true) {
        Feed([=] { Input::FeedPointerDown(0, a); });
        Feed([=] { Input::FeedPointerDown(1, b); });
        constexpr int STEPS = 5;
        for (int i = 1; i <= STEPS; ++i) {
            const float t = static_cast<float>(i) / STEPS;
            Feed([=] {
                Input::FeedPointerMove(0, a + (a2 - a) * t);
                Input::FeedPointerMove(1, b + (b2 - b) * t);
            });
        }
        if (!lift) return;
        Feed([=] {
            Input::FeedPointerUp(0, a2);
            Input::FeedPointerUp(1, b2);
        });
        engine.RunFrames(2);
    }
    // A pinch about `mid`, the fingers' distance going from `from` to `to` pixels.
    void Pinch(Vec2 mid, float from, float to) {
        const Vec2 x{0.5f, 0.0f};
        TwoFingers(mid - x * from, mid + x * from, mid - x * to, mid + x * to);
    }
    void Feed(std::function<void()> feed) {
        backend.next.push_back(std::move(feed));
        engine.RunFrame();
    }
    static void ExpectNear(Vec2 actual, Vec2 expected, float tolerance) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }
};

}  // namespace

TEST_F(EditorCameraTest, PinchZoomsAboutTheFingersMidpointWithinItsLimits) {
    const float fittedSize = camera()->orthographicSize;
    const Vec2 fittedCentre = camera()->transform()->localPosition.xy();
    const Vec2 mid = ScreenOfPin({2.3f, 2.6f});
    const Vec2 under = WorldAt(mid);

    Pinch(mid, 100.0f, 200.0f);
    EXPECT_NEAR(view()->zoom(), 2.0f, 1e-3f);
    EXPECT_NEAR(camera()->orthographicSize, fittedSize / 2.0f, 1e-3f);
    ExpectNear(WorldAt(mid), under, 1e-3f * fittedSize);
    EXPECT_TRUE(BoardRopes().empty()) << "the pinch placed nothing on the board";

    Pinch(mid, 40.0f, 800.0f);
    EXPECT_FLOAT_EQ(view()->zoom(), EditorCamera::MAX_ZOOM);
    Pinch(mid, 800.0f, 20.0f);
    EXPECT_FLOAT_EQ(view()->zoom(), 1.0f);
    EXPECT_NEAR(camera()->orthographicSize, fittedSize, 1e-4f);
    ExpectNear(camera()->transform()->localPosition.xy(), fittedCentre, 1e-4f);

    // The wheel zooms about the pointer the same way.
    const Vec2 pointer = ScreenOfPin({4.0f, 4.0f});
    const Vec2 hovered = WorldAt(pointer);
    Feed([=] {
        Input::FeedPointerMove(0, pointer);
        Input::FeedScroll({0.0f, 2.0f});
    });
    EXPECT_NEAR(view()->zoom(), EditorCamera::WHEEL_STEP * EditorCamera::WHEEL_STEP, 1e-4f);
    ExpectNear(WorldAt(pointer), hovered, 1e-3f * fittedSize);
    Feed([] { Input::FeedScroll({0.0f, -10.0f}); });
    EXPECT_FLOAT_EQ(view()->zoom(), 1.0f);

    // Over the game bar's button the wheel is the UI's.
    const Vec2 overButton = ScreenOf(bar()->btnGoSetRope.get());
    Feed([=] {
        Input::FeedPointerMove(0, overButton);
        Input::FeedScroll({0.0f, 2.0f});
    });
    EXPECT_FLOAT_EQ(view()->zoom(), 1.0f);
}

TEST_F(EditorCameraTest, TwoFingersPanInsideTheFittedViewAndOneFingerStillEdits) {
    const float fittedHalfWidth = HalfWidth();
    const float fittedLeft = camera()->transform()->localPosition.x - fittedHalfWidth;
    const Vec2 c = ScreenCentre();
    Pinch(c, 100.0f, 300.0f);
    ASSERT_NEAR(view()->zoom(), 3.0f, 1e-3f);

    // The world point under the fingers follows them.
    const Vec2 a = c + Vec2{-60.0f, 0.0f};
    const Vec2 b = c + Vec2{60.0f, 0.0f};
    const Vec2 shift{50.0f, -30.0f};
    const Vec2 grabbed = WorldAt(c);
    TwoFingers(a, b, a + shift, b + shift);
    ExpectNear(WorldAt(c + shift), grabbed, 1e-3f);

    // Dragged far right, the view stops at the fitted view's left edge.
    for (int i = 0; i < 4; ++i) TwoFingers(a, b, a + Vec2{400.0f, 0.0f}, b + Vec2{400.0f, 0.0f});
    EXPECT_NEAR(camera()->transform()->localPosition.x - HalfWidth(), fittedLeft, 1e-3f);
    EXPECT_NEAR(HalfWidth(), fittedHalfWidth / 3.0f, 1e-3f);

    // One finger on the zoomed board places a rope where the pins are seen.
    for (const Vec2 pin : {ScreenOfPin({1.0f, 3.0f}), ScreenOfPin({1.0f, 4.0f})}) {
        ASSERT_TRUE(pin.x > 0.0f && pin.x < c.x * 2.0f && pin.y > 0.0f && pin.y < c.y * 2.0f) << "off screen";
    }
    TapPin(1, 3);
    TapPin(1, 4);
    EXPECT_EQ(BoardRopes(), std::vector<std::string>{"(1,3)-(1,4)"});
}

TEST_F(EditorCameraTest, ASecondFingerTakesTheHeldRopeBackAndTheBoardWaitsForAllFingersUp) {
    TapPin(1, 1);
    TapPin(5, 1);
    Click(bar()->btnGoSetRope);
    const std::vector<std::string> start = BoardRopes();

    // A rope is held over a pin when a second finger comes down: it twangs back, unrecorded.
    Press(ScreenOfPin({2.0f, 1.0f}));
    MoveTo(ScreenOfPin({2.0f, 2.0f}));
    ASSERT_TRUE(dragging()->currentRope);
    const Vec2 other = ScreenOfPin({4.0f, 4.0f});
    Feed([=] { Input::FeedPointerDown(1, other); });
    EXPECT_FALSE(dragging()->currentRope);
    // The first finger lifts over the pin, the second stays: still nothing recorded.
    Release(ScreenOfPin({2.0f, 2.0f}));
    EXPECT_TRUE(dragging()->changeRecords.empty());
    EXPECT_EQ(BoardRopes(), start);
    Feed([=] { Input::FeedPointerUp(1, other); });
    engine.RunFrame();

    // With every finger up the board takes the next touch.
    DragRope({2.0f, 1.0f}, {2.0f, 2.0f});
    EXPECT_EQ(dragging()->changeRecords.size(), 1u);
}
