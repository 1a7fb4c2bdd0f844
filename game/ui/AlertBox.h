#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// A one-button message in the pop-up layer; the button disposes of it, then runs the callback.
class AlertBox : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::Text> textTitle;
    engine::Ref<engine::Text> textContent;
    engine::Ref<engine::Button> btnEnter;
    Action callback;

    void SetContent(const std::string& title, const std::string& content, Action onEnterCall);
    void onClickEnter();

    void Start() override;

private:
    bool _answered = false;
};
