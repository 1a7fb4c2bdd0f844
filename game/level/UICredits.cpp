#include "game/level/UICredits.h"

#include "engine/core/GameObject.h"
#include "game/ui/LayerManager.h"

void UICredits::Start() {
    engine::Button* close = btnClose.get();
    if (!close) return;
    engine::Ref<engine::GameObject> panel(gameObject());
    close->onClick.AddListener([panel] {
        engine::GameObject* go = panel.get();
        if (!go) return;
        UIContainer* container = LayerManager::instance().uiContainer();
        if (container) container->RemovePopUp(go, true);
        // Not in the pop-up list (opened without the layers): it still goes.
        engine::Destroy(go);
    });
}
