/*
 * Checks the arithmetic that fits sprites, rectangles, backgrounds and a model's label to the
 * screen. The two ScreenFitRules tests call static functions with plain numbers. The ScreenFit
 * tests build objects under the fixture's canvas, fill in the component's public fields, run
 * frames and read back the size, scale or position. The components do their work during a frame,
 * so a changed field shows in the result only after the next RunFrame.
 */
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/ui/AspectRatioFix.h"
#include "game/ui/ImageResizeTextList.h"
#include "game/ui/RectResizeRect.h"
#include "game/ui/SpriteHorizonScaler.h"
#include "game/ui/UIModelBlind.h"
#include "game/ui/UICover.h"
#include "game/ui/UIScreenScaler.h"
#include "tests/game/ui/UIShellFixture.h"

using engine::GameObject;

namespace {

using ScreenFit = UIShellTest;

TEST(ScreenFitRules, TheCameraShowsTheWholeReferenceSprite) {
    // A 2:1 sprite 4 units high on a 16:9 screen is wider than the screen: its width fills it.
    EXPECT_FLOAT_EQ(AspectRatioFix::OrthographicSize(8, 4, 1600, 900), 2.0f / (16.0f / 9.0f) * 2.0f);
    // On a portrait phone a portrait sprite narrower than the screen fills the height.
    EXPECT_FLOAT_EQ(AspectRatioFix::OrthographicSize(4, 16, 540, 960), 8.0f);
}

// The reference is 720x1280, so 1440x1280 has the ratios 2 and 1, and 360x1920 has 0.5 and 1.5.
// One flag alone picks its own axis even when that ratio is the larger; with no flag the smaller
// ratio wins, so 360x1920 gives 0.5.
TEST(ScreenFitRules, TheScaleFactorFollowsTheChosenAxisOrTheSmallerRatio) {
    struct Case {
        int w, h;
        bool width, height;
        float factor;
    };
    for (Case c : {Case{1440, 1280, false, false, 1.0f}, {1440, 1280, true, true, 1.0f}, {1440, 1280, true, false, 2.0f},
                   {1440, 1280, false, true, 1.0f}, {360, 1920, false, true, 1.5f}, {360, 1920, false, false, 0.5f}})
        EXPECT_FLOAT_EQ(UIScreenScaler::Factor(c.w, c.h, 720, 1280, c.width, c.height), c.factor)
            << c.w << "x" << c.h << " " << c.width << c.height;
}

// The expected size uses Factor with both flags off, the smaller ratio, multiplied by the canvas's
// own scale factor.
TEST_F(ScreenFit, AScaledRectangleKeepsItsOriginalSizeAsTheBase) {
    engine.RunFrame();
    auto* rect = engine::RectTransform::Create("panel", canvas->transform());
    rect->sizeDelta = {100, 50};
    auto* scaler = rect->gameObject()->AddComponent<UIScreenScaler>();
    scaler->rectTrans = rect;
    scaler->needUpdate = true;
    // Several frames run with needUpdate set, so that a factor applied again to an already scaled
    // size would show: the width has to be 100 times the factor once, not once per frame.
    engine.RunFrames(3);
    float factor = UIScreenScaler::Factor(engine::Screen::width(), engine::Screen::height(), 720, 1280, false, false);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 100 * factor * canvas->scaleFactor());
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 50 * factor * canvas->scaleFactor());
}

// Follows one row through an empty list, a horizontal list and a vertical one, then lets a second
// rectangle copy the row's final size.
TEST_F(ScreenFit, BackgroundsFollowTheirTextsOrRectangles) {
    auto* row = engine::RectTransform::Create("row", canvas->transform());
    auto* fit = row->gameObject()->AddComponent<ImageResizeTextList>();
    fit->image = row->gameObject()->AddComponent<engine::Image>();
    fit->expandWidth = 20;
    fit->expandHeight = 10;
    engine.RunFrame();
    // With no texts the padding alone remains, so the size is 20x10 and not zero.
    EXPECT_EQ(row->sizeDelta, engine::Vec2(20, 10));
    for (engine::Vec2 size : {engine::Vec2(100, 30), engine::Vec2(50, 40)}) {
        auto* text = engine::RectTransform::Create("t", row)->gameObject()->AddComponent<engine::Text>();
        text->rectTransform()->sizeDelta = size;
        fit->textList.emplace_back(text);
    }
    engine.RunFrame();
    // Side by side, widths add up and the tallest text sets the height: 100 + 50 + 20 = 170 and 40
    // + 10 = 50.
    EXPECT_EQ(row->sizeDelta, engine::Vec2(170, 50));
    fit->isHorizon = false;
    engine.RunFrame();
    // Stacked, the roles swap: the widest text gives 100 + 20 = 120, and the heights give 30 + 40
    // + 10 = 80.
    EXPECT_EQ(row->sizeDelta, engine::Vec2(120, 80));

    auto* follower = engine::RectTransform::Create("follower", canvas->transform());
    follower->sizeDelta = {7, 7};
    auto* follow = follower->gameObject()->AddComponent<RectResizeRect>();
    follow->myRect = follower;
    follow->sourceRect = row;
    follow->expandWidth = 4;
    follow->skipHeight = true;
    engine.RunFrame();
    // The width is the row's 120 plus 4. The height keeps its own 7 because skipHeight leaves that
    // axis alone.
    EXPECT_EQ(follower->sizeDelta, engine::Vec2(124, 7));
}

// The x scale is the fixed base and only y is rewritten, to the screen's width over height times 3
// / 2. On a 540x960 screen that would be 0.5625 * 1.5 = 0.84375.
TEST_F(ScreenFit, ASpriteStretchesToTheScreensProportions) {
    auto texture = engine::Texture::CreateBlank(200, 100, "sky");
    auto* sprite = GameObject::Create("sky")->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::Sprite::FromTexture(texture);
    sprite->transform()->localScale = {3, 3, 1};
    auto* scaler = sprite->gameObject()->AddComponent<SpriteHorizonScaler>();
    scaler->rink = sprite;
    engine.RunFrame();
    float screen = float(engine::Screen::width()) / float(engine::Screen::height());
    EXPECT_FLOAT_EQ(sprite->transform()->localScale.x, 3);
    EXPECT_FLOAT_EQ(sprite->transform()->localScale.y, screen * 3 / 2);
}

// The picture has the ratio 72:128 = 0.5625. In a 720x1600 area the height decides and the picture
// becomes 900x1600; in a 3000x1000 area the width decides and it becomes 3000 wide and about 5333
// high.
TEST_F(ScreenFit, AFullScreenPictureCoversItsAreaWithoutStretching) {
    auto sprite = engine::Sprite::Create(engine::Texture::CreateBlank(72, 128, "bg"), engine::Rect(0, 0, 72, 128),
                                         engine::Vec2(36, 64));
    auto* area = engine::RectTransform::Create("area", canvas->transform());
    auto* picture = engine::RectTransform::Create("picture", area);
    picture->Stretch();
    picture->gameObject()->AddComponent<engine::Image>()->sprite = sprite;
    picture->gameObject()->AddComponent<UICover>();
    // A phone, a tall phone, a wide window and a very wide one.
    for (engine::Vec2 size : {engine::Vec2{720, 1280}, engine::Vec2{720, 1600}, engine::Vec2{2275, 1280},
                              engine::Vec2{3000, 1000}}) {
        area->sizeDelta = size;
        engine.RunFrame();
        // Both rectangles are taken in world space, so they can be compared directly whatever the
        // canvas scale is. The half-unit tolerances below absorb rounding.
        const engine::Rect shown = picture->worldRect(), room = area->worldRect();
        EXPECT_NEAR(shown.width / shown.height, 72.0f / 128.0f, 1e-3f) << size.x << "x" << size.y;
        EXPECT_LE(shown.x, room.x + 0.5f);
        EXPECT_LE(shown.y, room.y + 0.5f);
        EXPECT_GE(shown.xMax(), room.xMax() - 0.5f);
        EXPECT_GE(shown.yMax(), room.yMax() - 0.5f);
        EXPECT_NEAR(shown.center().x, room.center().x, 0.5f);
        EXPECT_NEAR(shown.center().y, room.center().y, 0.5f);
        // No bigger than it must be: one side matches.
        EXPECT_TRUE(std::abs(shown.width - room.width) < 0.5f || std::abs(shown.height - room.height) < 0.5f);
    }
}

// A follower without a model is put at vecMax, and setting or clearing modelTransform takes effect
// within one frame.
TEST_F(ScreenFit, AModelFollowerParksWithoutItsModelAndComesBackAtOnce) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 6.4f;
    // The camera keeps x and y at 0, and the model is left at its default position, so the model
    // projects to the screen's centre whatever the orthographic size.
    camera->transform()->localPosition = {0, 0, -10};
    GameObject* model = GameObject::Create("pin");
    auto* label = engine::RectTransform::Create("label", container->GetWorldLayer()->transform());
    auto* blind = label->gameObject()->AddComponent<UIModelBlind>();
    blind->screenUITransform = label;
    blind->canvas = canvas;
    blind->offsetY = 40;
    engine.RunFrames(2);
    EXPECT_EQ(label->localPosition, blind->vecMax);

    blind->modelTransform = model->transform();
    engine.RunFrame();
    // The model sits at the screen's centre: the label stands offsetY canvas units above it.
    EXPECT_NEAR(label->anchoredPosition().x, 0, 1);
    EXPECT_NEAR(label->anchoredPosition().y, 40, 1);

    // Parking moves the label while the model stays put, so the follower cannot rely on the
    // model's movement alone to decide when to place the label again.
    blind->modelTransform = nullptr;
    engine.RunFrame();
    EXPECT_EQ(label->localPosition, blind->vecMax);
    // Back with the model where it was: applied although nothing moved.
    blind->modelTransform = model->transform();
    engine.RunFrame();
    EXPECT_NEAR(label->anchoredPosition().y, 40, 1);
}

}  // namespace
