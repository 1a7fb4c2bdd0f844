#pragma once

#include <memory>

#include "game/framework/ModuleEventManager.h"

// Sends an event on the game's bus, as a module would.
inline void Dispatch(std::shared_ptr<ModuleEvent> evt) {
    ModuleEventManager::instance().dispatchEvent(evt);
}
