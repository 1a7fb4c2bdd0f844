/*
 * Keeps an image centred on its parent and sized to cover it, refitting at the start and in each
 * LateUpdate so that it follows a changed parent or sprite. CameraFit::CoverSize works out the
 * size from the sprite's and the parent's measurements.
 */
#include "game/ui/UICover.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/util/CameraFit.h"

void UICover::Start() {
    Fit();
}

void UICover::LateUpdate() {
    Fit();
}

void UICover::Fit() {
    engine::RectTransform* rt = engine::RectTransform::Cast(transform());
    const engine::RectTransform* parent = rt ? engine::RectTransform::Cast(rt->parent()) : nullptr;
    const auto* image = GetComponent<engine::Image>();
    if (!parent || !image || !image->sprite || image->sprite->rect.width <= 0.0f ||
        image->sprite->rect.height <= 0.0f)
        return;
    const engine::Rect area = parent->rect();
    if (area.width <= 0.0f || area.height <= 0.0f) return;
    const engine::Vec2 size =
        CameraFit::CoverSize({image->sprite->rect.width, image->sprite->rect.height}, {area.width, area.height});
    // With both anchors on one point sizeDelta is the actual size, so the result can be assigned
    // directly.
    rt->anchorMin = {0.5f, 0.5f};
    rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    // Written only on a difference, since this runs every frame.
    if (rt->sizeDelta != size) rt->sizeDelta = size;
    if (rt->anchoredPosition() != engine::Vec2{0.0f, 0.0f}) rt->SetAnchoredPosition({0.0f, 0.0f});
}
