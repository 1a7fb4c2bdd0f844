#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// A two-button dialog in the pop-up layer. Each button disposes of the dialog, then runs its
// action, so the action runs after the dialog is gone and the dialog answers once.
class Confirm : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::Text> textTitle;
    engine::Ref<engine::Text> textContent;
    engine::Ref<engine::Text> textConfirm;
    engine::Ref<engine::Text> textCancel;
    engine::Ref<engine::Button> btnEnter;
    engine::Ref<engine::Button> btnCancel;
    // The full-screen blocker behind the dialog; it only catches touches.
    engine::Ref<engine::Button> imageMask;

    void SetContent(const std::string& title, const std::string& content, bool needMask, Action onConfirm,
                    Action onCancel);
    // An empty text keeps the template's label.
    void SetConfirmText(const std::string& text);
    void SetCancelText(const std::string& text);

    void onClickConfirm();
    void onClickCancel();

    void Start() override;

private:
    void Answer(Action& action);

    Action _onClickEnter;
    Action _onClickCancel;
    bool _answered = false;
};
