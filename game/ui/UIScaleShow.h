#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"

// Entrance: slideRoot grows from nothing to the scale it had, at its first frame and each time
// the object is enabled again.
class UIScaleShow : public engine::Component {
public:
    engine::Ref<engine::Transform> slideRoot;
    engine::Ease easeType = engine::Ease::InOutCirc;
    float sliderTime = 1.0f;

    void Start() override;
    void OnEnable() override;

private:
    void Begin();

    engine::Vec3 _recordScale{1.0f, 1.0f, 1.0f};
    bool _isStart = false;
    engine::Tween _tween;
};
