/*
 * Creates the named root objects and the canvas layers, then initialises the layer manager, whose
 * UI container the second function uses to show a prefab. MakeSceneRoots therefore has to run
 * before OpenOnPopUpLayer.
 */
#include "tests/support/SceneRoots.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LayerManager.h"

engine::Canvas* MakeSceneRoots() {
    engine::GameObject::Create("__Background");
    engine::GameObject::Create("__Map");
    engine::GameObject::Create("__Container")->AddComponent<engine::SpriteRenderer>();
    auto* canvas = engine::GameObject::Create("__UIContainer")->AddComponent<engine::Canvas>();
    for (const char* name : {"World", "Menu", "PopUp", "Loading"})
        engine::RectTransform::Create(name, canvas->transform())->Stretch();
    // Init comes last, when the roots and the four layers all exist.
    LayerManager::instance().Init();
    return canvas;
}

engine::GameObject* OpenOnPopUpLayer(const char* path) {
    engine::GameObject* go = engine::Resources::Load<engine::Prefab>(path)->Instantiate();
    LayerManager::instance().uiContainer()->AddPopUp(go);
    return go;
}
