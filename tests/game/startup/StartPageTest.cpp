/*
 * Builds the start page on a headless screen in eight window sizes and checks where its parts end
 * up. The fixture turns each size into a backend and an engine, the template builds the page under
 * a canvas, and one frame runs before rectangles are read. The wash must fill the window, while
 * the board must keep its picture's aspect and leave room for the title above it and the hint
 * below.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/GameScenes.h"
#include "game/templates/StartPageTemplate.h"

namespace {

// Phones from small to large, a tall phone and wide windows.
struct Window {
    int width, height;
};

class StartPageOnScreen : public ::testing::TestWithParam<Window> {
protected:
    // The engine is built on the backend, so backend must stay declared above engine: members are
    // initialised in declaration order, whatever this list says.
    StartPageOnScreen() : backend(GetParam().width, GetParam().height), engine(backend) {
        GameScenes::AddSystems(engine);
    }
    ~StartPageOnScreen() override { engine.Shutdown(); }

    engine::Rect RectOf(engine::GameObject* page, const char* name) const {
        // A missing child and a child without a RectTransform both end as null here. The failure
        // is recorded and an empty rectangle returned, so the test goes on to its other checks.
        auto* rt = dynamic_cast<engine::RectTransform*>(page->transform()->Find(name));
        EXPECT_NE(rt, nullptr) << name;
        return rt ? rt->worldRect() : engine::Rect();
    }
    void ExpectOnScreen(const engine::Rect& r, const char* what) const {
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        EXPECT_GE(r.x, -0.5f) << what;
        EXPECT_GE(r.y, -0.5f) << what;
        EXPECT_LE(r.xMax(), w + 0.5f) << what;
        EXPECT_LE(r.yMax(), h + 0.5f) << what;
    }

    engine::HeadlessBackend backend;
    engine::Engine engine;
};

TEST_P(StartPageOnScreen, TheBoardKeepsItsProportionsOnScreenOverAWashThatCoversIt) {
    auto* canvas = engine::GameObject::Create("canvas")->AddComponent<engine::Canvas>();
    engine::GameObject* page = StartPageTemplate::Build(canvas->gameObject());
    engine.RunFrame();
    // Worked for the size check further down: a 1280x720 window gives min(1280, 720 * 720 / 1280)
    // = 405, so the board must be wider than 202.5; at 360x640 both terms are 360 and the bound is
    // 180.
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);

    const engine::Rect wash = RectOf(page, "imageBg");
    EXPECT_NEAR(wash.x, 0.0f, 0.5f);
    EXPECT_NEAR(wash.y, 0.0f, 0.5f);
    EXPECT_NEAR(wash.width, w, 0.5f);
    EXPECT_NEAR(wash.height, h, 0.5f);

    engine::Transform* boardNode = page->transform()->Find("imageBoard");
    ASSERT_NE(boardNode, nullptr) << "the board is not drawn apart from the wash";
    auto* boardImage = boardNode->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(boardImage, nullptr);
    ASSERT_NE(boardImage->sprite, nullptr);
    const engine::Rect board = RectOf(page, "imageBoard");
    const float artAspect = boardImage->sprite->rect.width / boardImage->sprite->rect.height;
    EXPECT_NEAR(board.width / board.height, artAspect, artAspect * 0.005f) << "stretched";
    ExpectOnScreen(board, "board");
    // Large enough to be the page's picture: more than half of the narrower side.
    EXPECT_GT(board.width, 0.5f * std::min(w, h * 720.0f / 1280.0f));

    // The title above the board and the hint to tap below it, all on screen.
    const engine::Rect title = RectOf(page, "title"), hint = RectOf(page, "tapHint");
    ExpectOnScreen(title, "title");
    ExpectOnScreen(hint, "tap hint");
    // World y grows upward, so the title's lower edge is compared with the board's upper edge,
    // with one unit of slack.
    EXPECT_GE(title.y, board.yMax() - 1.0f);
    EXPECT_LE(hint.yMax(), board.y + 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartPageOnScreen,
                         ::testing::Values(Window{360, 640}, Window{540, 960}, Window{1080, 1920},
                                           Window{1440, 2560}, Window{720, 1600}, Window{1280, 720},
                                           Window{1920, 1080}, Window{2560, 1080}),
                         [](const auto& size) {
                             return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
