/*
 * Searches a hierarchy for a name or path by trying the lookup at a parent and then recursing
 * through its children.
 */
#include "game/util/GameObjectUtil.h"

namespace TolkLib::Utils {

engine::Transform* GameObjectUtil::FindChild(const engine::Transform* parent, std::string_view name) {
    if (parent == nullptr) return nullptr;
    if (engine::Transform* direct = parent->Find(name)) return direct;
    // Depth first: a deep match under an earlier child wins over a match under a later one.
    for (int i = 0; i < parent->childCount(); ++i) {
        if (engine::Transform* deep = FindChild(parent->GetChild(i), name)) return deep;
    }
    return nullptr;
}

engine::GameObject* GameObjectUtil::FindChild(const engine::GameObject* parent, std::string_view name) {
    engine::Transform* found = parent ? FindChild(parent->transform(), name) : nullptr;
    return found ? found->gameObject() : nullptr;
}

engine::Transform* GameObjectUtil::FindChild(const engine::Transform* parent, std::string_view name,
                                             std::string_view subPath) {
    // Commits to the first match: if subPath is missing there, other objects called name are not
    // tried.
    engine::Transform* found = FindChild(parent, name);
    return found ? found->Find(subPath) : nullptr;
}

}  // namespace TolkLib::Utils
