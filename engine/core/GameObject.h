#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

// A named node of the scene graph. Owns its components (the first is always its Transform)
// and its children. Create with GameObject::Create, free with Destroy.
class GameObject final : public Object {
public:
    // A new active object, a child of `parent`, or a root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // First active object with this name (or path "a/b" from a root), searched over all scenes.
    static GameObject* Find(std::string_view nameOrPath);
    ~GameObject() override;

    // Adds a component; Awake and OnEnable run at once when the object is active.
    // Adding a Transform subclass (RectTransform) replaces the current Transform, keeping its
    // local values, parent and children.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        if constexpr (std::is_base_of_v<Transform, T>) {
            ReplaceTransform(std::move(owned));
        } else {
            Attach(std::move(owned));
        }
        return raw;
    }

    // Exact class or derived; skips components being destroyed.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->isDestroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->isDestroyPending())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->_parent)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    Transform* transform() const { return _transform; }
    GameObject* parent() const { return _parent; }
    Scene* scene() const { return _scene; }

    void SetActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;

    int componentCount() const { return int(_components.size()); }
    Component* GetComponentAt(int index) const {
        return index >= 0 && index < int(_components.size()) ? _components[index].get() : nullptr;
    }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : _children) child->CollectInChildren(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;  // sibling order
    Transform* _transform = nullptr;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    // activeInHierarchy is asked in every lifecycle phase: it is kept until any object's active
    // flag or parent changes (each change starts a new epoch).
    static void HierarchyChanged() { ++_hierarchyEpoch; }
    static inline std::uint64_t _hierarchyEpoch = 1;
    mutable std::uint64_t _activeEpoch = 0;
    mutable bool _activeInHierarchy = true;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject ? _gameObject->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject ? _gameObject->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine

#include "engine/core/Transform.h"
