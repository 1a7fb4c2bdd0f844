#include "game/framework/Processor.h"

#include "game/framework/LiveComponent.h"
#include "game/framework/Module.h"
#include "game/framework/ModuleEventManager.h"

Module* Processor::module() const {
    return _module.get();
}

void Processor::RegistModule(Module* module) {
    _module = engine::Ref<Module>(module);
    auto& manager = ModuleEventManager::instance();
    for (const ModuleEventType* type : listenModuleEvents()) {
        if (!type) continue;
        // Handlers are never removed; one held past its processor's life does nothing.
        manager.addEvent(*type,
                         [self = engine::Ref<Processor>(this)](const std::shared_ptr<ModuleEvent>& evt) {
                             Processor* processor = self.get();
                             if (IsLiveComponent(processor)) processor->receivedModuleEvent(evt);
                         });
        eventList.push_back(type->name);
    }
}
