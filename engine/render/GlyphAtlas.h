#pragma once

#include <memory>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine {

// Packs small images (glyphs) into a few large RGBA pages, row by row, with a transparent
// pixel between neighbours so filtering never bleeds.
class GlyphAtlas {
public:
    static constexpr int PAGE_PIXELS = 1024;

    struct Slot {
        Texture* page = nullptr;
        Rect rect;  // in page pixels, origin top-left
    };

    // Copies `image` (RGBA32) in; a slot with no page when it is larger than a page.
    Slot Add(SDL_Surface* image);

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfX = 1, shelfY = 1, shelfHeight = 0;
    };
    std::vector<Page> _pages;
};

}  // namespace engine
