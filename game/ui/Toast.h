#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A short message in the loading layer: shown at alpha 180 of 255, then faded along a quarter
// cosine and destroyed by itself.
class Toast : public engine::Component {
public:
    static constexpr std::uint8_t START_ALPHA = 180;

    engine::Ref<engine::Image> imageBg;
    engine::Ref<engine::Text> textContent;

    void StartToast(const std::string& content, float toastTimeSec, float fadeOutTime);
    bool isRunning() const { return _isRunning; }

    // The alpha (of 255) t seconds after the start, for a toast shown toastTimeSec seconds and
    // faded out by fadeOutEnd seconds after the start.
    static std::uint8_t AlphaAt(float t, float toastTimeSec, float fadeOutEnd);

    void Start() override;
    void Update() override;

private:
    void ApplyAlpha(std::uint8_t alpha);

    float _startTime = 0.0f;
    float _toastTimeSec = 0.0f;
    // End of the fade, measured from the start.
    float _fadeOutTime = 0.0f;
    bool _isRunning = false;
};
