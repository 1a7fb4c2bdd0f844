#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class PinboardSingleGame;

// Frames the target board of the game scene on screen: four corner brackets and a tag, kept
// around the target's pins whatever its size and place.
class UIGuideTargetFrame : public engine::Component {
public:
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<engine::Ref<engine::RectTransform>, 4> corners;
    // Centred on the frame's bottom edge.
    engine::Ref<engine::RectTransform> tag;
    // Space between the outer pins and the brackets, in pin spacings.
    float margin = 0.6f;

    // After the board has been laid out for the frame.
    void LateUpdate() override;

private:
    PinboardSingleGame* Game();

    engine::Ref<PinboardSingleGame> _game;
};
