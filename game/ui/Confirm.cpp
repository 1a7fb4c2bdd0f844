/*
 * Fills in a two-button dialog and settles it with a single answer. Start connects both buttons,
 * and either click ends in Answer with the action SetContent stored for it, so a click before
 * SetContent only disposes of the dialog.
 */
#include "game/ui/Confirm.h"

#include "game/ui/LayerManager.h"

// Title and content are written as given, so an empty title clears the label, unlike the two
// button setters below.
void Confirm::SetContent(const std::string& title, const std::string& content, bool needMask,
                         Action onConfirm, Action onCancel) {
    if (engine::Text* t = textTitle.get()) t->text = title;
    if (engine::Text* t = textContent.get()) t->text = content;
    _onClickEnter = std::move(onConfirm);
    _onClickCancel = std::move(onCancel);
    if (engine::Button* mask = imageMask.get()) {
        mask->gameObject()->SetActive(needMask);
        mask->SetInteractable(needMask);
    }
}

void Confirm::SetConfirmText(const std::string& text) {
    if (engine::Text* t = textConfirm.get(); t && !text.empty()) t->text = text;
}

void Confirm::SetCancelText(const std::string& text) {
    if (engine::Text* t = textCancel.get(); t && !text.empty()) t->text = text;
}

void Confirm::Start() {
    if (engine::Button* b = btnEnter.get()) b->onClick.AddListener([this] { onClickConfirm(); });
    if (engine::Button* b = btnCancel.get()) b->onClick.AddListener([this] { onClickCancel(); });
}

void Confirm::onClickConfirm() {
    Answer(_onClickEnter);
}

void Confirm::onClickCancel() {
    Answer(_onClickCancel);
}

void Confirm::Answer(Action& action) {
    if (_answered) return;
    _answered = true;
    // Moved to a local because the member belongs to the dialog, which is disposed of before the
    // call.
    Action call = std::move(action);
    if (UIContainer* container = LayerManager::instance().uiContainer())
        container->RemovePopUp(gameObject(), true);
    // Also when the dialog never joined the pop-up layer.
    engine::Destroy(gameObject());
    if (call) call();
}
