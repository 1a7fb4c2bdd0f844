/*
 * Looks up the scene's roots and UI layers by name and keeps the list of sprites handed to the
 * depth sort. Init must come before sprites are added, since it empties that list, and before
 * dialogs and masks ask for the UIContainer it builds.
 */
#include "game/ui/LayerManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/util/DisplayUtils.h"

using engine::GameObject;

namespace {

GameObject* FindRoot(const char* name) {
    GameObject* go = GameObject::Find(name);
    if (!go) engine::Log::Write(std::string("LayerManager : ") + name + " not found");
    return go;
}

// Nothing is looked up (or logged again) below a canvas that is missing.
GameObject* FindLayer(GameObject* uiRoot, const char* name) {
    if (!uiRoot) return nullptr;
    GameObject* go = TolkLib::Utils::DisplayUtils::GetChildByName(uiRoot, name);
    if (!go) engine::Log::Write(std::string("LayerManager : layer ") + name + " not found");
    return go;
}

}  // namespace

LayerManager& LayerManager::instance() {
    static LayerManager manager;
    return manager;
}

void LayerManager::Init() {
    _background = engine::Ref<GameObject>(FindRoot("__Background"));
    _map = engine::Ref<GameObject>(FindRoot("__Map"));
    _container = engine::Ref<GameObject>(FindRoot("__Container"));
    GameObject* uiRoot = FindRoot("__UIContainer");

    // The previous sort is disposed of before the list is emptied and handed to a new one.
    if (_sortManager) _sortManager->dispose();
    _tranforms.clear();
    _sortManager = std::make_shared<TolkLib::Utils::DepthSort>(_tranforms);

    _uiContainer = std::make_shared<UIContainer>(FindLayer(uiRoot, "World"), FindLayer(uiRoot, "Menu"),
                                                 FindLayer(uiRoot, "PopUp"), FindLayer(uiRoot, "Loading"));
    _uiContainer->canvas =
        engine::Ref<engine::Canvas>(uiRoot ? uiRoot->GetComponent<engine::Canvas>() : nullptr);
    _sortManager->start();
}

void LayerManager::addToContainer(engine::SpriteRenderer* sprite, bool addToLayer) {
    if (!sprite) return;
    // Listed even when the container is missing, and without a duplicate check: a sprite added
    // twice needs two removals.
    _tranforms.emplace_back(sprite);
    GameObject* container = _container.get();
    if (!container) return;
    if (addToLayer) sprite->transform()->SetParent(container->transform(), true);
    // The sorting layer is copied even when the sprite keeps its own parent.
    if (auto* own = container->GetComponent<engine::SpriteRenderer>())
        sprite->sortingLayerName = own->sortingLayerName;
}

void LayerManager::removeFromContainer(engine::SpriteRenderer* sprite, bool removeFromLayer) {
    auto it = std::find_if(_tranforms.begin(), _tranforms.end(),
                           [sprite](const auto& ref) { return ref.get() == sprite; });
    // A null sprite would match an entry whose reference has become empty, so it is ruled out
    // before the erase.
    if (!sprite || it == _tranforms.end()) return;
    _tranforms.erase(it);
    if (removeFromLayer) sprite->transform()->SetParent(nullptr, true);
}
