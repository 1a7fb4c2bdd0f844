#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/ModuleEvent.h"

class Module;

// A feature's behaviour: declares the event classes it listens to and receives
// them in one handler. Lives on its own scene object below its module's object.
// Override Init for first-frame work (Start is taken: it calls Init).
class Processor : public engine::Component {
public:
    // Binds to the module and subscribes to the listened events. Called by
    // Module::RegistProcessor.
    void RegistModule(Module* module);

    virtual void Init() {}

    Module* module() const;

    // Names of the listened event classes in registration order (inspection only).
    std::vector<std::string> eventList;

    void Start() final { Init(); }

protected:
    virtual std::vector<const ModuleEventType*> listenModuleEvents() { return {}; }
    virtual void receivedModuleEvent(const std::shared_ptr<ModuleEvent>& evt) { (void)evt; }

    // listenModuleEvents helper: `return Events<MEvent_SaveInit, MEvent_GameSave>();`
    template <class... T>
    static std::vector<const ModuleEventType*> Events() {
        return {&T::TYPE...};
    }

private:
    engine::Ref<Module> _module;
};
