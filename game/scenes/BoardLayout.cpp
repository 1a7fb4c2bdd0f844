/*
 * Centres the player's panel on the world origin, stacks the scaled target above it and fits the
 * camera around both. LateUpdate passes the current screen size to Layout, which works everything
 * out from the pin counts and spacing and keeps nothing between calls, so a resized window needs
 * no notice. The camera is fitted before the background, which is placed from it.
 */
#include "game/scenes/BoardLayout.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/util/CameraFit.h"

using engine::Vec2;

void BoardLayout::LateUpdate() {
    Layout(engine::Screen::width(), engine::Screen::height());
}

void BoardLayout::Layout(int screenWidth, int screenHeight) {
    const PinboardSingleGame* game = singleGame.get();
    const Pinboard* board = game != nullptr ? game->pinboardGame.get() : nullptr;
    engine::Camera* cam = camera.get();
    if (board == nullptr || cam == nullptr || screenWidth <= 0 || screenHeight <= 0) return;
    const Vector2Int size = board->GetSize();
    // Five pins have four gaps, so they span 4 intervals; the max keeps an empty board from giving
    // a negative span.
    const float spanX = static_cast<float>(std::max(size.x - 1, 0)) * board->intervalX;
    const float spanY = static_cast<float>(std::max(size.y - 1, 0)) * board->intervalY;

    // The player's board stays at the world origin (its spaces coincide with world space); the
    // target goes above it.
    const float pad = PIN_PAD * std::min(board->intervalX, board->intervalY);
    const Vec2 gameSize{CameraFit::PanelSide(spanX, pad), CameraFit::PanelSide(spanY, pad)};
    const Vec2 targetSize = gameSize * TARGET_SCALE;
    // With a player's panel 4 units high, the target is 1.68 high, its centre lies at 2 + 0.45 +
    // 0.84 = 3.29, and the content runs from -2 to 4.13.
    const float targetY = gameSize.y * 0.5f + TARGET_GAP + targetSize.y * 0.5f;
    const float contentBottom = -gameSize.y * 0.5f;
    const float contentTop = targetY + targetSize.y * 0.5f;
    // Only the framed width has the MIN_SPAN floor: a board two pins wide spans 1 interval but is
    // framed as 2.5, while its panel keeps its own size.
    const float contentWidth = std::max(gameSize.x, CameraFit::PanelSide(MIN_SPAN * board->intervalX, pad)) +
                               2.0f * SIDE_MARGIN * board->intervalX;

    CameraFit::FitBetweenBands(*cam, screenWidth, screenHeight, contentWidth, contentBottom, contentTop,
                               topBandUI, bottomBandUI);

    if (engine::Transform* target = targetRoot.get()) {
        target->localPosition = {0.0f, targetY, 0.0f};
        target->localScale = {TARGET_SCALE, TARGET_SCALE, 1.0f};
    }
    CameraFit::Cover(boardPanel.get(), {0.0f, 0.0f}, gameSize);
    CameraFit::Cover(targetPanel.get(), {0.0f, targetY}, targetSize);
    CameraFit::CoverView(background.get(), *cam, screenWidth, screenHeight);
    if (engine::SpriteRenderer* mark = badge.get()) {
        mark->transform()->localPosition = {targetSize.x * 0.5f, targetY + targetSize.y * 0.5f, 0.0f};
        mark->transform()->localScale = {0.8f, 0.8f, 1.0f};
    }
}
