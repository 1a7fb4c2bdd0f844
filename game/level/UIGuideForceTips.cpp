/*
 * Fills the forced tip and hands its mask button to a delayed-close helper. SetContent has to run
 * before Start, because Start passes the delay on and only the third puzzle's content lengthens
 * it.
 */
#include "game/level/UIGuideForceTips.h"

#include <memory>

#include "game/config/LevelSubConfig.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/ui/UICloseButtonDelay.h"

void UIGuideForceTips::SetContent(const std::string& content, int levelIndex) {
    if (levelIndex == LevelSubConfig::THIRD_SUB_LEVEL_ID) StartGuide1003();
    if (engine::Text* text = textTips.get()) text->text = content;
}

void UIGuideForceTips::StartGuide1003() {
    if (engine::GameObject* picture = objGuide1003.get()) picture->SetActive(true);
    delayTime = DELAY_TIME_1003;
}

void UIGuideForceTips::Start() {
    UICloseButtonDelay* delay = delayCall.get();
    if (!delay) return;
    engine::Ref<UIGuideForceTips> self(this);
    delay->SetButtonCall(
        btnMask.get(),
        [self] {
            if (UIGuideForceTips* panel = self.get()) panel->OnClickClose();
        },
        delayTime, true);
}

void UIGuideForceTips::OnClickClose() {
    // Taken first: a second tap before the panel is gone must not show the hint twice.
    std::function<void()> call = std::move(onCloseCall);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    onCloseCall = nullptr;
    // The callback runs before the close event, while the panel is still there.
    if (call) call();
    ModuleEventManager::instance().dispatchEvent(std::make_shared<MEvent_GuideForceTipsClose>());
}
