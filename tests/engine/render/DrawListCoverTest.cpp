/*
 * Checks that a draw list finds the topmost quad hiding the whole screen and skips what lies
 * beneath it. Quads are added from the bottom up, FindCover returns the index of the covering
 * command or -1, and Rasterise draws into a small software surface. What was skipped shows in the
 * device texture counts, and how the rest was blended shows in the surface's pixels. The list is
 * reset between scenes, while the textures keep the rasters they already have.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr int W = 100, H = 80;

const char* OPAQUE_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="40">
<rect width="50" height="40" fill="#336699"/></svg>)";
// Under the even-odd rule the inner rectangle, x 20 to 30 and y 15 to 25, is a hole. The art's
// edges are opaque all round, so a test of the edges alone would miss it.
const char* HOLED_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="40">
<path d="M0 0H50V40H0Z M20 15H30V25H20Z" fill-rule="evenodd" fill="#336699"/></svg>)";

// Members are public because the case lambdas reach them through a DrawListCoverTest reference,
// which the derived test classes could not do with protected ones.
class DrawListCoverTest : public ::testing::Test {
public:
    DrawListCoverTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        opaque = Texture::FromSvg(OPAQUE_SVG, "opaque");
        holed = Texture::FromSvg(HOLED_SVG, "holed");
        list.Reset(W, H);
    }
    ~DrawListCoverTest() override {
        // The members opaque and holed are destroyed after this body has run, so their device
        // textures have to be released here, while the renderer still exists.
        Texture::ReleaseAllDeviceTextures();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // A quad from (x0, y0) to (x1, y1), screen pixels with y up, corners a b c d around.
    void Quad(float x0, float y0, float x1, float y1, Texture* texture = nullptr, float alpha = 1.0f) {
        // Begin starts a command of its own for each quad, even when the texture is the same as
        // before. The indices FindCover returns rely on this.
        list.Begin(texture, 1.0f);
        Color c(1, 1, 1, alpha);
        auto a = list.AddVertex({x0, y0}, c, {0, 0}), b = list.AddVertex({x1, y0}, c, {1, 0});
        auto d = list.AddVertex({x1, y1}, c, {1, 1}), e = list.AddVertex({x0, y1}, c, {0, 1});
        list.AddQuad(a, b, d, e);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<Texture> opaque, holed;
    DrawList list;
};

}  // namespace

TEST_F(DrawListCoverTest, OnlyAnOpaqueQuadOverTheWholeScreenCovers) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and get the fixture as an
        // argument.
        void (*add)(DrawListCoverTest&);
        bool covers;
    };
    const std::vector<Case> cases = {
        {"plain colour, exactly the screen", [](DrawListCoverTest& t) { t.Quad(0, 0, W, H); }, true},
        {"larger than the screen (cropped art)", [](DrawListCoverTest& t) { t.Quad(-30, -5, W + 30, H + 5); }, true},
        {"opaque art", [](DrawListCoverTest& t) { t.Quad(0, 0, W, H, t.opaque.get()); }, true},
        {"art with a hole", [](DrawListCoverTest& t) { t.Quad(0, 0, W, H, t.holed.get()); }, false},
        {"a pixel short on the right", [](DrawListCoverTest& t) { t.Quad(0, 0, W - 1, H); }, false},
        {"a pixel short at the top", [](DrawListCoverTest& t) { t.Quad(0, 0, W, H - 1); }, false},
        {"faded", [](DrawListCoverTest& t) { t.Quad(0, 0, W, H, nullptr, 0.99f); }, false},
        {"clipped to the left half",
         [](DrawListCoverTest& t) {
             // The clip applies to what is added while it is pushed, so it has to go on before the
             // quad.
             t.list.PushClip(Rect::MinMax(0, 0, W / 2.0f, H));
             t.Quad(0, 0, W, H);
             t.list.PopClip();
         },
         false},
        {"clipped to more than the screen",
         [](DrawListCoverTest& t) {
             t.list.PushClip(Rect::MinMax(-10, -10, W + 10, H + 10));
             t.Quad(0, 0, W, H);
             t.list.PopClip();
         },
         true},
        {"turned: a diamond whose bounds hold the screen",
         [](DrawListCoverTest& t) {
             t.list.Begin(nullptr, 1.0f);
             Color c = Color::white();
             // The diamond does hold the screen: for the corner (0, 0), 50 / 150 + 40 / 120 =
             // 0.67, which is below 1. A turned quad is still not accepted as a cover, which costs
             // some drawing but cannot lose anything from the picture.
             auto a = t.list.AddVertex({W / 2.0f, -H}, c), b = t.list.AddVertex({2.0f * W, H / 2.0f}, c);
             auto d = t.list.AddVertex({W / 2.0f, 2.0f * H}, c), e = t.list.AddVertex({-W, H / 2.0f}, c);
             t.list.AddQuad(a, b, d, e);
         },
         false},
        {"two triangles on one side of the quad",
         [](DrawListCoverTest& t) {
             t.list.Begin(nullptr, 1.0f);
             Color c = Color::white();
             auto a = t.list.AddVertex({0, 0}, c), b = t.list.AddVertex({W, 0}, c);
             auto d = t.list.AddVertex({W, H}, c), e = t.list.AddVertex({0, H}, c);
             // Four vertices at the screen's corners and six indices, as in a real quad, but both
             // triangles share the right edge. The area between (0, 0), (0, 80) and (50, 40) stays
             // bare, so bounds and counts are not enough to prove a cover.
             t.list.AddTriangle(a, b, d);
             t.list.AddTriangle(b, d, e);
         },
         false},
    };
    for (const Case& c : cases) {
        list.Reset(W, H);
        Quad(10, 10, 20, 20);  // something under it
        c.add(*this);
        // The small quad is command 0, so the quad under test is command 1.
        EXPECT_EQ(list.FindCover(renderer), c.covers ? 1 : -1) << c.what;
    }
}

TEST_F(DrawListCoverTest, WhatLiesUnderTheTopmostCoverIsNeitherRasterisedNorDrawn) {
    auto under = Texture::FromSvg(OPAQUE_SVG, "under");
    Quad(0, 0, W, H, under.get());
    Quad(0, 0, W, H, opaque.get());
    Quad(0, 0, W, H, holed.get());
    Quad(0, 0, W, H);  // the topmost cover
    // The holed art is used below and above the cover; its one raster comes from this quad, which
    // is still drawn.
    Quad(10, 10, 20, 20, holed.get());
    EXPECT_EQ(list.FindCover(renderer), 3);
    list.Rasterise(renderer);
    EXPECT_EQ(under->deviceTextureCount(), 0u);
    EXPECT_EQ(opaque->deviceTextureCount(), 0u);
    EXPECT_EQ(holed->deviceTextureCount(), 1u);

    // Without a plain cover the lower art must be drawn. Its count was 0 until now, so the 1 below
    // comes from this pass.
    list.Reset(W, H);
    Quad(0, 0, W, H, under.get());
    Quad(0, 0, W, H, holed.get());
    list.Rasterise(renderer);
    EXPECT_EQ(under->deviceTextureCount(), 1u) << "seen through the hole";
}

TEST_F(DrawListCoverTest, OpaqueArtIsCopiedAndFadedArtBlendedInItsOwnColours) {
    auto Pixel = [&](int x, int y) {
        // The pitch is in bytes, hence the division by 4 to step in whole pixels. The mask drops
        // alpha and leaves 0xRRGGBB.
        return static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFF;
    };
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    SDL_RenderClear(renderer);
    Quad(0, 0, W, H, opaque.get());
    list.Rasterise(renderer);
    EXPECT_EQ(Pixel(W / 2, H / 2), 0x336699u);

    // Clears with the renderer's current draw colour, which the sums below expect to be red still.
    SDL_RenderClear(renderer);
    list.Reset(W, H);
    Quad(0, 0, W, H, opaque.get(), 0.5f);  // the same art faded: blended over the red
    list.Rasterise(renderer);
    const Uint32 p = Pixel(W / 2, H / 2);
    // Half art, half red: (51 + 255) / 2 = 153, while green and blue halve to 51 and 76 because
    // red has none. The tolerance of 2 takes up the rounding of alpha 0.5 to a byte.
    EXPECT_NEAR(int(p >> 16), (0x33 + 0xFF) / 2, 2);
    EXPECT_NEAR(int((p >> 8) & 0xFF), 0x66 / 2, 2);
    EXPECT_NEAR(int(p & 0xFF), 0x99 / 2, 2);
}
