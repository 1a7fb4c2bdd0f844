/*
 * Connects the button at Start and lets only the first click through, so a second tap cannot run
 * the callback again.
 */
#include "game/ui/AlertBox.h"

#include "game/ui/LayerManager.h"

void AlertBox::SetContent(const std::string& title, const std::string& content, Action onEnterCall) {
    if (engine::Text* t = textTitle.get()) t->text = title;
    if (engine::Text* t = textContent.get()) t->text = content;
    callback = std::move(onEnterCall);
}

void AlertBox::Start() {
    if (engine::Button* b = btnEnter.get()) b->onClick.AddListener([this] { onClickEnter(); });
}

void AlertBox::onClickEnter() {
    if (_answered) return;
    _answered = true;
    // Moved to a local, so the final call does not rely on a destroyed alert's member.
    Action call = std::move(callback);
    if (UIContainer* container = LayerManager::instance().uiContainer())
        container->RemovePopUp(gameObject(), true);
    engine::Destroy(gameObject());
    if (call) call();
}
