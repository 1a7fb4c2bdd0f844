#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// Keeps myRect the size of sourceRect plus a margin, per axis unless that axis is skipped.
class RectResizeRect : public engine::Component {
public:
    engine::Ref<engine::RectTransform> myRect;
    engine::Ref<engine::RectTransform> sourceRect;
    int expandWidth = 0;
    int expandHeight = 0;
    bool skipWidth = false;
    bool skipHeight = false;

    void Update() override;
};
