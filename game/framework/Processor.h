#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/framework/ModuleEvent.h"

class Module;

// A feature's behaviour: one table (handlers) names the event classes it listens to, each with
// its handler, so what is subscribed and what is handled cannot drift apart. Lives on its own
// scene object below its module's object. Override Init for first-frame work (Start is taken: it
// calls Init).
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
    // One row of the table: an event class and what to do with its events.
    struct Handler {
        const ModuleEventType* type;
        std::function<void(const std::shared_ptr<ModuleEvent>&)> handle;
    };
    // The listened event classes with their handlers, in subscription order:
    // `return {On<MEvent_SaveInit>([this] { HandleInitSave(); }), ...};`
    virtual std::vector<Handler> handlers() { return {}; }
    // Every received event passes here first (UI processors open and close their panels).
    virtual void beforeHandler(const std::shared_ptr<ModuleEvent>& evt) { (void)evt; }

    // A row for E. The handler takes the event (`const E&`), the shared event
    // (`const std::shared_ptr<ModuleEvent>&`, to keep or pass on) or nothing; without one the
    // event only reaches beforeHandler.
    template <class E, class F>
    static Handler On(F handler) {
        return {&E::TYPE, [handler = std::move(handler)](const std::shared_ptr<ModuleEvent>& evt) {
                    if constexpr (std::is_invocable_v<const F&, const E&>)
                        handler(static_cast<const E&>(*evt));
                    else if constexpr (std::is_invocable_v<const F&, const std::shared_ptr<ModuleEvent>&>)
                        handler(evt);
                    else
                        handler();
                }};
    }
    template <class E>
    static Handler On() {
        return {&E::TYPE, nullptr};
    }

private:
    engine::Ref<Module> _module;
};
