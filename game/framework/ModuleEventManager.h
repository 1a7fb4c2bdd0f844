#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

#include "game/framework/ModuleEvent.h"

using ModuleDelegate = std::function<void(const std::shared_ptr<ModuleEvent>&)>;
using WaitingDelegate = std::function<void(const std::shared_ptr<ModuleEvent>&)>;

// Delivers each event at once, on the calling thread, to the handlers of its
// exact class in the order they were added, then to the waiting handlers.
// Dispatching allocates nothing: handler lists are only ever appended to
// (deques keep their elements in place), so a walk needs no copy of the list.
class ModuleEventManager {
public:
    using WaitingHandle = std::uint64_t;

    static ModuleEventManager& instance();

    // The same handler added twice runs twice.
    void addEvent(const ModuleEventType& argClass, ModuleDelegate func);
    template <class T>
    void addEvent(ModuleDelegate func) {
        addEvent(T::TYPE, std::move(func));
    }

    // A handler that dispatches runs that nested dispatch to its end before the
    // next handler is called. Failures of handlers are not caught here.
    void dispatchEvent(const std::shared_ptr<ModuleEvent>& evt);

    // Waiting handlers receive every dispatched event, after the class handlers.
    WaitingHandle AddReceiveHandler(WaitingDelegate func);
    void RemoveReceiveHandler(WaitingHandle handle);
    std::size_t receiveHandlerCount() const;

    // Handlers listed for the class, the leading no-op included; 0 when it has no list.
    std::size_t handlerCount(const ModuleEventType& argClass) const;

private:
    struct WaitingEntry {
        WaitingHandle handle;
        WaitingDelegate func;
        bool removed;
    };

    void BeginWaitingWalk();
    void EndWaitingWalk();

    std::unordered_map<const ModuleEventType*, std::deque<ModuleDelegate>> _dict;
    std::deque<WaitingEntry> _receiveHandlers;
    // Entries removed during a walk are only marked; they are erased once no
    // walk is in progress, so indices stay valid and no running handler is freed.
    int _waitingWalkDepth = 0;
    bool _hasRemovedWaiting = false;
    WaitingHandle _nextHandle = 1;
};
