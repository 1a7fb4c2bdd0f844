/*
 * Draws a dimming rectangle with a hole that follows a target, and lets touches through on the
 * target itself. SetTarget and LateUpdate both go through _RefreshView, which measures the target
 * in the mask's own space. _SetTarget stores those bounds and marks the mesh dirty, and
 * OnPopulateMesh later builds the frame from them.
 */
#include "game/level/GuideHighlightMask.h"

#include "engine/render/Bounds.h"

using engine::Vec3;

void GuideHighlightMask::Awake() {
    _cacheTrans = engine::Ref<engine::RectTransform>(rectTransform());
    _targetMin = _targetMax = Vec3{};
    _canRefresh = true;
}

void GuideHighlightMask::SetTarget(engine::RectTransform* rect) {
    _target = engine::Ref<engine::RectTransform>(rect);
    _canRefresh = true;
    _RefreshView();
}

void GuideHighlightMask::LateUpdate() {
    _canRefresh = true;
    _RefreshView();
}

void GuideHighlightMask::_RefreshView() {
    if (!_canRefresh) return;
    _canRefresh = false;
    engine::RectTransform* target = _target.get();
    engine::RectTransform* own = _cacheTrans.get();
    if (!target || !own) {
        _SetTarget(Vec3{}, Vec3{});
        SetVerticesDirty();
        return;
    }
    const engine::Bounds bounds = engine::RectTransform::CalculateRelativeRectTransformBounds(own, target);
    _SetTarget(bounds.min(), bounds.max());
}

void GuideHighlightMask::_SetTarget(Vec3 min, Vec3 max) {
    // A target that has not moved costs no mesh rebuild, although its bounds are measured every
    // frame.
    if (min == _targetMin && max == _targetMax) return;
    _targetMin = min;
    _targetMax = max;
    SetVerticesDirty();
}

void GuideHighlightMask::OnPopulateMesh(engine::VertexHelper& vh) {
    vh.Clear();
    engine::RectTransform* rt = rectTransform();
    if (!rt) return;
    const engine::Rect r = rt->rect();
    // With zero bounds the frame would still leave a hole as wide as the margins, so one full
    // rectangle is drawn instead.
    if (_targetMin == Vec3{} && _targetMax == Vec3{}) {
        vh.AddRect(r, color);
        return;
    }
    const float w = r.width, h = r.height;
    const float px = rt->pivot.x, py = rt->pivot.y;
    // Corners are relative to the pivot: without margins, a width of 100 and a pivot x of 0.25 run
    // from -25 to 75. Both arrays go top left, top right, bottom right, bottom left, giving
    // indices 0 to 3 here and 4 to 7 for the hole; the triangles rely on that order.
    const Vec3 outer[4] = {
        {-px * w, (1 - py) * h + 2 * offsetUp, 0},
        {(1 - px) * w + 2 * offsetRight, (1 - py) * h + 2 * offsetUp, 0},
        {(1 - px) * w + 2 * offsetRight, -py * h, 0},
        {-px * w, -py * h, 0},
    };
    const Vec3 hole[4] = {
        {_targetMin.x - offsetLeft, _targetMax.y + offsetUp, 0},
        {_targetMax.x + offsetRight, _targetMax.y + offsetUp, 0},
        {_targetMax.x + offsetRight, _targetMin.y - offsetDown, 0},
        {_targetMin.x - offsetLeft, _targetMin.y - offsetDown, 0},
    };
    for (const Vec3& v : outer) vh.AddVert(v, color);
    for (const Vec3& v : hole) vh.AddVert(v, color);
    // Each side of the frame is two triangles between an outer edge and the hole's edge.
    vh.AddTriangle(4, 0, 1);
    vh.AddTriangle(4, 1, 5);
    vh.AddTriangle(5, 1, 2);
    vh.AddTriangle(5, 2, 6);
    vh.AddTriangle(6, 2, 3);
    vh.AddTriangle(6, 3, 7);
    vh.AddTriangle(7, 3, 0);
    vh.AddTriangle(7, 0, 4);
}

// Tests the target's own rectangle, not the widened hole, so a touch on the margin is still
// caught.
bool GuideHighlightMask::IsRaycastLocationValid(engine::Vec2 screenPoint) const {
    const engine::RectTransform* target = _target.get();
    if (!target) return true;
    const engine::Vec2 local = target->worldToLocalMatrix().MultiplyPoint(screenPoint);
    return !target->rect().Contains(local);
}
