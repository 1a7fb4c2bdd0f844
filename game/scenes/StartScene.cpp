/*
 * Builds the scene the game starts in: the objects that must outlast it, then the start page on
 * top of them. Build makes every root through KeptRoot, so later scenes find the same layers,
 * canvas and frame services instead of creating their own. GameInit is added before the layers
 * exist, which works because its setup waits for Start.
 */
#include "game/scenes/StartScene.h"

#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/DonotDestroy.h"
#include "game/framework/EnterFrameBehaviour.h"
#include "game/startup/GameInit.h"
#include "game/templates/StartPageTemplate.h"

using namespace engine;

namespace {

// A root object that lives for the whole run.
GameObject* KeptRoot(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<DonotDestroy>();
    return go;
}

// Anchors the layer to all four corners of the canvas, so it follows the canvas size.
void AddLayer(const char* name, Transform* canvas) {
    RectTransform* layer = RectTransform::Create(name, canvas);
    layer->anchorMin = {0.0f, 0.0f};
    layer->anchorMax = {1.0f, 1.0f};
    layer->Stretch();
}

}  // namespace

void StartScene::Register() {
    SceneManager::RegisterScene(SCENE_PATH, &StartScene::Build);
}

void StartScene::Build(Scene&) {
    // First object of the run: its frame callback refreshes the shared clock before anyone reads it.
    KeptRoot("GameInit")->AddComponent<GameInit>();
    KeptRoot("EnterFrame")->AddComponent<EnterFrameBehaviour>();

    KeptRoot("__Background");
    KeptRoot("__Map");
    KeptRoot("__Container")->AddComponent<SpriteRenderer>();

    // Keeps the object as well as its Canvas, because the start page is parented to the object.
    GameObject* ui = KeptRoot("__UIContainer");
    auto* canvas = ui->AddComponent<Canvas>();
    for (const char* layer : {"World", "Menu", "PopUp", "Loading"}) AddLayer(layer, canvas->transform());

    // The page hangs from the canvas object itself, beside the four layers rather than inside one.
    // If the prefab is not registered, the scene comes up without a page.
    if (auto page = Resources::Load<Prefab>(std::string(StartPageTemplate::PATH))) page->Instantiate(ui);
}
