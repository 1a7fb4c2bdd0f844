/*
 * Keeps one list per UI layer and moves objects under the matching transform. The public Add
 * methods lead into Add, which lists the object, hooks its destruction and re-parents it; the
 * Remove methods go through Take and act only on what was listed. Destruction started elsewhere
 * comes back through the hook into those same Remove methods. World objects with a UIModelBlind
 * are also tracked in _blindList, which decides their stacking. A shared_ptr must own the
 * container, or the hook's weak pointer is empty and cannot reach it.
 */
#include "game/ui/UIContainer.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "game/ui/UIModelBlind.h"
#include "game/util/DestroyCallback.h"

using engine::GameObject;

namespace {

// A null object becomes an empty Ref, which the other methods treat as a missing layer.
engine::Ref<engine::Transform> LayerOf(GameObject* go) {
    return engine::Ref<engine::Transform>(go ? go->transform() : nullptr);
}

}  // namespace

UIContainer::UIContainer(GameObject* world, GameObject* menu, GameObject* popUp, GameObject* loading)
    : worldLayer(LayerOf(world)),
      menuLayer(LayerOf(menu)),
      popUpLayer(LayerOf(popUp)),
      loadingLayer(LayerOf(loading)) {}

void UIContainer::AddPopUp(GameObject* go) {
    Add(Layer::PopUp, go);
}

void UIContainer::AddMenu(GameObject* go) {
    Add(Layer::Menu, go);
}

void UIContainer::AddLoading(GameObject* go) {
    Add(Layer::Loading, go);
}

void UIContainer::AddWorld(GameObject* go) {
    Add(Layer::World, go);
    // Comes after Add, so the object is already in the world layer when the sibling indexes are
    // handed out.
    if (go) InsertToWorldSlibingIndex(go->GetComponent<UIModelBlind>());
}

void UIContainer::Add(Layer layer, GameObject* go) {
    if (!go) return;
    List& list = ListOf(layer);
    // Taking the object out first turns a repeated add into a move: adding A to [A, B] gives [B,
    // A], not a second entry.
    Take(list, go);
    list.emplace_back(go);
    if (!go->GetComponent<TolkLib::Utils::DestroyCallback>()) {
        // The first layer an object joins is the one its destruction reports to.
        auto* hook = go->AddComponent<TolkLib::Utils::DestroyCallback>();
        // Weak references keep the hook from prolonging the container's life and let it do nothing
        // once either side is gone.
        std::weak_ptr<UIContainer> weak = weak_from_this();
        engine::Ref<GameObject> ref(go);
        hook->callback.push_back([weak, ref, layer] {
            std::shared_ptr<UIContainer> self = weak.lock();
            GameObject* target = ref.get();
            if (!self || !target) return;
            switch (layer) {
                case Layer::PopUp:
                    self->RemovePopUp(target, false);
                    break;
                case Layer::Menu:
                    self->RemoveMenu(target);
                    break;
                case Layer::Loading:
                    self->RemoveLoading(target);
                    break;
                case Layer::World:
                    self->RemoveWorld(target);
                    break;
            }
        });
    }
    // The object is listed above even if the layer has no transform, so the Remove methods can
    // still find it.
    if (engine::Transform* parent = TransformOf(layer)) {
        go->transform()->SetParent(parent, false);
        go->transform()->SetAsLastSibling();
    }
}

bool UIContainer::Take(List& list, const GameObject* go) {
    // Entries of objects freed meanwhile go too.
    std::erase_if(list, [](const auto& ref) { return !ref; });
    auto it = std::find_if(list.begin(), list.end(), [go](const auto& ref) { return ref.get() == go; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void UIContainer::Close(GameObject* go) {
    engine::Destroy(go);
    // Art only the screen held (its backgrounds) goes with it.
    engine::Resources::UnloadUnusedAssetsAtFrameEnd();
}

void UIContainer::RemovePopUp(GameObject* go, bool needDestroy) {
    // Take stands before needDestroy in the condition, so the entry leaves the list even when the
    // object is to live on.
    if (go && Take(_popUpList, go) && needDestroy) Close(go);
}

void UIContainer::RemoveMenu(GameObject* go) {
    if (go && Take(_menuList, go)) Close(go);
}

void UIContainer::RemoveLoading(GameObject* go) {
    if (go && Take(_loadingList, go)) Close(go);
}

void UIContainer::RemoveWorld(GameObject* go) {
    if (!go) return;
    // Done before Close, while the component can still be fetched from the object; entries that
    // have gone empty are dropped along the way.
    if (UIModelBlind* blind = go->GetComponent<UIModelBlind>())
        std::erase_if(_blindList, [blind](const auto& ref) { return ref.get() == blind || !ref; });
    if (Take(_worldList, go)) Close(go);
}

// Rebuilds the whole order from the two lists: plain world objects first, then the blinds, with
// the given one last. For plain A and C, an earlier blind X and a new Y, the indexes are A 0, C 1,
// X 2 and Y 3.
void UIContainer::InsertToWorldSlibingIndex(UIModelBlind* blind) {
    if (!blind) return;
    std::erase_if(_blindList, [blind](const auto& ref) { return ref.get() == blind || !ref; });
    _blindList.emplace_back(blind);
    int index = 0;
    for (const auto& ref : _worldList) {
        GameObject* go = ref.get();
        if (go && !go->GetComponent<UIModelBlind>()) go->transform()->SetSiblingIndex(index++);
    }
    for (const auto& ref : _blindList) {
        if (UIModelBlind* b = ref.get()) b->transform()->SetSiblingIndex(index++);
    }
}

GameObject* UIContainer::GetPopUpLayer() const {
    return popUpLayer ? popUpLayer->gameObject() : nullptr;
}

GameObject* UIContainer::GetMenuLayer() const {
    return menuLayer ? menuLayer->gameObject() : nullptr;
}

GameObject* UIContainer::GetWorldLayer() const {
    return worldLayer ? worldLayer->gameObject() : nullptr;
}

UIContainer::List& UIContainer::ListOf(Layer layer) {
    switch (layer) {
        case Layer::World:
            return _worldList;
        case Layer::Menu:
            return _menuList;
        case Layer::PopUp:
            return _popUpList;
        // Loading leaves the switch and is answered by the final return, so every path returns a
        // list.
        case Layer::Loading:
            break;
    }
    return _loadingList;
}

engine::Transform* UIContainer::TransformOf(Layer layer) const {
    switch (layer) {
        case Layer::World:
            return worldLayer.get();
        case Layer::Menu:
            return menuLayer.get();
        case Layer::PopUp:
            return popUpLayer.get();
        case Layer::Loading:
            break;
    }
    return loadingLayer.get();
}
