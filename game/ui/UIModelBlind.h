#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Pins a UI element to the screen position of a scene model, offset in canvas units. Without a
// model (or element, or canvas) the element is parked far off screen.
class UIModelBlind : public engine::Component {
public:
    engine::Ref<engine::Transform> modelTransform;
    engine::Ref<engine::RectTransform> screenUITransform;
    engine::Ref<engine::Canvas> canvas;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    // Applies the position on the next frame even when it has not changed.
    bool firstCalc = false;

    const engine::Vec3 vecMax{99999.0f, 99999.0f, 0.0f};

    void Start() override;
    void Update() override;

private:
    void Park();

    bool _isReset = false;
    float _lastX = 0.0f;
    float _lastY = 0.0f;
};
