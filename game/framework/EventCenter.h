#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "game/framework/BaseEvent.h"
#include "game/framework/Delegate.h"

using EventCenterHandler = Delegate<void(BaseEvent&)>;

// The process-wide dispatcher: callbacks by event type, called in the order
// added. The stop flags of BaseEvent are not consulted here.
class EventCenter {
public:
    static EventCenter& GetInstance();

    // Appends unless already listed.
    void AddEventListener(const std::string& eventType, EventCenterHandler callback);
    // The type stays known, possibly with no callbacks.
    void RemoveEventListener(const std::string& eventType, const EventCenterHandler& callback);
    void DispatchEvent(BaseEvent& evt);
    void Clear();

private:
    std::unordered_map<std::string, std::vector<EventCenterHandler>> eventHandlers;
};
