#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TimeCounter;

// Runs a panel's opening and closing clips and calls back when each has played. Every accepted
// callback runs exactly once: a close during the opening finishes the opening first, and a panel
// destroyed mid-animation still calls back.
class UIAnimationEffect : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::Animation> animObj;
    std::string animOpenName;
    std::string animCloseName;

    // Ignored (onOpen is never called) while opening, or without an animation or open clip name.
    void CallOpen(Action onOpen);
    // Ignored while closing, or without an animation or close clip name.
    void CallClose(Action onClose);
    // Calls a close in progress off: what was to follow it (taking the panel away) never runs.
    // Opening calls it, so a panel opened again while closing can close later.
    void CancelClose();
    bool isOpening() const { return _isOpening; }
    bool isClosing() const { return _isClosing; }

    void OnDestroy() override;

private:
    // Plays the clip and returns its length in seconds (0 when the animation has no such clip).
    float PlayClip(const std::string& clipName);
    void StartTimer(float seconds, void (UIAnimationEffect::*complete)());
    void DisposeTimer();
    void OpenComplete();
    void CloseComplete();

    Action _openCallback;
    Action _closeCallback;
    bool _isOpening = false;
    bool _isClosing = false;
    std::shared_ptr<TimeCounter> _tc;
};
