/*
 * Gives a scene object its own event dispatcher by forwarding calls to an EventDispatcherImpl.
 * Awake creates that impl; until then calls are logged and dropped, and HasEventListener answers
 * false. DispatchEvent serves the object's own listeners first, then passes the same event object
 * up through the ancestors by recursion.
 */
#include "game/framework/MonoEventDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

MonoEventDispatcher* MonoEventDispatcher::Get(engine::GameObject* gameObject) {
    if (!gameObject) return nullptr;
    if (auto* dispatcher = gameObject->GetComponent<MonoEventDispatcher>()) return dispatcher;
    return gameObject->AddComponent<MonoEventDispatcher>();
}

void MonoEventDispatcher::Awake() {
    InitMonoEventDispatcher();
}

void MonoEventDispatcher::InitMonoEventDispatcher() {
    // A second run would replace the impl and lose the listeners registered in it.
    if (bInit) return;
    impl = std::make_unique<EventDispatcherImpl>(this);
    bInit = true;
}

bool MonoEventDispatcher::HasImpl() const {
    if (impl) return true;
    engine::Log::Write("Impl is null, Function:InitMonoEventDispatcher() was not be called.");
    return false;
}

void MonoEventDispatcher::AddEventListener(const std::string& eventType, EventListener listener,
                                           int priority) {
    if (HasImpl()) impl->AddEventListener(eventType, std::move(listener), priority);
}

void MonoEventDispatcher::RemoveEventListener(const std::string& eventType, const EventListener& listener) {
    if (HasImpl()) impl->RemoveEventListener(eventType, listener);
}

bool MonoEventDispatcher::HasEventListener(const std::string& eventType) const {
    return HasImpl() && impl->HasEventListener(eventType);
}

void MonoEventDispatcher::DispatchEvent(ASEvent& e) {
    if (!HasImpl()) return;
    impl->DispatchEvent(e);
    // Tested after the local listeners have run, since one of them may have set
    // needStopPropagation.
    if (!e.bubbles() || e.needStopPropagation) return;
    // The search starts at the parent so that it cannot find this dispatcher again. An ancestor
    // whose impl is not made yet ends the climb.
    engine::GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    if (auto* next = parent ? parent->GetComponentInParent<MonoEventDispatcher>() : nullptr)
        next->DispatchEvent(e);
}
