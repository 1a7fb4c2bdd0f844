#pragma once

#include <functional>

class UIAnimationEffect;

// A screen's opening and closing through its UIAnimationEffect, for the flows that must go on
// when it has played: a screen without an animation (or without the clip) goes on at once
// instead of waiting for ever. A request while the same animation is running is ignored, as the
// effect ignores it; the running one goes on.
class PanelAnimation {
public:
    using Action = std::function<void()>;

    static void Open(UIAnimationEffect* effect, Action onOpen);
    static void Close(UIAnimationEffect* effect, Action onClose);
};
