/*
 * Decides which manager is current: the remembered one while it is live, else a live one found in
 * the scenes, else a new one. A manager that wakes up while another is current takes over the role
 * and copies its entries, so singletons registered earlier keep their instances.
 */
#include "game/framework/SingletonManager.h"

#include "engine/core/Object.h"
#include "game/framework/LiveComponent.h"

SingletonManager* SingletonManager::Current() {
    return static_cast<SingletonManager*>(Live(_instance));
}

SingletonManager* SingletonManager::Instance() {
    SingletonManager* current = Current();
    if (current) return current;
    current = FindLive<SingletonManager>();
    if (!current)
        current = engine::GameObject::Create("SingleManager(auto create)")->AddComponent<SingletonManager>();
    _instance = engine::Ref<SingletonManager>(current);
    engine::DontDestroyOnLoad(current->gameObject());
    return current;
}

void SingletonManager::Awake() {
    SingletonManager* current = Current();
    // Without this return the manager would go on to insert its maps into themselves.
    if (current == this) return;
    if (current) {
        // Entries this manager already has win; the other manager is left alone.
        _singletons.insert(current->_singletons.begin(), current->_singletons.end());
        // The copied entries refer to the same objects, so no singleton is created twice by the
        // handover.
        _monoSingletons.insert(current->_monoSingletons.begin(), current->_monoSingletons.end());
    }
    _instance = engine::Ref<SingletonManager>(this);
}

// Freed and pending components both come back as nullptr, so callers need a single test.
engine::Component* SingletonManager::Live(const engine::Ref<engine::Component>& ref) {
    engine::Component* component = ref.get();
    return IsLiveComponent(component) ? component : nullptr;
}
