/*
 * Collects awaited event classes and, once subscribed by StartWaiting, strikes each off as its
 * first event arrives. The last one sends the completion event, ends the subscription and destroys
 * the scene object that marks the wait. A nonzero _handle means that the wait is subscribed.
 */
#include "game/framework/WaitingModuleEvent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/framework/WaitingModuleEventMarker.h"

std::shared_ptr<WaitingModuleEvent> WaitingModuleEvent::Create() {
    return std::make_shared<WaitingModuleEvent>(Token{});
}

// Types are compared by address, and a class added twice is awaited once. Both lists grow
// together, so an index means the same class in each.
void WaitingModuleEvent::AddWaitingEvent(const ModuleEventType& type) {
    if (std::find(typeList.begin(), typeList.end(), &type) != typeList.end()) return;
    typeList.push_back(&type);
    eventList.push_back(type.name);
}

void WaitingModuleEvent::StartWaiting(std::shared_ptr<ModuleEvent> completedEventArg) {
    if (_handle != 0) {
        engine::Log::Write("StartWaiting : already waiting");
        return;
    }
    engine::GameObject* go = engine::GameObject::Create("WaitingForModuleEvent");
    auto* marker = go->AddComponent<WaitingModuleEventMarker>();
    marker->allList = eventList;
    marker->owner = weak_from_this();
    _go = engine::Ref<engine::GameObject>(go);
    _completedEvent = std::move(completedEventArg);
    _handle = ModuleEventManager::instance().AddReceiveHandler(
        [self = shared_from_this()](const std::shared_ptr<ModuleEvent>& evt) { self->ReceiveEvent(evt); });
}

void WaitingModuleEvent::ReceiveEvent(const std::shared_ptr<ModuleEvent>& evt) {
    // Unsubscribing below may drop the last owner of this object.
    const auto self = shared_from_this();
    auto found = std::find(typeList.begin(), typeList.end(), &evt->Type());
    if (found == typeList.end()) return;
    // The name goes first, because erasing from typeList invalidates the iterator that gives the
    // index.
    eventList.erase(eventList.begin() + (found - typeList.begin()));
    typeList.erase(found);
    if (debugMode) engine::Log::Write("receive " + evt->ToString());
    if (!typeList.empty()) return;

    // typeList is already empty here, which is why the wait's own completion event finds no match.
    if (_completedEvent) {
        if (debugMode) engine::Log::Write("waiting completed!");
        // Still subscribed: this wait sees its own completion event and ignores it.
        ModuleEventManager::instance().dispatchEvent(_completedEvent);
    }
    ModuleEventManager::instance().RemoveReceiveHandler(_handle);
    _handle = 0;
    if (engine::GameObject* go = _go.get()) engine::Destroy(go);
    _go.Reset();
}
