#include "game/scenes/MainGameScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/framework/SceneProcessor.h"
#include "game/scenes/BoardScene.h"
#include "game/ui/AspectRatioFix.h"

using namespace engine;

void MainGameScene::Register() {
    SceneManager::RegisterScene(std::string(SceneProcessor::SINGLE_SCENE_PATH), &MainGameScene::Build);
}

void MainGameScene::Build(Scene&) {
    BoardScene::Game game = BoardScene::BuildGame();
    auto* fit = game.camera->gameObject()->AddComponent<AspectRatioFix>();
    fit->rink = game.background;
    // The window can be resized.
    fit->needUpdate = true;
}
