/*
 * Fills the newest page in shelves from left to right, starting a shelf when the row is full and a
 * page when the shelf does not fit; earlier pages are not revisited.
 */
#include "engine/render/GlyphAtlas.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

GlyphAtlas::Slot GlyphAtlas::Add(SDL_Surface* image) {
    const int w = image->w, h = image->h;
    // A one-pixel margin on both sides leaves 1022 pixels at most.
    if (w + 2 > PAGE_PIXELS || h + 2 > PAGE_PIXELS) return {};
    Page* page = _pages.empty() ? nullptr : &_pages.back();
    if (page && page->shelfX + w + 1 > PAGE_PIXELS) {
        page->shelfY += page->shelfHeight + 1;
        page->shelfX = 1;
        page->shelfHeight = 0;
    }
    // Checked after the shelf change, since the new shelf may itself run off the page.
    if (!page || page->shelfY + h + 1 > PAGE_PIXELS) {
        Page fresh;
        fresh.texture = Texture::CreateBlank(PAGE_PIXELS, PAGE_PIXELS, "glyphs");
        if (!fresh.texture) return {};
        _pages.push_back(std::move(fresh));
        page = &_pages.back();
    }
    SDL_Rect dst{page->shelfX, page->shelfY, w, h};
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(image, nullptr, page->texture->surface(), &dst);
    page->texture->MarkDirty();
    Slot slot{page->texture.get(), Rect(float(dst.x), float(dst.y), float(w), float(h))};
    page->shelfX += w + 1;
    page->shelfHeight = std::max(page->shelfHeight, h);
    return slot;
}

}  // namespace engine
