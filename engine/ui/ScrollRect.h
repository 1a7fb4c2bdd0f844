#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Scrolls `content` inside `viewport` (its own rectangle when unset) by dragging and the wheel,
// with inertia after release and an elastic pull back past the ends. Put a RectMask2D on the
// viewport to clip the content to it.
class ScrollRect : public Component, public PointerEventHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 30.0f;
    Vec2 velocity{};
    UIEvent<Vec2> onValueChanged;

    bool isDragging() const { return _dragging; }
    // 0 = bottom, 1 = top, as the content's scroll range allows.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() { velocity = {}; }

    unsigned handledEvents() const override {
        return InitializePotentialDrag | BeginDrag | Drag | EndDrag | Scroll;
    }
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    void LateUpdate() override;

protected:
    RectTransform* viewRect() const;
    // How far the content must move to be back in range if it were moved by `delta`.
    Vec2 CalculateOffset(Vec2 delta) const;
    virtual void SetContentAnchoredPosition(Vec2 position);
    Vec2 ScreenToViewport(Vec2 screen) const;

private:
    static float RubberDelta(float overStretching, float viewSize);
    void ContentAndViewBounds(Rect& contentBounds, Rect& viewBounds) const;

    bool _dragging = false;
    Vec2 _pointerStart{};
    Vec2 _contentStart{};
    Vec2 _prevPosition{};
};

}  // namespace engine
