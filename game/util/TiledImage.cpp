/*
 * Sets the texture coordinates from the rectangle's size in LateUpdate.
 */
#include "game/util/TiledImage.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace TolkLib::UI {

void TiledImage::LateUpdate() {
    auto* rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (rectTransform == nullptr || !texture || texture->width() <= 0 || texture->height() <= 0) return;
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const engine::Vec2 size = rectTransform->rect().size();
    // A 300 unit wide rectangle with a 100 pixel texture gets 3 tiles at canvas scale 1, and 6 at
    // scale 2, where it covers twice the pixels.
    uvRect = engine::Rect(0.0f, 0.0f, size.x / static_cast<float>(texture->width()) * scale,
                          size.y / static_cast<float>(texture->height()) * scale);
}

}  // namespace TolkLib::UI
