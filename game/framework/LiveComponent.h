#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A component that still takes part in the game: not freed, and neither it nor
// its object (with its ancestors) marked for destruction.
inline bool IsLiveComponent(const engine::Component* component) {
    if (!component || component->isDestroyPending()) return false;
    const engine::GameObject* go = component->gameObject();
    return !go || !go->isDestroyPending();
}
