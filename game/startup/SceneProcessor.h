#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/framework/Processor.h"

// Loads the main scene once the save is ready, announces it, and starts the current level's music.
class SceneProcessor : public Processor {
public:
    static constexpr std::string_view CLASS_NAME = "SceneProcessor";
    static constexpr std::string_view SINGLE_SCENE_PATH = "Scene/MainGame";

protected:
    std::vector<const ModuleEventType*> listenModuleEvents() override;
    void receivedModuleEvent(const std::shared_ptr<ModuleEvent>& evt) override;

private:
    static void HandleLoadScene();
    static void OnSceneLoaded();
    static void HandleEnterGameScene();
};
