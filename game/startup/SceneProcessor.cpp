#include "game/startup/SceneProcessor.h"

#include <string>

#include "game/audio/BgmManager.h"
#include "game/audio/SfxUtils.h"
#include "game/config/GameLoader.h"
#include "game/config/LevelConfig.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/save/PlayerData.h"

std::vector<const ModuleEventType*> SceneProcessor::listenModuleEvents() {
    return Events<MEvent_SaveInitCompleted, MEvent_StartEnterGameScene>();
}

void SceneProcessor::receivedModuleEvent(const std::shared_ptr<ModuleEvent>& evt) {
    const std::string& name = evt->ToString();
    if (name == "MEvent_SaveInitCompleted")
        HandleLoadScene();
    else if (name == "MEvent_StartEnterGameScene")
        HandleEnterGameScene();
}

void SceneProcessor::HandleLoadScene() {
    GameLoader::Instance()->LoadScene(std::string(SINGLE_SCENE_PATH), &SceneProcessor::OnSceneLoaded);
}

void SceneProcessor::OnSceneLoaded() {
    auto& manager = ModuleEventManager::instance();
    auto enter = std::make_shared<MEvent_StartEnterGameScene>();
    enter->sceneName = std::string(SINGLE_SCENE_PATH);
    manager.dispatchEvent(enter);
    manager.dispatchEvent(std::make_shared<MEvent_HUDCreate>());
    manager.dispatchEvent(std::make_shared<MEvent_LevelUIOpen>());
}

void SceneProcessor::HandleEnterGameScene() {
    const LevelConfigData* cfg = LevelConfig::Instance().GetCfg(PlayerData::Instance()->level);
    if (cfg) BgmManager::Instance()->Play(SfxUtils::GetBgmPath(cfg->bgm));
}
