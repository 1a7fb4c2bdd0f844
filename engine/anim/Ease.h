#pragma once

#include <string_view>

namespace engine {

// Easing curves for tweens and clip keys.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets unless told otherwise.
constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Eased progress for t in [0, 1]: exactly 0 at t <= 0 and exactly 1 at t >= 1 (between, back and
// elastic curves leave [0, 1]).
float EaseEvaluate(Ease ease, float t);

// "Linear", "InOutCirc", ... (case-insensitive); false when the name is unknown.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
