/*
 * Shows a message for a set time, fades it and then removes its object. StartToast records the
 * times and sets the running flag; until then Update does nothing. Each update measures the time
 * since the start, and AlphaAt turns it into an alpha that ApplyAlpha gives to both background and
 * text.
 */
#include "game/ui/Toast.h"

#include <cmath>
#include <numbers>

#include "game/framework/TimeUtil.h"
#include "game/ui/LayerManager.h"

void Toast::StartToast(const std::string& content, float toastTimeSec, float fadeOutTime) {
    _toastTimeSec = toastTimeSec;
    // Kept as an end time, not a length: 2 seconds shown and 0.5 of fade give 2.5.
    _fadeOutTime = toastTimeSec + fadeOutTime;
    _startTime = TimeUtil::shareRealTimeSincePlay;
    if (engine::Text* t = textContent.get()) t->text = content;
    ApplyAlpha(START_ALPHA);
    _isRunning = true;
}

std::uint8_t Toast::AlphaAt(float t, float toastTimeSec, float fadeOutEnd) {
    if (t <= toastTimeSec) return START_ALPHA;
    // Halfway through the fade r is 0.5, and cos(pi / 4) * 180 = 127.3 gives 127.
    float r = (t - toastTimeSec) / (fadeOutEnd - toastTimeSec);
    if (r > 1.0f) return 1;
    // Nearest integer, halves to even.
    return std::uint8_t(std::nearbyint(std::cos(r * std::numbers::pi_v<float> * 0.5f) * float(START_ALPHA)));
}

void Toast::Start() {
    if (UIContainer* container = LayerManager::instance().uiContainer()) container->AddLoading(gameObject());
}

void Toast::Update() {
    if (!_isRunning) return;
    float t = TimeUtil::shareRealTimeSincePlay - _startTime;
    if (t > _fadeOutTime) {
        ApplyAlpha(AlphaAt(t, _toastTimeSec, _fadeOutTime));
        _isRunning = false;
        UIContainer* container = LayerManager::instance().uiContainer();
        if (container) container->RemoveLoading(gameObject());
        // RemoveLoading destroys only an object in its list, so this covers a toast that never
        // joined the layer.
        engine::Destroy(gameObject());
    } else if (t > _toastTimeSec) {
        ApplyAlpha(AlphaAt(t, _toastTimeSec, _fadeOutTime));
    }
}

void Toast::ApplyAlpha(std::uint8_t alpha) {
    float a = float(alpha) / 255.0f;
    if (engine::Image* bg = imageBg.get()) bg->color = {0.0f, 0.0f, 0.0f, a};
    if (engine::Text* t = textContent.get()) t->color = {1.0f, 1.0f, 1.0f, a};
}
