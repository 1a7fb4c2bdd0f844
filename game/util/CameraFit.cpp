/*
 * Works out camera and sprite dimensions so that world content fits between two UI bands and art
 * covers a given area. FitBetweenBands sets the camera's orthographic size and local position;
 * CoverView reads both, so it belongs after the fit. CoverSize picks one common factor, while
 * Cover scales each axis separately to the exact size it is given.
 */
#include "game/util/CameraFit.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vec2;

void CameraFit::FitBetweenBands(engine::Camera& camera, int screenWidth, int screenHeight, float contentWidth,
                                float contentBottom, float contentTop, float topBandUI, float bottomBandUI) {
    // Pixels per canvas unit: a 1080 x 1920 screen gives 1.5, so a band of 100 units takes 150
    // pixels.
    const float canvasScale = std::min(static_cast<float>(screenWidth) / CANVAS_WIDTH,
                                       static_cast<float>(screenHeight) / CANVAS_HEIGHT);
    const float topPx = topBandUI * canvasScale;
    const float bottomPx = bottomBandUI * canvasScale;
    // At least one pixel stays free, so pixelsPerUnit remains positive even when the bands fill
    // the screen. The content's width and height must be above zero.
    const float freePx = std::max(static_cast<float>(screenHeight) - topPx - bottomPx, 1.0f);
    const float contentHeight = contentTop - contentBottom;
    const float pixelsPerUnit =
        std::min(static_cast<float>(screenWidth) / contentWidth, freePx / contentHeight);
    // World height left over when the width is the tighter limit, halved to centre the content:
    // 1500 free pixels at 100 per unit and a content height of 11 give (15 - 11) / 2 = 2.
    const float spare = (freePx / pixelsPerUnit - contentHeight) * 0.5f;
    const float halfHeight = static_cast<float>(screenHeight) * 0.5f / pixelsPerUnit;
    const float screenBottom = contentBottom - spare - bottomPx / pixelsPerUnit;
    camera.orthographicSize = halfHeight;
    engine::Transform* t = camera.transform();
    // orthographicSize is half the visible height, so the camera's centre lies that far above the
    // screen's bottom edge.
    t->localPosition = {0.0f, screenBottom + halfHeight, t->localPosition.z};
}

Vec2 CameraFit::CoverSize(Vec2 natural, Vec2 area) {
    // The larger ratio leaves no gap: 100 x 50 art over a 200 x 200 area uses max(2, 4) = 4 and
    // becomes 400 x 200.
    return natural * std::max(area.x / natural.x, area.y / natural.y);
}

void CameraFit::Cover(engine::SpriteRenderer* renderer, Vec2 centre, Vec2 size) {
    if (renderer == nullptr || !renderer->sprite) return;
    const Vec2 natural = renderer->sprite->size();
    engine::Transform* t = renderer->transform();
    t->localPosition = {centre.x, centre.y, t->localPosition.z};
    t->localScale = {size.x / natural.x, size.y / natural.y, 1.0f};
}

void CameraFit::CoverView(engine::SpriteRenderer* renderer, const engine::Camera& camera, int screenWidth,
                          int screenHeight) {
    if (renderer == nullptr || !renderer->sprite) return;
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = halfHeight * static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // Scaled alike on both axes, so the art keeps its proportions on any window; what reaches
    // past the view is cut off.
    Cover(renderer, camera.transform()->localPosition.xy(),
          CoverSize(renderer->sprite->size(), {2.0f * halfWidth, 2.0f * halfHeight}));
}
