#include "game/level/HUDProcessor.h"

#include <string>

#include "engine/core/Log.h"
#include "game/framework/ModuleEvents.h"
#include "game/level/UIHUD.h"
#include "game/ui/CommonUI.h"
#include "game/ui/LayerManager.h"

std::vector<const ModuleEventType*> HUDProcessor::listenModuleEvents() {
    return Events<MEvent_HUDCreate, MEvent_HUDHide, MEvent_HUDShow, MEvent_HUDSetTips,
                  MEvent_PlayerPointChange, MEvent_HUDRefreshByLevel, MEvent_HUDSetButtonEnable>();
}

void HUDProcessor::receivedModuleEvent(const std::shared_ptr<ModuleEvent>& evt) {
    const std::string& name = evt->ToString();
    if (name == "MEvent_HUDCreate") {
        HandleHUDCreate();
        return;
    }
    UIHUD* hud = _hud.get();
    if (!hud) return;
    if (name == "MEvent_HUDShow") {
        hud->gameObject()->SetActive(true);
    } else if (name == "MEvent_HUDHide") {
        hud->gameObject()->SetActive(false);
    } else if (name == "MEvent_HUDRefreshByLevel") {
        hud->RefreshSubLevel(static_cast<const MEvent_HUDRefreshByLevel&>(*evt).cfg);
    } else if (name == "MEvent_HUDSetTips") {
        hud->SetTipsDesc(static_cast<const MEvent_HUDSetTips&>(*evt).content);
    } else if (name == "MEvent_HUDSetButtonEnable") {
        hud->SetUIButtons(static_cast<const MEvent_HUDSetButtonEnable&>(*evt).enable);
    } else if (name == "MEvent_PlayerPointChange") {
        hud->RefreshPoint();
    }
}

void HUDProcessor::HandleHUDCreate() {
    // One HUD per run: a repeated create would stack a second bar over the first.
    if (_hud || _isCreating) return;
    _isCreating = true;
    engine::Ref<HUDProcessor> self(this);
    CommonUI::LoadUI(
        std::string(UI_HUD_PATH),
        [self](engine::GameObject* go) {
            HUDProcessor* processor = self.get();
            if (!processor) return;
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
