#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UICloseButtonDelay;

// The forced tips panel of the tutorial: a tip over the whole screen that a tap anywhere closes,
// once a short delay has passed (so the tip is not tapped away unread).
class UIGuideForceTips : public engine::Component {
public:
    static constexpr float DELAY_TIME = 1.5f;
    // The third puzzle's tip comes with a picture to look at.
    static constexpr float DELAY_TIME_1003 = 3.0f;

    engine::Ref<engine::Text> textTips;
    engine::Ref<engine::Button> btnMask;
    engine::Ref<engine::GameObject> objGuide1003;
    std::function<void()> onCloseCall;
    engine::Ref<UICloseButtonDelay> delayCall;
    float delayTime = DELAY_TIME;

    void SetContent(const std::string& content, int levelIndex);
    void StartGuide1003();
    void OnClickClose();

    void Start() override;
};
