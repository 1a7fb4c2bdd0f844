/*
 * Binds each of the two clear panels to an opening and a closing event, and fills a panel when it
 * opens. Both open handlers follow the same order: CallAllCloseEvt, then InitData on the panel's
 * component with the config and action from the event, then Show. Closing is left to
 * PopUpPanel::Dispose.
 */
#include "game/pinboard/PinboardUIProcessor.h"

#include "game/framework/ModuleEvents.h"
#include "game/pinboard/UIPinboardSingleClear.h"
#include "game/pinboard/UIPinboardStageClear.h"
#include "game/ui/PanelConst.h"
#include "game/ui/PopUpPanel.h"

std::vector<const ModuleEventType*> PinboardUIProcessor::listenModuleEvents() {
    return Events<MEvent_PinboardUIClearOpen, MEvent_PinboardUIClearClose, MEvent_PinboardUIStageClearOpen,
                  MEvent_PinboardUIStageClearClose>();
}

void PinboardUIProcessor::RegistBinder() {
    Regist(PopUpPanel::MakeBinder(
        PanelConst::LEVEL_STAGE_CLEAR, LEVEL_STAGE_CLEAR_PATH, MEvent_PinboardUIStageClearOpen::TYPE,
        MEvent_PinboardUIStageClearClose::TYPE, PanelBinder::TypeOf<UIPinboardStageClear>(),
        &PinboardUIProcessor::OnStageClearOpen, &PopUpPanel::Dispose));
    Regist(PopUpPanel::MakeBinder(PanelConst::LEVEL_CLEAR, LEVEL_CLEAR_PATH, MEvent_PinboardUIClearOpen::TYPE,
                                  MEvent_PinboardUIClearClose::TYPE,
                                  PanelBinder::TypeOf<UIPinboardSingleClear>(),
                                  &PinboardUIProcessor::OnClearOpen, &PopUpPanel::Dispose));
}

void PinboardUIProcessor::OnClearOpen(PanelBinder* binder, const std::shared_ptr<ModuleEvent>& evt) {
    CallAllCloseEvt();
    // The type is checked before the static_cast. A null event or one of another type gives null
    // here, which skips InitData but still shows the panel.
    const auto* open = evt && evt->Is<MEvent_PinboardUIClearOpen>()
                           ? static_cast<const MEvent_PinboardUIClearOpen*>(evt.get())
                           : nullptr;
    // Filling comes before Show, so the name, logos and buttons are already set when the panel is
    // shown.
    if (auto* screen = dynamic_cast<UIPinboardSingleClear*>(binder->panelComponent()); screen && open)
        screen->InitData(open->cfg, open->action);
    PopUpPanel::Show(binder);
}

void PinboardUIProcessor::OnStageClearOpen(PanelBinder* binder, const std::shared_ptr<ModuleEvent>& evt) {
    CallAllCloseEvt();
    const auto* open = evt && evt->Is<MEvent_PinboardUIStageClearOpen>()
                           ? static_cast<const MEvent_PinboardUIStageClearOpen*>(evt.get())
                           : nullptr;
    // As in OnClearOpen, a component of another type or an unusable event leaves the screen
    // unfilled, yet it is shown.
    if (auto* screen = dynamic_cast<UIPinboardStageClear*>(binder->panelComponent()); screen && open)
        screen->InitData(open->cfg, open->action);
    PopUpPanel::Show(binder);
}
