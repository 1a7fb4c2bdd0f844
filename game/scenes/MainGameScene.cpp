#include "game/scenes/MainGameScene.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "game/scenes/BoardLayout.h"
#include "game/scenes/BoardScene.h"
#include "game/startup/SceneProcessor.h"
#include "game/templates/GuideTemplates.h"
#include "game/templates/HUDTemplates.h"

using namespace engine;

void MainGameScene::Register() {
    SceneManager::RegisterScene(std::string(SceneProcessor::SINGLE_SCENE_PATH), &MainGameScene::Build);
}

void MainGameScene::Build(Scene&) {
    BoardScene::Game game = BoardScene::BuildGame();
    // The in-game HUD's bars stay clear of the boards.
    game.layout->topBandUI = HUDTemplates::TOP_BAND;
    game.layout->bottomBandUI = HUDTemplates::BOTTOM_BAND;
    // The tutorial's frame around the target pattern, shown only on tutorial puzzles.
    GuideTemplates::BuildGameGuide(nullptr);
}
