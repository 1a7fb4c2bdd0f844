#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/ModuleEvent.h"
#include "game/framework/ModuleEventManager.h"

// Turns the arrival of one event of each awaited class, in any order, into one
// completion event. Order of use: Create, set debugMode, AddWaitingEvent for
// each class, StartWaiting, then dispatch whatever starts the awaited work. The
// creator may drop its pointer: the subscription keeps the wait alive until it
// completes.
class WaitingModuleEvent : public std::enable_shared_from_this<WaitingModuleEvent> {
    // Construction goes through Create, so the wait is always shared-owned.
    struct Token {};

public:
    static std::shared_ptr<WaitingModuleEvent> Create();
    explicit WaitingModuleEvent(Token) {}

    template <class T>
    void AddWaitingEvent() {
        AddWaitingEvent(T::TYPE);
    }
    void AddWaitingEvent(const ModuleEventType& type);

    // completedEventArg may be null: the wait then ends silently.
    void StartWaiting(std::shared_ptr<ModuleEvent> completedEventArg);

    // The waiting handler.
    void ReceiveEvent(const std::shared_ptr<ModuleEvent>& evt);

    // Names and classes still awaited, in the order added.
    std::vector<std::string> eventList;
    std::vector<const ModuleEventType*> typeList;
    bool debugMode = false;

private:
    std::shared_ptr<ModuleEvent> _completedEvent;
    engine::Ref<engine::GameObject> _go;
    ModuleEventManager::WaitingHandle _handle = 0;
};
