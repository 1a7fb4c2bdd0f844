/*
 * Routes each dispatched event by the address of its class descriptor, first through that class's
 * handler list, then through the waiting handlers. Both walks go by index up to a count taken when
 * the walk starts, so a handler added during a walk is first called by a later one. Removing a
 * waiting handler during a walk only marks its entry, and the outermost walk erases the marked
 * entries as it ends. Nothing here locks, so additions, removals and dispatches must not overlap
 * across threads.
 */
#include "game/framework/ModuleEventManager.h"

#include <algorithm>

#include "engine/core/Log.h"

ModuleEventManager& ModuleEventManager::instance() {
    static ModuleEventManager manager;
    return manager;
}

void ModuleEventManager::addEvent(const ModuleEventType& argClass, ModuleDelegate func) {
    if (!func) {
        engine::Log::Write("addEvent : empty handler for " + argClass.name);
        return;
    }
    auto& list = _dict[&argClass];
    // A new list starts with a no-op, so handlerCount gives 2 after the first real handler is
    // added.
    if (list.empty()) list.emplace_back([](const std::shared_ptr<ModuleEvent>&) {});
    list.push_back(std::move(func));
}

void ModuleEventManager::dispatchEvent(const std::shared_ptr<ModuleEvent>& evt) {
    if (!evt) {
        engine::Log::Write("dispatchEvent : null event");
        return;
    }
    // A handler may replace the pointer the caller passed in; keep the event alive.
    const std::shared_ptr<ModuleEvent> held = evt;

    auto found = _dict.find(&held->Type());
    if (found != _dict.end()) {
        // The map never drops a list and a list only grows, so this reference and
        // the indices below stay valid while handlers add more handlers.
        const auto& list = found->second;
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) list[i](held);
    }

    // The destructor closes the walk even when a handler throws; otherwise the depth would stay
    // above zero and marked entries would never be erased.
    struct WalkScope {
        ModuleEventManager& manager;
        explicit WalkScope(ModuleEventManager& m) : manager(m) { manager.BeginWaitingWalk(); }
        ~WalkScope() { manager.EndWaitingWalk(); }
    } scope(*this);
    // Counted after the class handlers have run, so a waiting handler that one of them added still
    // gets this event.
    const std::size_t count = _receiveHandlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& entry = _receiveHandlers[i];
        if (!entry.removed) entry.func(held);
    }
}

ModuleEventManager::WaitingHandle ModuleEventManager::AddReceiveHandler(WaitingDelegate func) {
    // Real handles start at 1, which leaves 0 to mean that an empty handler was refused.
    if (!func) return 0;
    const WaitingHandle handle = _nextHandle++;
    _receiveHandlers.push_back(WaitingEntry{handle, std::move(func), false});
    return handle;
}

void ModuleEventManager::RemoveReceiveHandler(WaitingHandle handle) {
    auto found = std::find_if(_receiveHandlers.begin(), _receiveHandlers.end(),
                              [handle](const WaitingEntry& e) { return e.handle == handle && !e.removed; });
    if (found == _receiveHandlers.end()) return;
    if (_waitingWalkDepth > 0) {
        found->removed = true;
        _hasRemovedWaiting = true;
    } else {
        _receiveHandlers.erase(found);
    }
}

std::size_t ModuleEventManager::receiveHandlerCount() const {
    return static_cast<std::size_t>(std::count_if(_receiveHandlers.begin(), _receiveHandlers.end(),
                                                  [](const WaitingEntry& e) { return !e.removed; }));
}

std::size_t ModuleEventManager::handlerCount(const ModuleEventType& argClass) const {
    auto found = _dict.find(&argClass);
    return found == _dict.end() ? 0 : found->second.size();
}

void ModuleEventManager::BeginWaitingWalk() {
    ++_waitingWalkDepth;
}

void ModuleEventManager::EndWaitingWalk() {
    // With two nested walks the inner end takes the depth from 2 to 1 and returns; the outer end
    // reaches 0 and erases.
    if (--_waitingWalkDepth > 0 || !_hasRemovedWaiting) return;
    _hasRemovedWaiting = false;
    std::erase_if(_receiveHandlers, [](const WaitingEntry& e) { return e.removed; });
}
