#include "game/framework/EventCenter.h"

#include <algorithm>
#include <utility>

EventCenter& EventCenter::GetInstance() {
    static EventCenter center;
    return center;
}

void EventCenter::AddEventListener(const std::string& eventType, EventCenterHandler callback) {
    if (!callback) return;
    auto& list = eventHandlers[eventType];
    if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(std::move(callback));
}

void EventCenter::RemoveEventListener(const std::string& eventType, const EventCenterHandler& callback) {
    auto type = eventHandlers.find(eventType);
    if (type == eventHandlers.end()) return;
    auto& list = type->second;
    auto found = std::find(list.begin(), list.end(), callback);
    if (found != list.end()) list.erase(found);
}

void EventCenter::DispatchEvent(BaseEvent& evt) {
    // Walks the live list by position, as callbacks may add or remove callbacks
    // (or clear everything); each step looks the list up again and runs a copy.
    const std::string type = evt.Type;
    for (std::size_t i = 0;; ++i) {
        auto found = eventHandlers.find(type);
        if (found == eventHandlers.end() || i >= found->second.size()) return;
        const EventCenterHandler callback = found->second[i];
        callback(evt);
    }
}

void EventCenter::Clear() {
    eventHandlers.clear();
}
