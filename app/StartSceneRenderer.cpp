/*
 * Each render pass looks up the scene's view component and paints its background, then a square
 * centred on its position, straight from the fields it holds. With no such component nothing is
 * drawn or cleared.
 */
#include "StartSceneRenderer.h"

#include <SDL.h>

#include "StartSceneView.h"
#include "engine/core/SceneManager.h"

// Clamps before scaling, and adds 0.5 so the cast rounds to nearest: 0.5 gives 128.
static Uint8 Byte(float v) {
    return Uint8(v <= 0.0f ? 0 : v >= 1.0f ? 255 : v * 255.0f + 0.5f);
}

void StartSceneRenderer::Render(SDL_Renderer* renderer, int, int height) {
    auto* view = engine::SceneManager::FindObjectOfType<StartSceneView>();
    if (!view) return;
    const engine::Color& bg = view->background;
    SDL_SetRenderDrawColor(renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer);
    const engine::Color& c = view->shapeColor;
    SDL_SetRenderDrawColor(renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    float s = view->shapeSize;
    // SDL's y axis points down, so the position is flipped: at height 960, y 200 and size 96, the
    // centre lands at 760 and the top edge at 712.
    SDL_FRect rect{view->shapePosition.x - s * 0.5f, float(height) - view->shapePosition.y - s * 0.5f, s, s};
    SDL_RenderFillRectF(renderer, &rect);
}
