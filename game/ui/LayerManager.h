#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/UIContainer.h"
#include "game/util/DepthSort.h"

// The scene's fixed roots ("__Background", "__Map", "__Container", "__UIContainer"), the UI
// layers below the canvas, and the world sprites whose drawing order follows their position.
class LayerManager {
public:
    static LayerManager& instance();

    // Finds the roots and the layers of the active scene and starts the depth sort. Called once
    // by start-up; a second call starts over with the scene as it is then. Missing objects are
    // logged, one line each.
    void Init();

    engine::GameObject* background() const { return _background.get(); }
    engine::GameObject* container() const { return _container.get(); }
    engine::GameObject* map() const { return _map.get(); }
    // Nullptr before Init.
    UIContainer* uiContainer() const { return _uiContainer.get(); }

    // Adds the sprite to the depth-sorted list (with addToLayer, also under "__Container",
    // keeping its world position) and gives it the sorting layer of "__Container"'s sprite.
    void addToContainer(engine::SpriteRenderer* sprite, bool addToLayer);
    // A sprite not in the list is left alone; with removeFromLayer it is detached from its parent.
    void removeFromContainer(engine::SpriteRenderer* sprite, bool removeFromLayer);

    const TolkLib::Utils::DepthSort::List& sortedSprites() const { return _tranforms; }

private:
    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _container;
    engine::Ref<engine::GameObject> _map;
    std::shared_ptr<UIContainer> _uiContainer;
    std::shared_ptr<TolkLib::Utils::DepthSort> _sortManager;
    TolkLib::Utils::DepthSort::List _tranforms;
};
