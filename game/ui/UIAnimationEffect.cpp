/*
 * Plays an opening or closing clip and lets one shared timer, set to the clip's length, decide
 * when it is over. CallOpen and CallClose store the callback and start the timer; the matching
 * Complete method clears the state and runs the callback. Each direction settles the other first:
 * opening drops a running close, while closing completes a running opening at once.
 */
#include "game/ui/UIAnimationEffect.h"

#include "game/framework/TimeCounter.h"

void UIAnimationEffect::CallOpen(Action onOpen) {
    if (_isOpening || !animObj || animOpenName.empty()) return;
    CancelClose();
    _isOpening = true;
    float length = PlayClip(animOpenName);
    _openCallback = std::move(onOpen);
    StartTimer(length, &UIAnimationEffect::OpenComplete);
}

void UIAnimationEffect::CallClose(Action onClose) {
    if (_isClosing || !animObj || animCloseName.empty()) return;
    _isClosing = true;
    float length = PlayClip(animCloseName);
    _closeCallback = std::move(onClose);
    DisposeTimer();
    // _isClosing is already set here, so an open callback that asks for a close is ignored.
    if (_isOpening) OpenComplete();
    StartTimer(length, &UIAnimationEffect::CloseComplete);
}

void UIAnimationEffect::CancelClose() {
    if (!_isClosing) return;
    DisposeTimer();
    _isClosing = false;
    _closeCallback = nullptr;
}

void UIAnimationEffect::OnDestroy() {
    DisposeTimer();
    if (_isOpening) OpenComplete();
    if (_isClosing) CloseComplete();
}

float UIAnimationEffect::PlayClip(const std::string& clipName) {
    engine::Animation* anim = animObj.get();
    std::shared_ptr<engine::AnimationClip> clip = anim ? anim->GetClip(clipName) : nullptr;
    if (!clip) return 0.0f;
    anim->Play(clipName);
    return clip->length;
}

void UIAnimationEffect::StartTimer(float seconds, void (UIAnimationEffect::*complete)()) {
    DisposeTimer();
    engine::Ref<UIAnimationEffect> self(this);
    // A clip of 0.5 seconds gives 500 and a missing clip gives 0, so completion goes through the
    // timer in both cases.
    _tc = TimeCounter::Create(
        seconds * 1000.0f, true,
        [self, complete] {
            if (UIAnimationEffect* effect = self.get()) (effect->*complete)();
        },
        "UIAnimationEffect");
    _tc->Start();
}

void UIAnimationEffect::DisposeTimer() {
    if (_tc) _tc->dispose();
    _tc = nullptr;
}

void UIAnimationEffect::OpenComplete() {
    // The callback is moved out and the flag cleared before the call, so a new animation started
    // inside it keeps its own state.
    Action call = std::move(_openCallback);
    _openCallback = nullptr;
    _isOpening = false;
    if (call) call();
}

void UIAnimationEffect::CloseComplete() {
    Action call = std::move(_closeCallback);
    _closeCallback = nullptr;
    _isClosing = false;
    if (call) call();
}
