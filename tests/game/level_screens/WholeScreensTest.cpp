#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/LevelScreensScene.h"
#include "tests/support/engine/TempFolder.h"

// Runs last in a direct run of the binary: these scenes use the game's timer pump, which drops
// every timer when its scene ends, the shared level loader's among them.
namespace {

struct Shot {
    int pixels = 0;  // within tolerance of the colour looked for
    std::size_t colours = 0;
};

Shot TakeShot(const char* scene, int frame, unsigned rgb) {
    TempFolder shots("shots");
    const std::string file = (shots.path() / "shot.png").string();
    {
        engine::HeadlessBackend backend(540, 960);
        backend.AddScreenshot(frame, file);
        engine::Engine engine(backend);
        engine.AddSystem(std::make_unique<engine::UISystem>(), engine::UISystem::ORDER);
        engine.AddSystem(std::make_unique<engine::AnimationSystem>(), engine::EngineSystem::ORDER_ANIMATION);
        engine.AddSystem(std::make_unique<engine::TweenSystem>(), engine::EngineSystem::ORDER_ANIMATION);
        engine.AddSystem(std::make_unique<engine::RenderSystem>(), engine::EngineSystem::ORDER_RENDER);
        LevelScreensScene::Register();
        engine::SceneManager::LoadScene(scene);
        engine.RunFrames(frame + 1);
    }
    Shot shot;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return shot;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    std::set<unsigned> colours;
    const int r = int(rgb >> 16) & 255, g = int(rgb >> 8) & 255, b = int(rgb) & 255;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            colours.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
            if (std::abs(p[0] - r) <= 30 && std::abs(p[1] - g) <= 30 && std::abs(p[2] - b) <= 30)
                ++shot.pixels;
        }
    }
    shot.colours = colours.size();
    SDL_FreeSurface(s);
    return shot;
}

TEST(WholeScreens, DrawTheirArtHeadless) {
    struct Case {
        const char* scene;
        int frame;
        unsigned colour;  // art that must show: cork plates, sage thumbnails, HUD buttons, the burst
        int atLeast;
    } cases[] = {
        {LevelScreensScene::LIST_PATH, 30, 0xD9BE94, 5000},
        {LevelScreensScene::SUB_PATH, 120, 0xADC998, 800},
        {LevelScreensScene::HUD_PATH, 30, 0xF4ECDF, 5000},
        {LevelScreensScene::UNLOCK_PATH, 20, 0xE3B95F, 1500},
    };
    for (const Case& c : cases) {
        const Shot shot = TakeShot(c.scene, c.frame, c.colour);
        EXPECT_GT(shot.pixels, c.atLeast) << c.scene;
        EXPECT_GT(shot.colours, 1500u) << c.scene;  // shading and soft edges, not flat fills
    }
}

}  // namespace
