#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/engine/TempFolder.h"

using namespace engine;

namespace {

struct Pixels {
    int count = 0;
    std::set<unsigned> colors;
};

// Counts pixels within `tolerance` (per channel) of `rgb` in a region, and the distinct colours.
Pixels Scan(SDL_Surface* s, int x0, int y0, int x1, int y1, unsigned rgb, int tolerance) {
    Pixels out;
    int r = int(rgb >> 16) & 255, g = int(rgb >> 8) & 255, b = int(rgb) & 255;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
            out.colors.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
            if (std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                std::abs(p[2] - b) <= tolerance)
                ++out.count;
        }
    }
    return out;
}

}  // namespace

TEST(GalleryScene, HeadlessScreenshotShowsBoardRopesAndText) {
    TempFolder shots("shots");
    const std::string file = (shots.path() / "shot.png").string();
    {
        HeadlessBackend backend(540, 960);
        backend.AddScreenshot(39, file);  // the rope was plucked two frames before
        Engine engine(backend);
        GameScenes::AddSystems(engine);
        GalleryScene::Register();
        SceneManager::LoadScene(GalleryScene::SCENE_PATH);
        engine.RunFrames(40);
    }
    SDL_Surface* raw = IMG_Load(file.c_str());
    ASSERT_NE(raw, nullptr) << file;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(s->w, 540);
    ASSERT_EQ(s->h, 960);
    // Regions in screenshot pixels (y down) at 0.75 of the 720x1280 layout.
    Pixels board = Scan(s, 40, 240, 500, 500, 0xADC998, 40);  // the ropes on the board
    Pixels cross = Scan(s, 40, 240, 500, 500, 0xD9544D, 40);  // the crossing half
    Pixels card = Scan(s, 40, 90, 500, 230, 0x4E3B2C, 50);    // ink of the text card
    Pixels all = Scan(s, 0, 0, s->w, s->h, 0, 0);
    EXPECT_GT(board.count, 500);
    EXPECT_GT(cross.count, 200);
    EXPECT_GT(card.count, 300);
    EXPECT_GT(all.colors.size(), 2000u);  // gradients, shading and anti-aliased edges, not flat fills
    SDL_FreeSurface(s);
}
