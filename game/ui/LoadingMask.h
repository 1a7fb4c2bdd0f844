#pragma once

#include <functional>
#include <string>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The full-screen mask of a scene change. Its animator's opening clip calls FadeInEvent once the
// screen is covered; the state CLOSE_STATE plays the closing, whose clip calls ClosedEvent at
// its end, after which the mask removes itself from the loading layer.
class LoadingMask : public engine::Component, public engine::IAnimationEventReceiver {
public:
    using Action = std::function<void()>;

    static constexpr const char* CLOSE_STATE = "LoadingClose";

    engine::Ref<engine::Text> textContent;
    Action fadeInCallback;
    Action closeCallback;

    // Shown from the first frame on, after the localisation pass, exactly as given.
    void SetContent(const std::string& content);
    void SetFadeInCallback(Action action);
    // Plays the closing; `action` runs once the mask is gone.
    void CloseLoading(Action action);

    void FadeInEvent();
    void ClosedEvent();

    bool OnAnimationEvent(const engine::AnimationEvent& event) override;
    void Start() override;

private:
    std::string _content;
    bool _isStart = false;
    bool _closed = false;
};
