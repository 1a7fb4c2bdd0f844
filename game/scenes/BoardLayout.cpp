#include "game/scenes/BoardLayout.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardSingleGame.h"

using engine::Vec2;

namespace {

// Canvas reference size of the UI (its default).
constexpr float CANVAS_WIDTH = 720.0f;
constexpr float CANVAS_HEIGHT = 1280.0f;

// Scales a sprite so that it covers a box of this size.
void FitSprite(engine::SpriteRenderer* renderer, Vec2 centre, Vec2 size) {
    if (renderer == nullptr || !renderer->sprite) return;
    const Vec2 natural = renderer->sprite->size();
    engine::Transform* t = renderer->transform();
    t->localPosition = {centre.x, centre.y, t->localPosition.z};
    t->localScale = {size.x / natural.x, size.y / natural.y, 1.0f};
}

}  // namespace

void BoardLayout::LateUpdate() {
    Layout(engine::Screen::width(), engine::Screen::height());
}

void BoardLayout::Layout(int screenWidth, int screenHeight) {
    const PinboardSingleGame* game = singleGame.get();
    const Pinboard* board = game != nullptr ? game->pinboardGame.get() : nullptr;
    engine::Camera* cam = camera.get();
    if (board == nullptr || cam == nullptr || screenWidth <= 0 || screenHeight <= 0) return;
    const Vector2Int size = board->GetSize();
    const float spanX = static_cast<float>(std::max(size.x - 1, 0)) * board->intervalX;
    const float spanY = static_cast<float>(std::max(size.y - 1, 0)) * board->intervalY;

    // The player's board stays at the world origin (its spaces coincide with world space); the
    // target goes above it.
    const Vec2 gameSize{spanX + 2.0f * PANEL_MARGIN, spanY + 2.0f * PANEL_MARGIN};
    const Vec2 targetSize = gameSize * TARGET_SCALE;
    const float targetY = gameSize.y * 0.5f + TARGET_GAP + targetSize.y * 0.5f;
    const float contentBottom = -gameSize.y * 0.5f;
    const float contentTop = targetY + targetSize.y * 0.5f;
    const float contentWidth = std::max(spanX, MIN_SPAN * board->intervalX) + 2.0f * MARGIN;

    const float canvasScale = std::min(static_cast<float>(screenWidth) / CANVAS_WIDTH,
                                       static_cast<float>(screenHeight) / CANVAS_HEIGHT);
    const float topPx = topBandUI * canvasScale;
    const float bottomPx = bottomBandUI * canvasScale;
    const float freePx = std::max(static_cast<float>(screenHeight) - topPx - bottomPx, 1.0f);
    const float pixelsPerUnit =
        std::min(static_cast<float>(screenWidth) / contentWidth, freePx / (contentTop - contentBottom));
    const float spareUnits = (freePx / pixelsPerUnit - (contentTop - contentBottom)) * 0.5f;
    const float screenBottom = contentBottom - spareUnits - bottomPx / pixelsPerUnit;
    const float halfHeight = static_cast<float>(screenHeight) * 0.5f / pixelsPerUnit;
    cam->orthographicSize = halfHeight;
    cam->transform()->localPosition = {0.0f, screenBottom + halfHeight, cam->transform()->localPosition.z};

    if (engine::Transform* target = targetRoot.get()) {
        target->localPosition = {0.0f, targetY, 0.0f};
        target->localScale = {TARGET_SCALE, TARGET_SCALE, 1.0f};
    }
    FitSprite(boardPanel.get(), {0.0f, 0.0f}, gameSize);
    FitSprite(targetPanel.get(), {0.0f, targetY}, targetSize);
    const float halfWidth = halfHeight * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    FitSprite(background.get(), cam->transform()->localPosition.xy(), {2.0f * halfWidth, 2.0f * halfHeight});
    if (engine::SpriteRenderer* mark = badge.get()) {
        mark->transform()->localPosition = {targetSize.x * 0.5f, targetY + targetSize.y * 0.5f, 0.0f};
        mark->transform()->localScale = {0.8f, 0.8f, 1.0f};
    }
}
