/*
 * Tells the engine what the game is made of: the systems it runs, the templates and scenes that
 * can be opened by path, and the scene to begin with. The systems are handed over as unique
 * pointers, so the engine owns them from then on. RegisterAll has to run before the first scene is
 * loaded, because scenes are looked up by the path they registered.
 */
#include "game/scenes/GameScenes.h"

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/SimulatedAdvertisingSdk.h"
#include "engine/render/DebugConsoleOverlay.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"
#include "game/audio/AudioGallery.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/EditorScene.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/LevelScreensScene.h"
#include "game/scenes/MainGameScene.h"
#include "game/scenes/StartScene.h"
#include "game/scenes/UIShellScene.h"
#include "game/templates/GuideTemplates.h"
#include "game/templates/HUDTemplates.h"
#include "game/templates/LevelClearTemplates.h"
#include "game/templates/LevelScreenTemplates.h"
#include "game/templates/PinEffectTemplates.h"
#include "game/templates/StartPageTemplate.h"
#include "game/templates/UIShellTemplates.h"

using namespace engine;

const char* GameScenes::FirstScene() {
    return StartScene::SCENE_PATH;
}

void GameScenes::AddSystems(Engine& engine) {
    engine.AddSystem(std::make_unique<AssetSystem>(), EngineSystem::ORDER_ASSETS);
    engine.AddSystem(std::make_unique<Physics2D>(), EngineSystem::ORDER_PHYSICS);
    engine.AddSystem(std::make_unique<UISystem>(), UISystem::ORDER);
    engine.AddSystem(std::make_unique<AnimationSystem>(), EngineSystem::ORDER_ANIMATION);
    engine.AddSystem(std::make_unique<TweenSystem>(), EngineSystem::ORDER_ANIMATION);
    engine.AddSystem(std::make_unique<AudioSystem>(), EngineSystem::ORDER_AUDIO);
    engine.AddSystem(std::make_unique<RenderSystem>(), EngineSystem::ORDER_RENDER);
    // Adverts cover the game; the debug console stays above them.
    engine.AddSystem(std::make_unique<SimulatedAdvertisingSdk>(), EngineSystem::ORDER_OVERLAY);
    // Has the same order value as the adverts, so being added after them is what puts the console
    // on top; keep these two lines in this sequence.
    engine.AddSystem(std::make_unique<DebugConsoleOverlay>(), EngineSystem::ORDER_OVERLAY);
}

// Only enters builders under their paths; no scene is built here. A new scene or shared template
// needs its own line, while EditorScene registers the two templates that it alone uses.
void GameScenes::RegisterAll() {
    UIShellTemplates::Register();
    StartPageTemplate::Register();
    LevelScreenTemplates::Register();
    HUDTemplates::Register();
    LevelClearTemplates::Register();
    GuideTemplates::Register();
    PinEffectTemplates::Register();
    StartScene::Register();
    MainGameScene::Register();
    GalleryScene::Register();
    AudioGallery::Register();
    BoardScene::Register();
    EditorScene::Register();
    UIShellScene::Register();
    LevelScreensScene::Register();
}
