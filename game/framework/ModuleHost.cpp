/*
 * Owns the lazily made root object that modules are created under.
 */
#include "game/framework/ModuleHost.h"

#include "engine/core/Object.h"

ModuleHost& ModuleHost::Instance() {
    static ModuleHost host;
    return host;
}

ModuleHost::ModuleHost() {
    gameObject();
}

engine::GameObject* ModuleHost::gameObject() {
    engine::GameObject* root = _gameObject.get();
    // A root marked for destruction may still be reachable, so a null test alone is not enough.
    // Modules below the old root are not moved to the new one.
    if (!root || root->isDestroyPending()) {
        root = engine::GameObject::Create("ModuleHost");
        engine::DontDestroyOnLoad(root);
        _gameObject = engine::Ref<engine::GameObject>(root);
    }
    return root;
}
