/*
 * Scales a UI root to the screen and keeps a shared list of enabled canvases. OnEnable and
 * OnDisable maintain the list, and rootCanvases filters and sorts it into drawing order.
 * UpdateLayout turns the screen size into a scale factor and writes it, with the matching size and
 * centre position, to the RectTransform; a nested canvas keeps the layout its parent gives it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<Canvas*>& Canvas::Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

RectTransform* Canvas::rectTransform() const {
    return RectTransform::Cast(transform());
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    UpdateLayout(Screen::width(), Screen::height());
}

void Canvas::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Canvas::~Canvas() {
    // The list holds raw pointers, so a canvas must leave it before its memory goes; erasing one
    // already gone does nothing.
    OnDisable();
}

float Canvas::ComputeScaleFactor(ScaleMode mode, Vec2 reference, float match, int screenWidth,
                                 int screenHeight) {
    // A zero size or reference would give a zero or infinite ratio, and UpdateLayout divides by
    // the result.
    if (reference.x <= 0.f || reference.y <= 0.f || screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    float a = float(screenWidth) / reference.x;
    float b = float(screenHeight) / reference.y;
    switch (mode) {
        case ScaleMode::Expand:
            return std::min(a, b);
        case ScaleMode::Shrink:
            return std::max(a, b);
        case ScaleMode::MatchWidthOrHeight: {
            float t = std::clamp(match, 0.0f, 1.0f);
            // Averages in log space, so doubling and halving cancel: a = 2, b = 0.5, t = 0.5 gives
            // 2^0 = 1, not 1.25.
            return std::exp2(std::log2(a) * (1.0f - t) + std::log2(b) * t);
        }
        case ScaleMode::ConstantPixelSize:
            return 1.0f;
    }
    return 1.0f;
}

void Canvas::UpdateLayout(int screenWidth, int screenHeight) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // A canvas inside another one is laid out by its parent like any element.
    if (rt->parent() && rt->parent()->GetComponentInParent<Canvas>()) return;
    _scaleFactor =
        ComputeScaleFactor(scaleMode, referenceResolution, matchWidthOrHeight, screenWidth, screenHeight);
    _pixelRect = Rect(0, 0, float(screenWidth), float(screenHeight));
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    // With the default 720x1280 reference in Expand mode, a 1080x2400 screen gives ratios 1.5 and
    // 1.875, so scale 1.5 and a size of 720x1600.
    rt->sizeDelta = {float(screenWidth) / _scaleFactor, float(screenHeight) / _scaleFactor};
    rt->localScale = {_scaleFactor, _scaleFactor, 1.0f};
    rt->localEulerAngles = {};
    rt->SetAnchoredPosition({float(screenWidth) * 0.5f, float(screenHeight) * 0.5f});
}

std::vector<Canvas*> Canvas::rootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled()) {
        if (!c->isActiveAndEnabled()) continue;
        Transform* p = c->transform()->parent();
        if (p && p->GetComponentInParent<Canvas>()) continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
    return out;
}

}  // namespace engine
