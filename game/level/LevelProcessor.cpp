/*
 * Ties the two list panels to the events that open and close them, and turns resume, progress and
 * slow-close events into work on those panels. Opening the level list calls CallAllCloseEvt at
 * once, while opening a sub-level list does so only at the end of its slide. The level given to
 * the latest sub-level opening is remembered and decides which list a resume brings back. Handlers
 * that need a panel opened or closed dispatch an event for it, so the registered path does the
 * work.
 */
#include "game/level/LevelProcessor.h"

#include <string>

#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/level/UILevelSelect.h"
#include "game/level/UILevelSubSelect.h"
#include "game/ui/PanelAnimation.h"
#include "game/ui/PanelConst.h"
#include "game/ui/UIAnimationEffect.h"
#include "game/ui/PopUpPanel.h"

namespace {

void Dispatch(const std::shared_ptr<ModuleEvent>& evt) {
    ModuleEventManager::instance().dispatchEvent(evt);
}

}  // namespace

void LevelProcessor::RegistBinder() {
    Regist(PopUpPanel::MakeBinder(PanelConst::LEVEL_SELECT, UI_LEVEL_PATH, MEvent_LevelUIOpen::TYPE,
                                  MEvent_LevelUIClose::TYPE, PanelBinder::TypeOf<UILevelSelect>(),
                                  &LevelProcessor::OnLevelOpen, &PopUpPanel::Dispose));
    // OnLevelSubOpen needs the instance for the remembered level, so the binder's callback holds a
    // Ref and does nothing once the processor is gone.
    engine::Ref<LevelProcessor> self(this);
    Regist(PopUpPanel::MakeBinder(
        PanelConst::LEVEL_SUB_SELECT, UI_SUB_LEVEL_PATH, MEvent_LevelUISubOpen::TYPE,
        MEvent_LevelUISubCloseImmediately::TYPE, PanelBinder::TypeOf<UILevelSubSelect>(),
        [self](PanelBinder* binder, const std::shared_ptr<ModuleEvent>& evt) {
            if (self) self->OnLevelSubOpen(binder, evt);
        },
        &PopUpPanel::Dispose));
}

std::vector<Processor::Handler> LevelProcessor::handlers() {
    // The open and close events without a handler here load and close this processor's panels.
    return {On<MEvent_LevelUIOpen>(),
            On<MEvent_LevelUIClose>(),
            On<MEvent_LevelUISubOpen>(),
            On<MEvent_LevelUISubClose>([] { HandleCloseSubLevelSlowly(); }),
            On<MEvent_LevelUIResume>([this] { HandleResumeUI(); }),
            On<MEvent_LevelDataChange>([] { HandleLevelChange(); }),
            On<MEvent_LevelUISubCloseImmediately>()};
}

void LevelProcessor::OnLevelOpen(PanelBinder* binder, const std::shared_ptr<ModuleEvent>&) {
    CallAllCloseEvt();
    // The list is filled before Show, so it appears with current progress.
    if (auto* panel = dynamic_cast<UILevelSelect*>(binder->panelComponent())) panel->InitData();
    PopUpPanel::Show(binder);
    Dispatch(std::make_shared<MEvent_LevelUIOpened>());
}

void LevelProcessor::OnLevelSubOpen(PanelBinder* binder, const std::shared_ptr<ModuleEvent>& evt) {
    // The type is tested before the static cast. A null or different event yields a null level,
    // which is remembered too, so the next resume opens the level list.
    const auto* open = evt && evt->Is<MEvent_LevelUISubOpen>()
                           ? static_cast<const MEvent_LevelUISubOpen*>(evt.get())
                           : nullptr;
    const LevelConfigData* level = open ? open->level : nullptr;
    auto* panel = dynamic_cast<UILevelSubSelect*>(binder->panelComponent());
    if (panel) panel->InitData(level);
    _lastSelectedLevelCfg = level;
    PopUpPanel::Show(binder);
    // The screen it replaces stays until the list has slid in.
    PanelAnimation::Open(panel ? panel->effectAnim.get() : nullptr, [] { CallAllCloseEvt(); });
}

void LevelProcessor::HandleResumeUI() {
    if (_lastSelectedLevelCfg) {
        // Back from a puzzle left while its list still slid away: the slide is called off, or
        // its end would take away the list asked for here.
        if (auto* panel = GetPanel<UILevelSubSelect>())
            if (UIAnimationEffect* effect = panel->effectAnim.get()) effect->CancelClose();
        // Sending the remembered level through the open event refills the list, so progress made
        // in the puzzle shows up.
        auto open = std::make_shared<MEvent_LevelUISubOpen>();
        open->level = _lastSelectedLevelCfg;
        Dispatch(open);
    } else {
        Dispatch(std::make_shared<MEvent_LevelUIOpen>());
    }
}

void LevelProcessor::HandleLevelChange() {
    // Without a panel there is nothing to refresh, since OnLevelOpen fills the list at each
    // opening.
    if (auto* panel = GetPanel<UILevelSelect>()) panel->InitData();
}

void LevelProcessor::HandleCloseSubLevelSlowly() {
    auto* panel = GetPanel<UILevelSubSelect>();
    if (!panel) return;
    // Closing takes two events: this one starts the slide, and its end sends the immediate close
    // that the panel's binder is registered for.
    PanelAnimation::Close(panel->effectAnim.get(),
                          [] { Dispatch(std::make_shared<MEvent_LevelUISubCloseImmediately>()); });
}
