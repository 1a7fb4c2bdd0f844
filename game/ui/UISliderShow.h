#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Entrance: slideRoot slides in from off screen (left, or right with reverseX; below, or above
// with reverseY) to where it stands, at its first frame and each time the object is enabled.
class UISliderShow : public engine::Component {
public:
    bool isSliderX = true;
    bool isSliderY = true;
    bool reverseX = false;
    bool reverseY = false;
    engine::Ref<engine::Transform> slideRoot;
    engine::Ease moveType = engine::Ease::InOutCirc;
    float sliderTime = 1.0f;

    void Start() override;
    void OnEnable() override;

private:
    void Begin();

    float _recordX = 0.0f;
    float _recordY = 0.0f;
    bool _isStart = false;
    engine::Tween _tween;
};
