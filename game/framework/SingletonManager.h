#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "game/framework/ClassName.h"
#include "game/framework/LiveComponent.h"

// Finds or creates every long-lived service object on first use. Scene-object
// singletons are keyed by their class name and, when created here, live on
// children of the manager's object, which survives scene changes.
class SingletonManager : public engine::Component {
public:
    static constexpr std::string_view CLASS_NAME = "SingletonManager";

    // The current manager: found among the live objects or created on
    // "SingleManager(auto create)".
    static SingletonManager* Instance();
    // The current manager if there is one; never creates.
    static SingletonManager* Current();

    template <NamedClass T>
    T* GetMonInstance() {
        const std::string key(T::CLASS_NAME);
        auto found = _monoSingletons.find(key);
        T* instance = found == _monoSingletons.end() ? nullptr : static_cast<T*>(Live(found->second));
        if (!instance) {
            instance = FindLive<T>();
            if (!instance)
                instance = engine::GameObject::Create(key, gameObject())->template AddComponent<T>();
            _monoSingletons[key] = engine::Ref<engine::Component>(instance);
        }
        return instance;
    }

    // Adds only when the key is absent.
    template <NamedClass T>
    void AddMonInstance(T* instance) {
        _monoSingletons.try_emplace(std::string(T::CLASS_NAME), engine::Ref<engine::Component>(instance));
    }

    // Removes the key when its entry is a live object.
    template <NamedClass T>
    void RemoveMonInstance() {
        auto found = _monoSingletons.find(T::CLASS_NAME);
        if (found != _monoSingletons.end() && found->second.get()) _monoSingletons.erase(found);
    }

    template <NamedClass T>
    std::shared_ptr<T> GetInstance() {
        auto& entry = _singletons[std::string(T::CLASS_NAME)];
        if (!entry) entry = std::make_shared<T>();
        return std::static_pointer_cast<T>(entry);
    }

    template <NamedClass T>
    void RemoveInstance() {
        auto found = _singletons.find(T::CLASS_NAME);
        if (found != _singletons.end() && found->second) _singletons.erase(found);
    }

    const std::map<std::string, std::shared_ptr<void>, std::less<>>& singletons() const {
        return _singletons;
    }
    const std::map<std::string, engine::Ref<engine::Component>, std::less<>>& monoSingletons() const {
        return _monoSingletons;
    }

    void Awake() override;

    // The component if it is alive and not being destroyed.
    static engine::Component* Live(const engine::Ref<engine::Component>& ref);

    // The first component of class T in the scenes that is not being destroyed.
    template <class T>
    static T* FindLive() {
        for (T* candidate : engine::SceneManager::FindObjectsOfType<T>())
            if (IsLiveComponent(candidate)) return candidate;
        return nullptr;
    }

private:
    static inline engine::Ref<SingletonManager> _instance;

    std::map<std::string, std::shared_ptr<void>, std::less<>> _singletons;
    std::map<std::string, engine::Ref<engine::Component>, std::less<>> _monoSingletons;
};
