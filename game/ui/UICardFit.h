#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// Fits a card to the buttons it shows: the shown ones stacked downwards from `firstY` below the
// card's top, `spacing` apart, and the card just tall enough for them and its bottom margin. The
// card keeps its centre; what sits above the buttons is anchored to its top and moves with it.
class UICardFit : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> buttons;
    float firstY = 0.0f;
    float spacing = 0.0f;
    float bottomMargin = 0.0f;

    void LateUpdate() override { Fit(); }
    void Fit();
};
