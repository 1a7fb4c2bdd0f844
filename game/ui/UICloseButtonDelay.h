#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

// A close button that does nothing until a delay has passed, then takes its callback and,
// optionally, pops in together with transFadeList.
class UICloseButtonDelay : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr float FADE_IN_TIME = 0.3f;

    std::vector<engine::Ref<engine::Transform>> transFadeList;

    // Arms the button `duration` seconds from now; with needFadeIn it and transFadeList are
    // hidden (scale zero) until then.
    void SetButtonCall(engine::Button* button, Action callback, float duration, bool needFadeIn);
    bool isWaiting() const { return _lastTime != -1.0f; }

    void Update() override;

private:
    void ForEachFaded(const std::function<void(engine::Transform*)>& f) const;

    engine::Ref<engine::Button> _btnClose;
    Action _callback;
    float _lastTime = -1.0f;
    float _duration = -1.0f;
    bool _needFadeIn = false;
};
