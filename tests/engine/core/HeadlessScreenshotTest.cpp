/*
 * Runs the engine on a headless 64x48 backend with screenshots requested for chosen frames, then
 * checks which frames were drawn and what the PNG files hold. The painter notes each frame number
 * it draws and changes its picture at frame 2, so the pixels of a saved file tell whether it came
 * from an early or a later frame.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "tests/support/engine/TempFolder.h"

using namespace engine;

namespace {

// Clears to blue and fills the top-left 10x10 pixels red from frame 2 on; counts its frames.
class Painter : public EngineSystem {
public:
    std::vector<int> drawn;
    void Render(SDL_Renderer* r, int, int) override {
        drawn.push_back(int(Time::frameCount));
        SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
        SDL_RenderClear(r);
        if (Time::frameCount < 2) return;
        SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
        SDL_Rect box{0, 0, 10, 10};
        SDL_RenderFillRect(r, &box);
    }
};

// Converting to ARGB8888 first makes the result read as 0xAARRGGBB whatever format the PNG was
// loaded in. The pitch is in bytes, so it is divided by 4 to step through 32-bit pixels. Only the
// converted copy is freed; the caller still owns s.
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint32 p = static_cast<Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x];
    SDL_FreeSurface(argb);
    return p;
}

}  // namespace

TEST(HeadlessScreenshotTest, WritesTheRequestedFramesAsPng) {
    TempFolder folder("shots");
    const std::filesystem::path dir = folder.path();
    HeadlessBackend backend(64, 48);
    backend.AddScreenshot(1, (dir / "one.png").string());
    backend.AddScreenshot(3, (dir / "three.png").string());
    backend.AddScreenshot(2, (dir / "missing-folder" / "x.png").string());  // logged, run goes on
    Engine engine(backend);
    Painter* painter = engine.AddSystem(std::make_unique<Painter>());
    engine.RunFrames(5);
    // Frame 2 was drawn although its file could not be written; frames 4 and 5 had no request and
    // were skipped.
    EXPECT_EQ(painter->drawn, (std::vector<int>{1, 2, 3})) << "only screenshotted frames are drawn";
    backend.SetDrawEveryFrame(true);
    engine.RunFrames(2);
    EXPECT_EQ(painter->drawn, (std::vector<int>{1, 2, 3, 6, 7}));

    SDL_Surface* one = IMG_Load((dir / "one.png").string().c_str());
    SDL_Surface* three = IMG_Load((dir / "three.png").string().c_str());
    ASSERT_TRUE(one && three);
    EXPECT_EQ(three->w, 64);
    EXPECT_EQ(three->h, 48);
    // Frame 1 comes before the red box, so even this corner is blue.
    EXPECT_EQ(PixelAt(one, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(three, 0, 0), 0xFFFF0000u) << "top-left of the image is the top-left of the screen";
    EXPECT_EQ(PixelAt(three, 63, 47), 0xFF0000FFu);
    SDL_FreeSurface(one);
    SDL_FreeSurface(three);
}
