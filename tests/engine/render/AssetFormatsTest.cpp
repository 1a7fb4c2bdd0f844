/*
 * Checks how art and materials are read from text and how SVG textures become pixels. A texture
 * made from an SVG string can report its size and alpha at once, while surfaces and device
 * textures are made on request by Rasterise and Acquire. The palette and the device textures are
 * shared state, so tests that fill them clear up afterwards: the palette is emptied, and
 * SoftwareTarget releases device textures before its renderer goes. Log lines are counted by a
 * LogCapture, which must exist before the call that writes them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SvgPalette.h"
#include "engine/render/Texture.h"

using namespace engine;

TEST(SvgTexture, NaturalSizePivotBorderAndPalette) {
    SvgPalette::Set({{"sage", "#ADC998"}});
    // The pivot is in pixels, x then y. The border's first number is its left side and its last
    // number the top, hence the 6 and 3 checked on the sprite.
    const char* svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" data-pivot="8 4"
        data-border="6 5 4 3"><rect width="64" height="32" fill="var(--sage)"/></svg>)svg";
    auto texture = Texture::FromSvg(svg, "swatch");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 32);
    EXPECT_FLOAT_EQ(texture->AlphaAt(0.5f, 0.5f), 1.0f);

    auto sprite = Sprite::FromTexture(texture);
    EXPECT_EQ(sprite->pivot, Vec2(8, 4));
    EXPECT_FLOAT_EQ(sprite->border.left, 6);
    EXPECT_FLOAT_EQ(sprite->border.top, 3);
    // Sprite sizes are in world units, 100 pixels to the unit: 64 / 100 = 0.64 and 32 / 100 =
    // 0.32.
    EXPECT_EQ(sprite->size(), Vec2(0.64f, 0.32f));

    // The palette colour reached the rasteriser; art keeps no pixels of its own.
    EXPECT_EQ(texture->surface(), nullptr);
    // The returned surface belongs to the caller, so the test frees it. Scale 2 doubles the
    // natural width from 64 to 128.
    SDL_Surface* raster = texture->Rasterise(2.0f);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->w, 128);
    const auto* px = static_cast<const unsigned char*>(raster->pixels);
    EXPECT_EQ(px[0], 0xAD);
    EXPECT_EQ(px[1], 0xC9);
    EXPECT_EQ(px[2], 0x98);
    SDL_FreeSurface(raster);
    // The palette is static; without this, "sage" would still be defined for tests that run later
    // in the same process.
    SvgPalette::Set({});
}

TEST(SvgTexture, LargeArtHitTestsFromASmallMask) {
    // Left half transparent, right half opaque, four times the mask's size.
    const int side = Texture::MASK_SIZE * 4;
    // The canvas is side by side / 2 and the rect starts at x = side / 2, so alpha jumps from 0 to
    // 1 at u = 0.5.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(side) +
                            "\" height=\"" + std::to_string(side / 2) + "\"><rect x=\"" +
                            std::to_string(side / 2) + "\" width=\"" + std::to_string(side / 2) +
                            "\" height=\"" + std::to_string(side / 2) + "\" fill=\"#000\"/></svg>";
    auto texture = Texture::FromSvg(svg, "half");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), side) << "the natural size, not the mask's";
    // The samples keep clear of u = 0.5, where one pixel of a reduced mask may mix both halves.
    for (float u : {0.05f, 0.3f, 0.45f}) EXPECT_FLOAT_EQ(texture->AlphaAt(u, 0.5f), 0.0f) << u;
    for (float u : {0.55f, 0.8f, 0.99f}) EXPECT_FLOAT_EQ(texture->AlphaAt(u, 0.5f), 1.0f) << u;
    EXPECT_FLOAT_EQ(texture->AlphaAt(1.5f, 0.5f), 1.0f) << "outside the data";
}

TEST(SvgTexture, UnknownPaletteNameDrawsGreyAndLogsOnce) {
    SvgPalette::Set({});
    LogCapture log;
    // One unknown name used twice: both places get the grey, but the name is reported a single
    // time.
    std::string svg = SvgPalette::Apply("fill=\"var(--nope)\" stroke=\"var(--nope)\"");
    EXPECT_EQ(svg, "fill=\"#8c8c8c\" stroke=\"#8c8c8c\"");
    EXPECT_EQ(log.Count("Unknown palette colour : nope"), 1);
}

TEST(SvgTexture, UndecodableBytesLogAndGiveNothing) {
    LogCapture log;
    EXPECT_EQ(Texture::FromBytes("not an image at all", "junk.png"), nullptr);
    EXPECT_TRUE(log.Contains("junk.png"));
}

TEST(SvgTexture, RasterScalesStepUpSoArtIsNeverMagnified) {
    for (float s : {0.3f, 0.5f, 1.0f, 1.37f, 2.0f, 3.3f}) {
        float q = Texture::QuantizeScale(s);
        // The lower bound allows for float rounding. The upper one lies just above a step of
        // 2^(1/12), about 1.0595: 1.37 goes up to 2^(6/12) = 1.414, which is 1.03 times what was
        // asked.
        EXPECT_GE(q, s * 0.9999f);
        EXPECT_LT(q, s * 1.06f);
    }
}

TEST(MaterialFile, ReadsColourAndShadingAndRejectsMalformed) {
    auto rope = Material::FromJson(R"({"color": "#ADC998", "shading": "rope"})", "rope.mat.json");
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->color, Color::FromHex("#ADC998"));
    EXPECT_EQ(rope->shading, Material::Shading::Rope);

    // Both keys are optional; an empty object gives white and flat shading.
    auto plain = Material::FromJson("{}", "plain.mat.json");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->color, Color::white());
    EXPECT_EQ(plain->shading, Material::Shading::Flat);

    LogCapture log;
    EXPECT_EQ(Material::FromJson("{\"color\": ", "broken.mat.json"), nullptr);
    EXPECT_TRUE(log.Contains("broken.mat.json"));
    // Bad values, unlike broken JSON, do not reject the file: the colour falls back to white and
    // two lines name the file. Counting by file name keeps the earlier line about broken.mat.json
    // out of the total.
    auto badColor = Material::FromJson(R"({"color": "#zz", "shading": "glossy"})", "odd.mat.json");
    ASSERT_NE(badColor, nullptr);
    EXPECT_EQ(badColor->color, Color::white());
    EXPECT_EQ(log.Count("odd.mat.json"), 2);
}

namespace {

// A software renderer over a small surface, for device textures in tests.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    // Members are initialised in declaration order, so surface must stay above renderer, which
    // draws into it.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        // Device textures belong to the renderer and must go before it; the renderer in turn must
        // go before the surface it draws into.
        Texture::ReleaseAllDeviceTextures();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

int WidthOf(SDL_Texture* texture) {
    // If the query fails, w stays 0 and the width check fails with a plain number.
    int w = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, nullptr);
    return w;
}

}  // namespace

TEST(SvgTexture, FirstRasterAtTheDrawnSizeLaterOnesAStepUp) {
    SoftwareTarget target;
    auto texture = Texture::FromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100"/></svg>)",
        "square");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->deviceTextureCount(), 0u) << "not rasterised before it is drawn";
    struct Step {
        float scale;
        int width;      // of the raster that serves it
        size_t held;    // rasters held afterwards
    };
    // The steps depend on their order, since each one sees the rasters left by those before it.
    // The 75 pixel raster serves 0.72 because 0.75 / 0.72 = 1.04 is within a step of 1.0595, but
    // not 0.70, where the ratio is 1.07. The new rasters are 2^(-3/12) = 0.841 and 2^(-6/12) =
    // 0.707 of 100 pixels.
    const std::vector<Step> steps = {
        {0.75f, 75, 1},  // the first: exactly as drawn
        {0.72f, 75, 1},  // within a step below the raster: served by it
        {0.80f, 84, 2},  // above it: the step at or above 0.80 (2^(-3/12))
        {0.75f, 75, 2},  // the smallest raster that serves it
        {0.70f, 71, 3},  // more than a step below both: 2^(-6/12)
    };
    for (const Step& s : steps) {
        SDL_Texture* t = texture->Acquire(target.renderer, s.scale).texture;
        ASSERT_NE(t, nullptr) << s.scale;
        EXPECT_EQ(WidthOf(t), s.width) << s.scale;
        EXPECT_EQ(texture->deviceTextureCount(), s.held) << s.scale;
    }
}

TEST(SvgTexture, ArtThatPaintsItsWholeCanvasIsOpaqueAtAnySize) {
    SoftwareTarget target;
    struct Case {
        const char* what;
        const char* shape;
        float scale;
        bool opaque;
    };
    // At 0.755 the 100x130 canvas is 76 pixels wide and 98.8 high: the raster's last row is the
    // canvas's edge, covered in part.
    const std::vector<Case> cases = {
        {"whole pixels", R"(<rect width="100" height="130" fill="#abc"/>)", 1.0f, true},
        {"a canvas that ends inside a pixel", R"(<rect width="100" height="130" fill="#abc"/>)", 0.755f, true},
        {"rounded corners", R"(<rect width="100" height="130" rx="20" fill="#abc"/>)", 1.0f, false},
        {"half transparent", R"(<rect width="100" height="130" fill="#abc" fill-opacity="0.5"/>)", 1.0f, false},
        {"a transparent last column", R"(<rect width="99" height="130" fill="#abc"/>)", 1.0f, false},
        {"a transparent middle row",
         R"(<rect width="100" height="60" fill="#abc"/><rect y="61" width="100" height="69" fill="#abc"/>)", 1.0f,
         false},
    };
    for (const Case& c : cases) {
        auto texture = Texture::FromSvg(
            std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="130">)") + c.shape + "</svg>",
            c.what);
        ASSERT_NE(texture, nullptr) << c.what;
        // The opaque flag comes with the raster made for this scale. At 0.755 the width 75.5 is
        // rounded to 76, and 130 * 76 / 100 gives the height of 98.8; the partly covered last row
        // must not make the art count as see-through.
        Texture::Upload up = texture->Acquire(target.renderer, c.scale);
        ASSERT_NE(up.texture, nullptr) << c.what;
        EXPECT_EQ(up.opaque, c.opaque) << c.what;
    }
}
