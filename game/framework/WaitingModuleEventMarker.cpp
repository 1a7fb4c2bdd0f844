/*
 * Copies the awaited names through a weak pointer, so the marker never prolongs the wait.
 */
#include "game/framework/WaitingModuleEventMarker.h"

#include "game/framework/WaitingModuleEvent.h"

std::vector<std::string> WaitingModuleEventMarker::waitingList() const {
    auto wait = owner.lock();
    return wait ? wait->eventList : std::vector<std::string>{};
}
