#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class GuideHighlightMask;

// The guide's pointer: an arrow and a finger kept beside a target element, over a highlight mask
// that dims everything but the target. The pointer is drawn only inside its clip, which can
// follow an area of another screen (the part of a list not covered by its top bar).
class UIGuideMask : public engine::Component {
public:
    engine::Ref<engine::GameObject> objArrow;
    engine::Ref<engine::GameObject> objFinger;
    // From the target's centre to the pointer, in canvas units (they scale with the screen).
    float arrowOffsetX = 0.0f;
    float arrowOffsetY = 0.0f;
    engine::Ref<GuideHighlightMask> mask;
    // The ripple under the finger; set by the template, played by its own clip.
    engine::Ref<engine::Image> rawImageFx;
    // Holds the arrow and the finger and clips them (an element with a RectMask2D covering the
    // mask's root until an area is given).
    engine::Ref<engine::RectTransform> transClip;

    void SetTarget(engine::RectTransform* rect);
    engine::RectTransform* target() const { return _rectTarget.get(); }
    // The pointer shows only over this element's rectangle, wherever it moves; none: anywhere.
    void SetClipArea(engine::RectTransform* area);

    // After every Update, so a target moved this frame is followed at once.
    void LateUpdate() override;

private:
    void Place(engine::GameObject* go, engine::Vec3 targetPosition) const;
    void FitClip() const;

    engine::Ref<engine::RectTransform> _rectTarget;
    engine::Ref<engine::RectTransform> _clipArea;
};
