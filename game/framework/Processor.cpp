/*
 * Connects a processor to its module and turns its handlers() table into subscriptions. Each
 * subscription checks that the processor is still live, then runs beforeHandler and after it the
 * row's own handler, if there is one.
 */
#include "game/framework/Processor.h"

#include "game/framework/LiveComponent.h"
#include "game/framework/Module.h"
#include "game/framework/ModuleEventManager.h"

Module* Processor::module() const {
    return _module.get();
}

// Call once per processor: the manager does not filter duplicates, so a second call would make
// each event arrive twice.
void Processor::RegistModule(Module* module) {
    _module = engine::Ref<Module>(module);
    auto& manager = ModuleEventManager::instance();
    // The table is returned by value, so moving each handle out of its row affects no other
    // holder.
    for (Handler& row : handlers()) {
        if (!row.type) continue;
        // Subscriptions are never removed; one held past its processor's life does nothing.
        manager.addEvent(*row.type, [self = engine::Ref<Processor>(this), handle = std::move(row.handle)](
                                        const std::shared_ptr<ModuleEvent>& evt) {
            Processor* processor = self.get();
            if (!IsLiveComponent(processor)) return;
            processor->beforeHandler(evt);
            if (handle) handle(evt);
        });
        eventList.push_back(row.type->name);
    }
}
