/*
 * Holds a click callback back until the real-time clock has passed the given duration, then adds
 * it to the button. SetButtonCall starts the wait and Update ends it; a _lastTime of -1 means that
 * no wait is running, so the callback is added once per wait.
 */
#include "game/ui/UICloseButtonDelay.h"

#include "engine/anim/Tween.h"
#include "game/framework/TimeUtil.h"

void UICloseButtonDelay::SetButtonCall(engine::Button* button, Action callback, float duration,
                                       bool needFadeIn) {
    _btnClose = engine::Ref<engine::Button>(button);
    _callback = std::move(callback);
    _duration = duration;
    _needFadeIn = needFadeIn;
    _lastTime = TimeUtil::shareRealTimeSincePlay;
    if (needFadeIn) ForEachFaded([](engine::Transform* t) { t->localScale = {0.0f, 0.0f, 0.0f}; });
}

void UICloseButtonDelay::Update() {
    if (_lastTime == -1.0f || TimeUtil::shareRealTimeSincePlay - _lastTime <= _duration) return;
    _lastTime = -1.0f;
    if (engine::Button* button = _btnClose.get()) {
        // The listener gets its own copy, so a later SetButtonCall that replaces _callback does
        // not change what this listener runs.
        Action callback = _callback;
        button->onClick.AddListener([callback] {
            if (callback) callback();
        });
    }
    if (_needFadeIn) ForEachFaded([](engine::Transform* t) { engine::Tween::Scale(t, 1.0f, FADE_IN_TIME); });
}

void UICloseButtonDelay::ForEachFaded(const std::function<void(engine::Transform*)>& f) const {
    if (engine::Button* button = _btnClose.get()) f(button->transform());
    for (const auto& ref : transFadeList)
        if (engine::Transform* t = ref.get()) f(t);
}
