/*
 * Carries the game from a ready save into the main scene. The save's completion event starts the
 * load, the load's callback announces the scene, and that announcement comes back to this same
 * processor to start the music.
 */
#include "game/startup/SceneProcessor.h"

#include <string>

#include "game/audio/BgmManager.h"
#include "game/audio/SfxUtils.h"
#include "game/config/GameLoader.h"
#include "game/config/LevelConfig.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/save/PlayerData.h"

std::vector<Processor::Handler> SceneProcessor::handlers() {
    return {On<MEvent_SaveInitCompleted>([] { HandleLoadScene(); }),
            On<MEvent_StartEnterGameScene>([] { HandleEnterGameScene(); })};
}

void SceneProcessor::HandleLoadScene() {
    GameLoader::Instance()->LoadScene(std::string(SINGLE_SCENE_PATH), &SceneProcessor::OnSceneLoaded);
}

// Called by GameLoader when loading is done. The scene is announced first, then the HUD is
// requested, then the level UI.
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
    // Without a table row for the player's level no track is started.
    if (cfg) BgmManager::Instance()->Play(SfxUtils::GetBgmPath(cfg->bgm));
}
