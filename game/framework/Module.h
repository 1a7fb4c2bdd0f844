#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/framework/ClassName.h"
#include "game/framework/Processor.h"

// A group of processors on a scene object of its own, below ModuleHost's root.
// At its first frame it registers its processors (listProcessors), then runs
// Init, so an event Init dispatches already reaches them.
class Module : public engine::Component {
public:
    virtual void Init() {}

    // The module's processor of exactly that class, or nullptr.
    template <NamedClass T>
    T* GetProcessor() const {
        return dynamic_cast<T*>(GetProcessor(T::CLASS_NAME));
    }
    Processor* GetProcessor(std::string_view className) const;

    void Start() final;

protected:
    virtual void listProcessors() {}

    // Creates the processor on a child object named after its class and
    // subscribes it. A class already registered in this module is refused.
    template <NamedClass T>
    T* RegistProcessor() {
        static_assert(std::is_base_of_v<Processor, T>, "RegistProcessor needs a Processor");
        const std::string className(T::CLASS_NAME);
        if (_dict.contains(className)) {
            engine::Log::Write("RegistProcessor : " + className + " is already registered");
            return nullptr;
        }
        T* processor = engine::GameObject::Create(className, gameObject())->template AddComponent<T>();
        processor->RegistModule(this);
        _dict.emplace(className, engine::Ref<Processor>(processor));
        return processor;
    }

private:
    std::map<std::string, engine::Ref<Processor>, std::less<>> _dict;
};
