/*
 * Shows a first stage, then switches to the last once FIRST_INTERVAL has passed on the real-time
 * clock.
 */
#include "game/ui/LoadingUI.h"

#include "game/framework/TimeUtil.h"

void LoadingUI::SetContent(const std::string& content) {
    if (engine::Text* t = textContent.get()) t->text = content;
}

void LoadingUI::SetForShow() {
    // Another request while the indicator is up does not restart the wait.
    if (_lastShowTime != -1.0f) return;
    ShowStage(false);
    _lastShowTime = TimeUtil::shareRealTimeSincePlay;
}

void LoadingUI::Update() {
    if (_inLastShowTime || _lastShowTime == -1.0f) return;
    if (TimeUtil::shareRealTimeSincePlay - _lastShowTime > FIRST_INTERVAL) ShowStage(true);
}

void LoadingUI::OnDisable() {
    ShowStage(false);
    // Back to the mark for not shown, so the next SetForShow times afresh.
    _lastShowTime = -1.0f;
}

void LoadingUI::ShowStage(bool last) {
    if (engine::GameObject* first = objFirst.get()) first->SetActive(!last);
    if (engine::GameObject* second = objLast.get()) second->SetActive(last);
    _inLastShowTime = last;
}
