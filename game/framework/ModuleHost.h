#pragma once

#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/ClassName.h"
#include "game/framework/Module.h"

// The root of all modules, on a scene object that survives scene changes. It
// has no per-frame work of its own.
class ModuleHost {
public:
    static ModuleHost& Instance();

    // Creates module T on an object named after its class, below the root.
    template <NamedClass T>
    T* AddModule() {
        static_assert(std::is_base_of_v<Module, T>, "AddModule needs a Module");
        return engine::GameObject::Create(std::string(T::CLASS_NAME), gameObject())
            ->template AddComponent<T>();
    }

    // The root object; made again should it have been destroyed.
    engine::GameObject* gameObject();

private:
    ModuleHost();

    engine::Ref<engine::GameObject> _gameObject;
};
