#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/framework/ClassName.h"

namespace TolkLib::Utils {

// Scene-object helpers: child search by name, get-or-add and add-on-child of components.
class GameObjectUtil {
public:
    // `name` (also a "a/b" path) below parent: the path lookup first, then the same search in
    // each child in order, depth first. nullptr when nothing matches.
    static engine::Transform* FindChild(const engine::Transform* parent, std::string_view name);
    static engine::GameObject* FindChild(const engine::GameObject* parent, std::string_view name);
    // The match of FindChild, then the path `subPath` below it.
    static engine::Transform* FindChild(const engine::Transform* parent, std::string_view name,
                                        std::string_view subPath);

    template <class T>
    static T* GetOrAddComponent(engine::GameObject* go) {
        if (T* existing = go->GetComponent<T>()) return existing;
        return go->AddComponent<T>();
    }

    // A T on a new child of parent, named `name`, or after the component's class.
    template <NamedClass T>
    static T* AddChildComponent(engine::GameObject* parent, std::string name = {}) {
        if (name.empty()) name = std::string(T::CLASS_NAME);
        return engine::GameObject::Create(std::move(name), parent)->AddComponent<T>();
    }
};

}  // namespace TolkLib::Utils
