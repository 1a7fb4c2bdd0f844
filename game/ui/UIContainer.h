#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

class UIModelBlind;

// The four UI layers of the canvas, bottom to top: World, Menu, PopUp, Loading. Each layer keeps
// the objects added to it, oldest first; an object leaves its list by itself when it is
// destroyed by any means. The lists only refer to the objects; the scene owns them.
class UIContainer : public std::enable_shared_from_this<UIContainer> {
public:
    using List = std::vector<engine::Ref<engine::GameObject>>;

    // Objects added to a missing layer stay where they are.
    UIContainer(engine::GameObject* world, engine::GameObject* menu, engine::GameObject* popUp,
                engine::GameObject* loading);

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Transform> worldLayer;
    engine::Ref<engine::Transform> menuLayer;
    engine::Ref<engine::Transform> popUpLayer;
    engine::Ref<engine::Transform> loadingLayer;

    // Moves the object to the end of the layer's list and makes it the layer's last child
    // (drawn on top), keeping its local placement.
    void AddPopUp(engine::GameObject* go);
    void AddMenu(engine::GameObject* go);
    void AddLoading(engine::GameObject* go);
    // Also re-stacks the layer when the object follows a scene model (see InsertToWorldSlibingIndex).
    void AddWorld(engine::GameObject* go);

    // Objects not in the named list are left alone (and not destroyed).
    void RemovePopUp(engine::GameObject* go, bool needDestroy);
    void RemoveMenu(engine::GameObject* go);
    void RemoveLoading(engine::GameObject* go);
    void RemoveWorld(engine::GameObject* go);

    // Puts every model-following element above the other world UI, `blind` on top of them.
    // Nothing is re-stacked when `blind` is nullptr.
    void InsertToWorldSlibingIndex(UIModelBlind* blind);

    engine::GameObject* GetPopUpLayer() const;
    engine::GameObject* GetMenuLayer() const;
    engine::GameObject* GetWorldLayer() const;

    const List& worldList() const { return _worldList; }
    const List& menuList() const { return _menuList; }
    const List& popUpList() const { return _popUpList; }
    const List& loadingList() const { return _loadingList; }

private:
    // Destroys a closed screen and lets the store free what only it held.
    static void Close(engine::GameObject* go);
    enum class Layer { World, Menu, PopUp, Loading };

    void Add(Layer layer, engine::GameObject* go);
    // Takes the object out of the list; false when it was not in it.
    static bool Take(List& list, const engine::GameObject* go);
    List& ListOf(Layer layer);
    engine::Transform* TransformOf(Layer layer) const;

    List _worldList;
    List _menuList;
    List _popUpList;
    List _loadingList;
    std::vector<engine::Ref<UIModelBlind>> _blindList;
};
