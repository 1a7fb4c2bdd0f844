/*
 * Drives a scene-change mask from its animation events. SetContent or Start writes the text, the
 * opening clip's event releases the fade-in callback, and CloseLoading starts the closing that
 * ends in ClosedEvent, directly or through the clip's event.
 */
#include "game/ui/LoadingMask.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/LayerManager.h"

void LoadingMask::SetContent(const std::string& content) {
    _content = content;
    // Before Start the text is only stored; Start writes it.
    if (!_isStart) return;
    if (engine::Text* t = textContent.get()) t->text = _content;
}

void LoadingMask::SetFadeInCallback(Action action) {
    fadeInCallback = std::move(action);
}

void LoadingMask::Start() {
    _isStart = true;
    if (engine::Text* t = textContent.get()) t->text = _content;
}

void LoadingMask::CloseLoading(Action action) {
    engine::Log::Write("call close loading");
    // Stored before the state check, because ClosedEvent may run within this call. A second
    // request replaces a callback that has not run yet.
    closeCallback = std::move(action);
    auto* animator = GetComponent<engine::Animator>();
    // A template without its closing state would never close: close at once instead.
    if (!animator || !animator->HasState(CLOSE_STATE)) {
        ClosedEvent();
        return;
    }
    animator->Play(CLOSE_STATE);
}

void LoadingMask::FadeInEvent() {
    // Once: the opening replays whenever the mask is re-enabled.
    Action call = std::move(fadeInCallback);
    fadeInCallback = nullptr;
    if (call) call();
}

void LoadingMask::ClosedEvent() {
    // Both the closing clip and the fallback in CloseLoading lead here, so only the first arrival
    // counts.
    if (_closed) return;
    _closed = true;
    Action call = std::move(closeCallback);
    closeCallback = nullptr;
    if (call) call();
    engine::Log::Write("remove loading");
    if (UIContainer* container = LayerManager::instance().uiContainer())
        container->RemoveLoading(gameObject());
    engine::Destroy(gameObject());
}

bool LoadingMask::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "FadeInEvent") {
        FadeInEvent();
        return true;
    }
    if (event.functionName == "ClosedEvent") {
        ClosedEvent();
        return true;
    }
    return false;
}
