#pragma once

#include <memory>

#include "game/framework/SingletonManager.h"

// Base of a plain singleton; T names itself with CLASS_NAME and has a public
// no-argument constructor. The instance stays valid for its holders even if the
// manager that created it goes away.
template <class T>
class Singleton {
public:
    static T* Instance() {
        if (!_instance) _instance = SingletonManager::Instance()->template GetInstance<T>();
        return _instance.get();
    }

    static void Destory() {
        if (SingletonManager* manager = SingletonManager::Current()) manager->template RemoveInstance<T>();
        _instance.reset();
    }

private:
    static inline std::shared_ptr<T> _instance;
};
