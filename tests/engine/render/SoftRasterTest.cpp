#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SoftRaster.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// A soft full-canvas picture like the screens' backgrounds: a wash, a glow, a vignette and a faint
// stroke, at a portrait size whose drawn heights are not always whole.
std::string SoftArt(const std::string& rootAttributes) {
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="160" viewBox="0 0 90 160" )svg" +
           rootAttributes + R"svg(>
  <defs>
    <linearGradient id="wash" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0" stop-color="#F4EBDD"/><stop offset="1" stop-color="#C9B79C"/>
    </linearGradient>
    <radialGradient id="glow" cx="50%" cy="40%" r="65%">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.6"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="vignette" cx="50%" cy="50%" r="75%">
      <stop offset="0.6" stop-color="#3A2E22" stop-opacity="0"/><stop offset="1" stop-color="#3A2E22" stop-opacity="0.2"/>
    </radialGradient>
  </defs>
  <rect width="90" height="160" fill="url(#wash)"/>
  <rect width="90" height="160" fill="url(#glow)"/>
  <path d="M0 45 C 22 42 37 50 90 46" stroke="#3A2E22" stroke-opacity="0.04" stroke-width="2" fill="none"/>
  <rect width="90" height="160" fill="url(#vignette)"/>
</svg>)svg";
}

// Largest difference of a colour channel between two RGBA32 rasters of one size (a full raster's
// edge row may be covered in part, so alpha is checked on its own).
int LargestDifference(const SDL_Surface* a, const SDL_Surface* b) {
    int largest = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int i = 0; i < a->w * 4; ++i)
            if (i % 4 != 3) largest = std::max(largest, std::abs(int(ra[i]) - int(rb[i])));
    }
    return largest;
}

bool AllOpaque(const SDL_Surface* raster) {
    for (int y = 0; y < raster->h; ++y)
        for (int x = 0; x < raster->w; ++x)
            if (static_cast<const Uint8*>(raster->pixels)[y * raster->pitch + x * 4 + 3] != 255) return false;
    return true;
}

struct Rasters {
    SDL_Surface* soft = nullptr;
    SDL_Surface* full = nullptr;
    ~Rasters() {
        SDL_FreeSurface(soft);
        SDL_FreeSurface(full);
    }
};

}  // namespace

TEST(SoftRaster, SoftArtComesOutAtTheDrawnSizeOpaqueAndCloseToAFullRaster) {
    auto full = Texture::FromSvg(SoftArt(""), "full");
    ASSERT_NE(full, nullptr);
    std::shared_ptr<Texture> soft;
    for (const char* fraction : {"0.5", "0.25"}) {
        soft = Texture::FromSvg(SoftArt(std::string("data-raster-scale=\"") + fraction + "\""), "soft");
        ASSERT_NE(soft, nullptr);
        // 1 is the natural size; 6 and 1280/720 are a full-screen picture's heights that are not whole.
        for (float scale : {1.0f, 0.75f, 2.0f, 1280.0f / 720.0f, 6.0f}) {
            Rasters r{soft->Rasterise(scale), full->Rasterise(scale)};
            ASSERT_NE(r.soft, nullptr) << fraction << " " << scale;
            ASSERT_NE(r.full, nullptr) << scale;
            EXPECT_EQ(r.soft->w, r.full->w) << fraction << " " << scale;
            EXPECT_EQ(r.soft->h, r.full->h) << fraction << " " << scale;
            if (r.soft->w != r.full->w || r.soft->h != r.full->h) continue;
            EXPECT_TRUE(AllOpaque(r.soft)) << fraction << " " << scale;
            // Within the full raster's own gradient steps and the faint stroke's contrast (about 7
            // levels), which softens.
            EXPECT_LE(LargestDifference(r.soft, r.full), 8) << fraction << " " << scale;
        }
    }

    // Opaque to its edges, so a device texture of it still hides what lies under it.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    for (float scale : {1.0f, 1280.0f / 720.0f}) {
        Texture::Upload upload = soft->Acquire(renderer, scale);
        EXPECT_NE(upload.texture, nullptr) << scale;
        EXPECT_TRUE(upload.opaque) << scale;
    }
    Texture::ReleaseAllDeviceTextures();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

TEST(SoftRaster, HostileScaleLogsOnceAndRastersAtFullSize) {
    auto full = Texture::FromSvg(SoftArt(""), "full");
    ASSERT_NE(full, nullptr);
    Rasters reference{nullptr, full->Rasterise(2.0f)};
    ASSERT_NE(reference.full, nullptr);
    for (const char* value : {"0", "-0.5", "1.5", "half", "0.5x", "nan", "inf", "1e-50"}) {
        LogCapture log;
        auto art = Texture::FromSvg(SoftArt(std::string("data-raster-scale=\"") + value + "\""), "hostile.svg");
        ASSERT_NE(art, nullptr) << value;
        EXPECT_EQ(log.Count("data-raster-scale"), 1) << value;
        EXPECT_TRUE(log.Contains("hostile.svg")) << value;
        Rasters r{art->Rasterise(2.0f), nullptr};
        ASSERT_NE(r.soft, nullptr) << value;
        ASSERT_EQ(r.soft->w, reference.full->w) << value;
        ASSERT_EQ(r.soft->h, reference.full->h) << value;
        EXPECT_EQ(LargestDifference(r.soft, reference.full), 0) << value;
        EXPECT_EQ(AllOpaque(r.soft), AllOpaque(reference.full)) << value;
        EXPECT_EQ(log.Count("data-raster-scale"), 1) << value << ": drawing logs nothing more";
    }
}

TEST(SoftRaster, ScalingUpLendsNoColourFromTransparentPixels) {
    // Opaque red beside transparent black: between them the red fades out, it never darkens.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint8*>(source->pixels);
    const Uint8 pixels[8] = {255, 0, 0, 255, 0, 0, 0, 0};
    std::copy(pixels, pixels + 8, px);
    SDL_Surface* up = SoftRaster::ScaleUp(source, 4.0f, 8, 4);
    ASSERT_NE(up, nullptr);
    for (int y = 0; y < up->h; ++y) {
        const auto* row = static_cast<const Uint8*>(up->pixels) + y * up->pitch;
        Uint8 lastAlpha = 255;
        for (int x = 0; x < up->w; ++x) {
            const Uint8* p = row + x * 4;
            if (p[3] > 0) {
                EXPECT_EQ(p[0], 255) << x << "," << y;
            }
            EXPECT_LE(p[3], lastAlpha) << x << "," << y;
            lastAlpha = p[3];
        }
        // Each source pixel's centre lies where it should: the fade is symmetric about the middle.
        for (int x = 0; x < up->w; ++x) EXPECT_NEAR(row[x * 4 + 3] + row[(up->w - 1 - x) * 4 + 3], 255, 1) << x;
        EXPECT_EQ(row[3], 255);
        EXPECT_EQ(row[(up->w - 1) * 4 + 3], 0);
    }
    SDL_FreeSurface(up);
    SDL_FreeSurface(source);
}
