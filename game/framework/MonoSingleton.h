#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/SingletonManager.h"

// Base of a scene-object singleton; T is the deriving component, which names
// itself with CLASS_NAME. The first T to be created is the instance; a later
// one stays alive but is ignored. A T that overrides Awake or OnDestroy calls
// these first.
template <class T>
class MonoSingleton : public engine::Component {
public:
    // Found or created on first use; found or created again once destroyed.
    static T* Instance() {
        if (T* current = Current()) return current;
        T* instance = SingletonManager::Instance()->template GetMonInstance<T>();
        _instance = engine::Ref<T>(instance);
        return instance;
    }

    void Awake() override {
        if (Current()) return;
        T* self = static_cast<T*>(this);
        SingletonManager::Instance()->AddMonInstance(self);
        _instance = engine::Ref<T>(self);
    }

    void OnDestroy() override {
        if (_instance.get() != this) return;
        if (SingletonManager* manager = SingletonManager::Current()) manager->template RemoveMonInstance<T>();
        _instance.Reset();
    }

private:
    static T* Current() { return static_cast<T*>(SingletonManager::Live(_instance)); }

    static inline engine::Ref<T> _instance;
};
