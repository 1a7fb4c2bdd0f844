/*
 * Loads the HUD on the create event and keeps a reference to its UIHUD component, through which
 * the other handlers show, hide and update it. Loading ends in a callback, so there is a span in
 * which a create has been accepted but the reference is still empty. The finished HUD stays hidden
 * until a show event arrives.
 */
#include "game/level/HUDProcessor.h"

#include <string>

#include "engine/core/Log.h"
#include "game/framework/ModuleEvents.h"
#include "game/level/UIHUD.h"
#include "game/ui/CommonUI.h"
#include "game/ui/LayerManager.h"

std::vector<Processor::Handler> HUDProcessor::handlers() {
    // Changes that come before the HUD exists are dropped.
    return {On<MEvent_HUDCreate>([this] { HandleHUDCreate(); }),
            On<MEvent_HUDHide>([this] {
                if (UIHUD* hud = _hud.get()) hud->gameObject()->SetActive(false);
            }),
            On<MEvent_HUDShow>([this] {
                if (UIHUD* hud = _hud.get()) hud->gameObject()->SetActive(true);
            }),
            On<MEvent_HUDSetTips>([this](const MEvent_HUDSetTips& e) {
                if (UIHUD* hud = _hud.get()) hud->SetTipsDesc(e.content);
            }),
            On<MEvent_PlayerPointChange>([this] {
                if (UIHUD* hud = _hud.get()) hud->RefreshPoint();
            }),
            On<MEvent_HUDRefreshByLevel>([this](const MEvent_HUDRefreshByLevel& e) {
                if (UIHUD* hud = _hud.get()) hud->RefreshSubLevel(e.cfg);
            }),
            On<MEvent_HUDSetButtonEnable>([this](const MEvent_HUDSetButtonEnable& e) {
                if (UIHUD* hud = _hud.get()) hud->SetUIButtons(e.enable);
            })};
}

void HUDProcessor::HandleHUDCreate() {
    // One HUD per run: a repeated create would stack a second bar over the first.
    if (_hud || _isCreating) return;
    // Covers the time before the callback sets _hud, when that reference alone would let a second
    // create through.
    _isCreating = true;
    // The callback can run after this processor is gone, so it holds a Ref and tests it before
    // touching any member.
    engine::Ref<HUDProcessor> self(this);
    CommonUI::LoadUI(
        std::string(UI_HUD_PATH),
        [self](engine::GameObject* go) {
            HUDProcessor* processor = self.get();
            if (!processor) return;
            // Cleared ahead of the component check, so a load without a UIHUD leaves a later
            // create free to try again.
            processor->_isCreating = false;
            UIHUD* hud = go->GetComponent<UIHUD>();
            if (!hud) {
                engine::Log::Write(std::string(UI_HUD_PATH) + " has no UIHUD");
                engine::Destroy(go);
                return;
            }
            processor->_hud = engine::Ref<UIHUD>(hud);
            if (UIContainer* container = LayerManager::instance().uiContainer()) container->AddMenu(go);
            go->SetActive(false);
        },
        false, true);
}
