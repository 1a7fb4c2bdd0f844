#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class GuideHighlightMask;

// The guide's pointer: an arrow and a finger kept beside a target element, over a highlight mask
// that dims everything but the target.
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

    void SetTarget(engine::RectTransform* rect);
    engine::RectTransform* target() const { return _rectTarget.get(); }

    // After every Update, so a target moved this frame is followed at once.
    void LateUpdate() override;

private:
    void Place(engine::GameObject* go, engine::Vec3 targetPosition) const;

    engine::Ref<engine::RectTransform> _rectTarget;
};
