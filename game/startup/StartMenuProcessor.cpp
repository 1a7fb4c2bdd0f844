/*
 * Shows the start page with the menu music and carries the player from the first accepted tap to
 * the end of the loading screen. Opening that screen calls back into OnEnterLoading, which drops
 * the page, sets up a wait for three events and then dispatches the event that starts
 * configuration loading. When the wait is over its closing event comes back here and the loading
 * screen is closed. _startPage and _clickListener carry state between these steps, and the stored
 * callbacks test their Ref before using the processor.
 */
#include "game/startup/StartMenuProcessor.h"

#include <string>

#include "engine/core/Log.h"
#include "game/audio/BgmManager.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/LiveComponent.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/TimeCounter.h"
#include "game/framework/WaitingModuleEvent.h"
#include "game/save/SaveProcessor.h"
#include "game/ui/CommonUI.h"
#include "game/ui/LayerManager.h"
#include "game/util/DisplayUtils.h"

namespace {

UIContainer* Layers() {
    return LayerManager::instance().uiContainer();
}

}  // namespace

std::vector<Processor::Handler> StartMenuProcessor::handlers() {
    return {On<MEvent_StartEnterMenu>([this] { HandleEnterMenu(); }),
            On<MEvent_StartLoadingUIClose>([] { HandleLoadingUIClose(); })};
}

void StartMenuProcessor::HandleEnterMenu() {
    BgmManager::Instance()->Play(std::string(MENU_BGM));
    UIContainer* layers = Layers();
    // A missing layer container gives a null canvas, so the return below covers both cases; the
    // music has been started by then.
    engine::Canvas* canvas = layers ? layers->canvas.get() : nullptr;
    if (!canvas) return;
    engine::GameObject* page =
        TolkLib::Utils::DisplayUtils::GetChildByName(canvas->gameObject(), START_MENU_NAME);
    UIStartPage* startPage = page ? page->GetComponent<UIStartPage>() : nullptr;
    if (!startPage) return;
    engine::Log::Write("Enter start page");
    _startPage = engine::Ref<UIStartPage>(startPage);
    layers->AddMenu(page);
    engine::Ref<StartMenuProcessor> self(this);
    // The listener is added only when the 1000 ms timer fires, so an earlier tap finds nothing to
    // call. The page may be gone by then, hence the chain of null checks.
    TimeCounter::Create(
        START_PAGE_DELAY_MS, true,
        [self] {
            StartMenuProcessor* processor = self.get();
            UIStartPage* current = processor ? processor->_startPage.get() : nullptr;
            auto* area = current ? current->evtImageBg.get() : nullptr;
            if (!area) return;
            // The returned id must be kept: OnStartPageClick needs it to remove this listener.
            processor->_clickListener = area->onClick.AddListener([self](engine::GameObject* clicked) {
                if (StartMenuProcessor* p = self.get()) p->OnStartPageClick(clicked);
            });
        },
        "StartPageClick")
        ->Start();
}

void StartMenuProcessor::OnStartPageClick(engine::GameObject*) {
    if (UIStartPage* page = _startPage.get())
        if (auto* area = page->evtImageBg.get()) area->onClick.RemoveListener(_clickListener);
    engine::Ref<StartMenuProcessor> self(this);
    // The cover shows the title and a spinner, no words: the translations are not loaded yet.
    CommonUI::ShowLoadingScene("", [self] {
        if (StartMenuProcessor* processor = self.get()) processor->OnEnterLoading();
    });
}

void StartMenuProcessor::OnEnterLoading() {
    engine::Log::Write("OnEnterLoading");
    UIStartPage* page = _startPage.get();
    if (IsLiveComponent(page))
        if (UIContainer* layers = Layers()) layers->RemoveMenu(page->gameObject());
    _startPage.Reset();

    // The wait must be running before MEvent_StartInitConfig is dispatched, because that event
    // sets off the start-up work and an awaited event could otherwise pass unheard.
    auto wait = WaitingModuleEvent::Create();
    wait->debugMode = true;
    wait->AddWaitingEvent<MEvent_SaveInitCompleted>();
    wait->AddWaitingEvent<MEvent_StartEnterGameScene>();
    wait->AddWaitingEvent<MEvent_LevelUIOpened>();
    wait->StartWaiting(std::make_shared<MEvent_StartLoadingUIClose>());

    ModuleEventManager::instance().dispatchEvent(std::make_shared<MEvent_StartInitConfig>());
}

void StartMenuProcessor::HandleLoadingUIClose() {
    CommonUI::CloseLoading([] {
        ModuleEventManager::instance().dispatchEvent(std::make_shared<MEvent_StartLoadingCloseOver>());
        ShowSaveNotice();
    });
}

void StartMenuProcessor::ShowSaveNotice() {
    std::string_view tip;
    // A blocked save is tested first, so if both conditions hold only SAVE_BLOCKED_TIP is shown;
    // with neither, the tip stays empty and there is no toast.
    if (SaveProcessor::SaveBlocked) {
        tip = SAVE_BLOCKED_TIP;
    } else if (SaveProcessor::LastRecovery == SaveFile::Recovery::Quarantined) {
        tip = SAVE_LOST_TIP;
    }
    if (tip.empty()) return;
    CommonUI::ShowToast(LocalizationConfig::Instance().GetStringWithSelf(std::string(tip)), SAVE_TIP_TIME, 1.0f);
}
