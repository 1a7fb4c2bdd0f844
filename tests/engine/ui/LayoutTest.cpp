/*
 * Checks where rectangles end up from their anchors, pivots and sizes, how canvases scale to a
 * window, and when drawing lays the UI out again. The rectangle tests build small trees without a
 * canvas and read world rectangles straight after a change, with no frame run in between. The last
 * test drives LateFrame and Render by hand, because their order and the frame counter decide
 * whether a layout is reused. Coordinates have y pointing up.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

struct LayoutCase {
    const char* name;
    // sizeDelta is added to the span between the anchors: with equal anchors it is the size
    // itself, with anchors apart it is a difference and may be negative.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect world;  // expected screen rectangle of the child
};

}  // namespace

TEST(RectTransformLayout, AnchorsAndPivotPlaceTheRectangle) {
    HeadlessEngine engine;
    // A 400x200 parent whose bottom-left corner is at (100, 300).
    RectTransform* parent = RectTransform::Create("parent", nullptr);
    parent->anchorMin = parent->anchorMax = {0, 0};
    parent->pivot = {0, 0};
    parent->sizeDelta = {400, 200};
    parent->SetAnchoredPosition({100, 300});

    // For "stretched with insets" the anchors span the whole 400x200 parent, so the size is 400-40
    // by 200-20, or 360x180. Centred on (300, 400) that puts the corner at (120, 310). For
    // "top-left corner" the anchor is (100, 500), the pivot lands at (110, 480), and a height of
    // 40 puts the bottom at 440.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 375, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {60, 40}, {110, 440, 60, 40}},
        {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {445, 305, 50, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {120, 310, 360, 180}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {100, 460, 400, 30}},
    };
    for (const auto& c : cases) {
        RectTransform* child = RectTransform::Create(c.name, parent);
        child->anchorMin = c.anchorMin;
        child->anchorMax = c.anchorMax;
        child->pivot = c.pivot;
        child->sizeDelta = c.sizeDelta;
        child->SetAnchoredPosition(c.anchoredPosition);
        Rect got = child->worldRect();
        EXPECT_NEAR(got.x, c.world.x, 1e-3f) << c.name;
        EXPECT_NEAR(got.y, c.world.y, 1e-3f) << c.name;
        EXPECT_NEAR(got.width, c.world.width, 1e-3f) << c.name;
        EXPECT_NEAR(got.height, c.world.height, 1e-3f) << c.name;
    }
}

// The parent is centred on the origin, so its right edge is at 100 and the child's at 100-5 = 95.
// Widened to 300, the edge is at 150 and the child's at 145.
TEST(RectTransformLayout, ParentResizeKeepsAnchoringAndDirectWritesMoveTheAnchor) {
    HeadlessEngine engine;
    RectTransform* parent = RectTransform::Create("parent", nullptr);
    parent->sizeDelta = {200, 200};
    RectTransform* child = RectTransform::Create("child", parent);
    child->anchorMin = child->anchorMax = {1, 1};
    child->pivot = {1, 1};
    child->sizeDelta = {20, 20};
    child->SetAnchoredPosition({-5, -5});
    EXPECT_NEAR(child->worldRect().xMax(), 95, 1e-3f);

    parent->sizeDelta = {300, 200};  // stays 5 units inside the top-right corner
    EXPECT_NEAR(child->worldRect().xMax(), 145, 1e-3f);
    EXPECT_EQ(child->anchoredPosition(), Vec2(-5, -5));

    // Local positions count from the parent's centre, whose top-right corner is now (150, 100).
    // Writing (100, 50) therefore leaves the pivot 50 short on both axes. That offset is what the
    // next resize keeps: the corner moves back to x = 100 and the child to 50.
    child->localPosition = {100, 50, 0};  // a tween or a script writing the position
    EXPECT_EQ(child->anchoredPosition(), Vec2(-50, -50));
    parent->sizeDelta = {200, 200};
    EXPECT_NEAR(child->position().x, 50, 1e-3f);
}

// The matrices kept between frames must follow a resize two levels up, under a moved canvas.
TEST(RectTransformLayout, ResizeOfAGrandparentReachesAGrandchildAlreadyAsked) {
    HeadlessEngine engine;
    RectTransform* top = RectTransform::Create("top", nullptr);
    top->sizeDelta = {400, 400};
    RectTransform* panel = RectTransform::Create("panel", top);
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    panel->sizeDelta = {0, 0};
    RectTransform* badge = RectTransform::Create("badge", panel);
    badge->anchorMin = badge->anchorMax = badge->pivot = {1, 1};
    badge->sizeDelta = {10, 10};
    // Asking here matters: it makes the badge work out its matrices before the resize, so stale
    // ones would show up in the checks below.
    EXPECT_NEAR(badge->worldRect().xMax(), 200, 1e-3f);

    // The panel stretches with top, so the badge in its corner moves from 400/2 = 200 to 600/2 =
    // 300. Moving top by 50 then gives 350.
    top->sizeDelta = {600, 400};
    EXPECT_NEAR(badge->worldRect().xMax(), 300, 1e-3f);
    top->localPosition.x = 50;
    EXPECT_NEAR(badge->position().x, 350, 1e-3f);
    EXPECT_NEAR(badge->worldRect().xMax(), 350, 1e-3f);
}

TEST(RectTransformLayout, RelativeBoundsCoverTheChildAndItsDescendants) {
    HeadlessEngine engine;
    RectTransform* root = RectTransform::Create("root", nullptr);
    root->sizeDelta = {500, 500};
    RectTransform* a = RectTransform::Create("a", root);
    a->sizeDelta = {100, 100};
    a->SetAnchoredPosition({50, 0});
    RectTransform* b = RectTransform::Create("b", a);
    b->sizeDelta = {10, 10};
    b->SetAnchoredPosition({0, 100});
    // Child a covers x 0 to 100 and y -50 to 50. Its child b is centred at (50, 100) and covers y
    // 95 to 105, so it sticks out at the top and raises the upper bound to 105.
    Bounds bounds = RectTransform::CalculateRelativeRectTransformBounds(root, a);
    EXPECT_NEAR(bounds.min().x, 0, 1e-3f);
    EXPECT_NEAR(bounds.min().y, -50, 1e-3f);
    EXPECT_NEAR(bounds.max().x, 100, 1e-3f);
    EXPECT_NEAR(bounds.max().y, 105, 1e-3f);
}

// The two candidate factors are width/720 and height/1280. For 1440x1280 they are 2 and 1: Expand
// takes the smaller, Shrink the larger, and a match of 0.5 gives their geometric mean, the square
// root of 2.
TEST(CanvasScaler, ScaleFactorPerMode) {
    struct Case {
        Canvas::ScaleMode mode;
        float match;
        int w, h;
        float factor;
    } cases[] = {
        {Canvas::ScaleMode::Expand, 0, 540, 960, 0.75f},
        {Canvas::ScaleMode::Expand, 0, 1440, 1280, 1.0f},  // wide window: the height limits
        {Canvas::ScaleMode::Shrink, 0, 1440, 1280, 2.0f},
        {Canvas::ScaleMode::MatchWidthOrHeight, 0, 1440, 1280, 2.0f},
        {Canvas::ScaleMode::MatchWidthOrHeight, 1, 1440, 1280, 1.0f},
        {Canvas::ScaleMode::MatchWidthOrHeight, 0.5f, 1440, 1280, 1.41421f},
        {Canvas::ScaleMode::ConstantPixelSize, 0, 540, 960, 1.0f},
    };
    for (auto& c : cases)
        EXPECT_NEAR(Canvas::ComputeScaleFactor(c.mode, {720, 1280}, c.match, c.w, c.h), c.factor, 1e-4f);

    HeadlessEngine engine;
    auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
    // At a factor of 0.75 the canvas measures 540/0.75 = 720 by 960/0.75 = 1280 in its own units,
    // while its world rectangle stays in screen pixels.
    canvas->UpdateLayout(540, 960);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.75f);
    Rect r = canvas->rectTransform()->rect();
    EXPECT_NEAR(r.width, 720, 1e-3f);
    EXPECT_NEAR(r.height, 1280, 1e-3f);
    Rect screen = canvas->rectTransform()->worldRect();
    EXPECT_NEAR(screen.xMax(), 540, 1e-3f);
    EXPECT_NEAR(screen.yMax(), 960, 1e-3f);
}

// Drawing reuses the layout of the frame's LateFrame only for the same frame and screen size.
TEST(UISystemLayout, DrawingLaysOutAgainForAnotherSizeOrAnotherFrame) {
    HeadlessEngine engine;
    auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    RectTransform* child = RectTransform::Create("child", canvas->transform());
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {0, 0};
    // Rendering goes to memory, so no window is needed. The surface has the larger of the two
    // sizes drawn below.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    UISystem ui;
    // LateFrame takes no size, so the screen size is set before it, to match the first Render.
    Screen::SetSize(540, 960);
    ui.LateFrame();
    ui.Render(renderer, 540, 960);
    EXPECT_NEAR(child->worldRect().width, 540, 1e-3f);
    // Same frame but another size: a reused layout would leave the stretched child 540 wide.
    ui.Render(renderer, 1080, 1920);
    EXPECT_NEAR(child->worldRect().width, 1080, 1e-3f);
    // A later frame whose LateFrame did not run: a change since is laid out before drawing.
    ++Time::frameCount;
    // The anchors span the 1080 wide screen, so a sizeDelta of -100 gives 980.
    child->sizeDelta = {-100, 0};
    ui.Render(renderer, 1080, 1920);
    EXPECT_NEAR(child->worldRect().width, 980, 1e-3f);
    // The renderer draws into the surface, so it has to be destroyed first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
