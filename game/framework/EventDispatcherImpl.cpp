/*
 * Stores listeners in a sorted list per event type and calls them in that order. Adding sorts the
 * list, so dispatch only has to walk it. Bubbling is not done here: dispatch only records the
 * sender and calls this object's own listeners.
 */
#include "game/framework/EventDispatcherImpl.h"

#include <algorithm>
#include <utility>

EventDispatcherImpl::EventDispatcherImpl(IEventDispatcher* owner) : sender(owner) {}

void EventDispatcherImpl::AddEventListener(const std::string& eventType, EventListener listener,
                                           int priority) {
    if (!listener) return;
    auto& list = m_mapEvents[eventType];
    auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& info) { return info.listener == listener; });
    if (found != list.end()) {
        // Adding a listener again changes its priority instead of listing it twice.
        found->priority = priority;
    } else {
        list.push_back(EventListenerInfo{std::move(listener), priority});
    }
    // Stable, so equal priorities keep their order: adding A at 0, B at 5 and C at 0 gives B, A,
    // C.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.priority > b.priority; });
}

void EventDispatcherImpl::RemoveEventListener(const std::string& eventType, const EventListener& listener) {
    auto type = m_mapEvents.find(eventType);
    if (type == m_mapEvents.end()) return;
    auto& list = type->second;
    auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& info) { return info.listener == listener; });
    if (found != list.end()) list.erase(found);
    if (list.empty()) m_mapEvents.erase(type);
}

void EventDispatcherImpl::DispatchEvent(ASEvent& e) {
    // Set only once, so an event passed on to another dispatcher keeps its first sender.
    if (!e.m_sender) e.m_sender = sender;
    e.m_currSender = sender;
    auto type = m_mapEvents.find(e.type());
    if (type == m_mapEvents.end()) return;
    // With the copy, a listener removed during the dispatch is still called in it, and one added
    // waits for the next.
    const auto listeners = type->second;
    for (const auto& info : listeners) {
        info.listener(e);
        if (e.needStopImmediatePropagation) break;
    }
}

bool EventDispatcherImpl::HasEventListener(const std::string& eventType) const {
    auto type = m_mapEvents.find(eventType);
    return type != m_mapEvents.end() && !type->second.empty();
}
