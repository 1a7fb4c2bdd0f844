#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/InputScript.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/UIShellDemo.h"
#include "game/scenes/UIShellScene.h"
#include "game/ui/CommonUI.h"
#include "game/ui/Confirm.h"
#include "tests/support/engine/TempFolder.h"

using namespace engine;

namespace {

// Mean colour of a square of the screenshot (pixels, y down).
SDL_Color Mean(SDL_Surface* s, int cx, int cy, int half) {
    long sum[3] = {0, 0, 0}, n = 0;
    for (int y = cy - half; y < cy + half; ++y) {
        for (int x = cx - half; x < cx + half; ++x) {
            auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            ++n;
        }
    }
    return {Uint8(sum[0] / n), Uint8(sum[1] / n), Uint8(sum[2] / n), 255};
}

int Brightness(SDL_Color c) {
    return c.r + c.g + c.b;
}

}  // namespace

// The confirm dialog the scene opens at 1 s, drawn and answered by touch: a tap on the screen
// mask reaches nothing below it, a tap on "Cancel" answers.
TEST(UIShellScene, TheConfirmDialogDrawsOverADimmedScreenAndAnswersATap) {
    TempFolder shots("shots");
    const std::string file = (shots.path() / "shot.png").string();
    std::string status;
    {
        HeadlessBackend backend(540, 960);
        backend.SetScript(InputScript::Parse("2.0s tap 270 646\n2.3s tap 168 549\n", "ui test"));
        backend.AddScreenshot(100, file);
        Engine engine(backend);
        GameScenes::AddSystems(engine);
        GameScenes::RegisterAll();
        CommonUI::Reset();
        SceneManager::LoadScene(UIShellScene::SCENE_PATH);
        engine.RunFrames(101);
        EXPECT_NE(SceneManager::FindObjectOfType<Confirm>(), nullptr);
        engine.RunFrames(60);
        EXPECT_EQ(SceneManager::FindObjectOfType<Confirm>(), nullptr);
        // The alert button under the mask was not reached.
        engine.RunFrames(40);
        status = SceneManager::FindObjectOfType<UIShellDemo>()->status->text;
        CommonUI::Reset();
    }
    EXPECT_EQ(status, "已取消 · cancelled");

    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr) << file;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    SDL_Color paper = Mean(s, 270, 360, 6);   // the dialog above its message
    SDL_Color dimmed = Mean(s, 270, 760, 6);  // the menu card under the mask
    SDL_Color ok = Mean(s, 400, 560, 6);      // the primary button's sage face
    SDL_FreeSurface(s);
    EXPECT_GT(Brightness(paper), 650);
    EXPECT_LT(Brightness(dimmed), Brightness(paper) - 150);
    EXPECT_GT(ok.g, ok.r);
    EXPECT_GT(ok.g, ok.b);
}
