/*
 * Recomputes the element's horizontal layout from the parent's current width at the first frame
 * and again late in each frame, so a resized window is followed without any notification.
 */
#include "game/ui/UIMaxWidth.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

void UIMaxWidth::Start() {
    Fit();
}

void UIMaxWidth::LateUpdate() {
    Fit();
}

void UIMaxWidth::Fit() {
    engine::RectTransform* rt = engine::RectTransform::Cast(transform());
    const engine::RectTransform* parent = rt ? engine::RectTransform::Cast(rt->parent()) : nullptr;
    if (!parent || maxWidth <= 0.0f) return;
    // Half the excess on each side caps the width: a parent of 1000, maxWidth 700 and margin 20
    // give max(20, 150) = 150, so sizeDelta.x becomes -300.
    const float inset = std::max(margin, (parent->rect().width - maxWidth) / 2.0f);
    rt->anchorMin.x = 0.0f;
    rt->anchorMax.x = 1.0f;
    rt->pivot.x = 0.5f;
    if (rt->sizeDelta.x != -2.0f * inset) rt->sizeDelta.x = -2.0f * inset;
    const engine::Vec2 at = rt->anchoredPosition();
    if (at.x != 0.0f) rt->SetAnchoredPosition({0.0f, at.y});
}
