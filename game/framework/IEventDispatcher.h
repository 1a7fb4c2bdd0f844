#pragma once

#include <string>

#include "game/framework/ASEvent.h"
#include "game/framework/EventListenerInfo.h"

class IEventDispatcher {
public:
    virtual ~IEventDispatcher() = default;
    // A listener already registered for the type only gets the new priority.
    virtual void AddEventListener(const std::string& eventType, EventListener listener, int priority = 0) = 0;
    virtual void RemoveEventListener(const std::string& eventType, const EventListener& listener) = 0;
    virtual void DispatchEvent(ASEvent& e) = 0;
    virtual bool HasEventListener(const std::string& eventType) const = 0;
};
