#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/framework/IEventDispatcher.h"

// Listeners by event type, kept sorted by priority, highest first.
class EventDispatcherImpl : public IEventDispatcher {
public:
    explicit EventDispatcherImpl(IEventDispatcher* sender);

    void AddEventListener(const std::string& eventType, EventListener listener, int priority = 0) override;
    void RemoveEventListener(const std::string& eventType, const EventListener& listener) override;
    // Calls the listeners (over a copy of the list) until one leaves
    // needStopImmediatePropagation set.
    void DispatchEvent(ASEvent& e) override;
    bool HasEventListener(const std::string& eventType) const override;

    IEventDispatcher* sender;

private:
    std::unordered_map<std::string, std::vector<EventListenerInfo>> m_mapEvents;
};
