/*
 * Keeps the arrow and finger at a fixed offset from a target and fits their clip to an optional
 * area, both once per frame. SetTarget also passes the target to the highlight mask. With no
 * target the pointers stay where they were, but the clip still follows its area.
 */
#include "game/level/UIGuideMask.h"

#include "game/level/GuideHighlightMask.h"

void UIGuideMask::SetTarget(engine::RectTransform* rect) {
    _rectTarget = engine::Ref<engine::RectTransform>(rect);
    if (GuideHighlightMask* highlight = mask.get()) highlight->SetTarget(rect);
}

void UIGuideMask::SetClipArea(engine::RectTransform* area) {
    _clipArea = engine::Ref<engine::RectTransform>(area);
    FitClip();
}

void UIGuideMask::LateUpdate() {
    // The clip goes first: it holds the arrow and finger, so resizing it after placing them could
    // shift them.
    FitClip();
    const engine::RectTransform* target = _rectTarget.get();
    if (!target) return;
    const engine::Vec3 position = target->position();
    Place(objArrow.get(), position);
    Place(objFinger.get(), position);
}

void UIGuideMask::Place(engine::GameObject* go, engine::Vec3 targetPosition) const {
    if (!go) return;
    engine::Transform* t = go->transform();
    // The offsets are taken in the parent's space, which is the canvas's: the same look on every
    // screen size.
    engine::Transform* parent = t->parent();
    engine::Vec3 local = parent ? parent->InverseTransformPoint(targetPosition) : targetPosition;
    local.x += arrowOffsetX;
    local.y += arrowOffsetY;
    local.z = 0.0f;
    if (parent)
        t->localPosition = local;
    else
        t->SetPosition(local);
}

void UIGuideMask::FitClip() const {
    engine::RectTransform* clip = transClip.get();
    const auto* frame = clip ? dynamic_cast<const engine::RectTransform*>(clip->parent()) : nullptr;
    if (!frame) return;
    const engine::RectTransform* area = _clipArea.get();
    if (!area) {
        // With no area, or once it is gone, the clip covers its whole parent again.
        clip->Stretch();
        return;
    }
    // The insets of the area within the clip's parent, in that parent's units.
    const engine::Rect outer = frame->worldRect();
    const engine::Rect inner = area->worldRect();
    const engine::Vec3 scale = frame->lossyScale();
    // A zero scale would divide by zero below, so the clip keeps its last shape.
    if (scale.x <= 0.0f || scale.y <= 0.0f) return;
    // For a frame from 0 to 800, an area from 100 to 700 and a scale of 2, both side insets are
    // 50.
    clip->Stretch((inner.x - outer.x) / scale.x, (inner.y - outer.y) / scale.y,
                  (outer.xMax() - inner.xMax()) / scale.x, (outer.yMax() - inner.yMax()) / scale.y);
}
