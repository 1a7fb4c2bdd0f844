/*
 * Keeps at most one guide step alive, matched to the player's current sub-level, and passes game
 * events on to it. Entering the game scene or a change of sub-level disposes the old step and
 * creates a forced step, a tips step or none. The processor also opens the forced tip panel and
 * switches the overlay over the board, both in answer to events that GuideForceHintStep sends. The
 * overlay is looked up on entering the game scene, and until then requests for it do nothing.
 */
#include "game/level/GuideProcessor.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/framework/ModuleEvents.h"
#include "game/level/GuideForceHintStep.h"
#include "game/level/GuideSingleGameLayer.h"
#include "game/level/GuideTipsStep.h"
#include "game/level/IGuideStep.h"
#include "game/level/UIGuideForceTips.h"
#include "game/save/PlayerData.h"
#include "game/ui/PanelConst.h"
#include "game/ui/PopUpPanel.h"

// The two force tips events are the ones RegistBinder ties to the panel; the others are told apart
// in receivedModuleEvent. A new event needs an entry here and a branch there.
std::vector<const ModuleEventType*> GuideProcessor::listenModuleEvents() {
    return Events<MEvent_StartEnterGameScene, MEvent_LevelDataChange, MEvent_PinboardSingleGameReady,
                  MEvent_PinboardSingleGameEnd, MEvent_PinboardBreakHint, MEvent_LevelUIOpened,
                  MEvent_LevelUIClose, MEvent_GuideForceTipsOpen, MEvent_GuideForceTipsClose,
                  MEvent_GuideSingleGameShow, MEvent_GuideSingleGameHide>();
}

void GuideProcessor::RegistBinder() {
    Regist(PopUpPanel::MakeBinder(PanelConst::GUIDE_FORCE_TIPS, UI_GUIDE_TIPS,
                                  MEvent_GuideForceTipsOpen::TYPE, MEvent_GuideForceTipsClose::TYPE,
                                  PanelBinder::TypeOf<UIGuideForceTips>(), &GuideProcessor::OnForceTipsOpen,
                                  &PopUpPanel::Dispose));
}

void GuideProcessor::OnForceTipsOpen(PanelBinder* binder, const std::shared_ptr<ModuleEvent>& evt) {
    CallAllCloseEvt();
    const auto* open = evt && evt->Is<MEvent_GuideForceTipsOpen>()
                           ? static_cast<const MEvent_GuideForceTipsOpen*>(evt.get())
                           : nullptr;
    // The content and the close callback are set before Show, so the panel never appears with
    // those of an earlier tip.
    if (auto* panel = dynamic_cast<UIGuideForceTips*>(binder->panelComponent()); panel && open) {
        panel->SetContent(open->content, open->levelIndex);
        panel->onCloseCall = open->closeCall;
    }
    PopUpPanel::Show(binder);
}

void GuideProcessor::receivedModuleEvent(const std::shared_ptr<ModuleEvent>& evt) {
    UIProcessor::receivedModuleEvent(evt);
    // Events are matched by name, so these strings must stay equal to what ToString returns for
    // each class.
    const std::string& name = evt->ToString();
    if (name == "MEvent_StartEnterGameScene") {
        HandleEnterGameScene();
    } else if (name == "MEvent_LevelDataChange") {
        // The step is replaced first, so the event reaches the step of the new sub-level and not
        // the one being removed.
        HandleLevelDataChange();
        SendToGuide(evt);
    } else if (name == "MEvent_GuideSingleGameShow") {
        SetOverlayActive(true);
    } else if (name == "MEvent_GuideSingleGameHide") {
        SetOverlayActive(false);
    } else if (name == "MEvent_PinboardBreakHint" || name == "MEvent_PinboardSingleGameEnd" ||
               name == "MEvent_PinboardSingleGameReady" || name == "MEvent_LevelUIOpened" ||
               name == "MEvent_LevelUIClose") {
        SendToGuide(evt);
    }
}

// _guide holds the step as a Component, and the dynamic_cast crosses to its IGuideStep side. No
// step gives null, which the callers check.
IGuideStep* GuideProcessor::guide() const {
    return dynamic_cast<IGuideStep*>(_guide.get());
}

void GuideProcessor::HandleEnterGameScene() {
    engine::GameObject* go = engine::GameObject::Find(GuideSingleGameLayer::OBJECT_NAME);
    _guideSingleGameLayer =
        engine::Ref<GuideSingleGameLayer>(go ? go->GetComponent<GuideSingleGameLayer>() : nullptr);
    // Recorded before the refresh, which reads it; a later data change with the same sub-level
    // then leaves the new step alone.
    _lastLevelChange = PlayerData::Instance()->subLevel;
    RefreshGuideWithLevelChange();
}

void GuideProcessor::HandleLevelDataChange() {
    const int subLevel = PlayerData::Instance()->subLevel;
    // Level data can change while the sub-level stays the same, and a rebuild would throw away a
    // step in the middle of its work.
    if (subLevel == _lastLevelChange) return;
    _lastLevelChange = subLevel;
    RefreshGuideWithLevelChange();
}

void GuideProcessor::RefreshGuideWithLevelChange() {
    DeleteGuide();
    // The forced set wins: a sub-level in it gets the forced step even if its level is also early
    // enough for tips.
    const bool forced = LevelSubConfig::Instance().forceGuideSet().contains(_lastLevelChange);
    if (!forced && !ShowsTips(_lastLevelChange)) return;
    engine::GameObject* go =
        engine::GameObject::Create("guide" + std::to_string(PlayerData::Instance()->subLevel), gameObject());
    engine::Component* step = forced ? static_cast<engine::Component*>(go->AddComponent<GuideForceHintStep>())
                                     : static_cast<engine::Component*>(go->AddComponent<GuideTipsStep>());
    _guide = engine::Ref<engine::Component>(step);
}

// Goes from the sub-level to its level and takes that level's zero-based place in the level list,
// not its id. A missing row or an unlisted level gives -1, which needs its own check because it
// would otherwise pass as an early position.
bool GuideProcessor::ShowsTips(int subLevel) {
    const LevelSubConfigData* sub = LevelSubConfig::Instance().GetCfg(subLevel);
    const LevelConfigData* level = sub ? LevelConfig::Instance().GetCfg(sub->level) : nullptr;
    const LevelConfig::Rows& levels = LevelConfig::Instance().levelCfgs();
    const auto it = std::find(levels.begin(), levels.end(), level);
    const long position = level && it != levels.end() ? it - levels.begin() : -1;
    return position != -1 && position <= LAST_TIPS_LEVEL_POSITION;
}

void GuideProcessor::DeleteGuide() {
    IGuideStep* step = guide();
    // Cleared before Dispose, which can send events that come back to this processor; they then
    // find no step instead of one being torn down. The interface pointer has to be fetched first,
    // since guide() reads _guide.
    _guide.Reset();
    if (!step) return;
    // Fetched before Dispose, while the step is still intact, and destroyed only after the step
    // has cleaned up.
    engine::GameObject* go = step->GetStepObject();
    step->Dispose();
    if (go) engine::Destroy(go);
}

void GuideProcessor::SendToGuide(const std::shared_ptr<ModuleEvent>& evt) {
    if (IGuideStep* step = guide()) step->OnModuleEvent(evt);
}

void GuideProcessor::SetOverlayActive(bool active) {
    GuideSingleGameLayer* layer = _guideSingleGameLayer.get();
    if (engine::GameObject* overlay = layer ? layer->objPinboardLoad.get() : nullptr)
        overlay->SetActive(active);
}
