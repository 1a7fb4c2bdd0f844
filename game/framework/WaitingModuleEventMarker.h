#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class WaitingModuleEvent;

// Sits on the "WaitingForModuleEvent" object so a look at the scene shows what
// a wait was started with and what it still awaits. Nothing reads it.
class WaitingModuleEventMarker : public engine::Component {
public:
    std::vector<std::string> allList;
    std::weak_ptr<const WaitingModuleEvent> owner;

    // The names still awaited; empty once the wait is gone.
    std::vector<std::string> waitingList() const;
};
