#pragma once

#include <string>

#include "game/framework/ModuleEventType.h"

// Base of every module event. Events are shared objects (std::shared_ptr): a
// receiver may keep one after the dispatch has returned.
class ModuleEvent {
public:
    virtual ~ModuleEvent() = default;

    // The exact run-time class of this event.
    virtual const ModuleEventType& Type() const = 0;

    // The class name without namespace, for example "MEvent_SaveInit".
    const std::string& ToString() const { return Type().name; }

    template <class T>
    bool Is() const {
        return &Type() == &T::TYPE;
    }
};

// Gives an event class its descriptor. Every class that derives from
// ModuleEvent, directly or not, names itself with this macro, so routing by
// exact class never sees a subclass as its base.
#define MODULE_EVENT_CLASS(ClassName)                     \
public:                                                   \
    static inline const ModuleEventType TYPE{#ClassName}; \
    const ModuleEventType& Type() const override {        \
        return TYPE;                                      \
    }
