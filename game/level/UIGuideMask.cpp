#include "game/level/UIGuideMask.h"

#include "game/level/GuideHighlightMask.h"

void UIGuideMask::SetTarget(engine::RectTransform* rect) {
    _rectTarget = engine::Ref<engine::RectTransform>(rect);
    if (GuideHighlightMask* highlight = mask.get()) highlight->SetTarget(rect);
}

void UIGuideMask::LateUpdate() {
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
