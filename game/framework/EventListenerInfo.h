#pragma once

#include "game/framework/ASEvent.h"
#include "game/framework/Delegate.h"

using EventListener = Delegate<void(ASEvent&)>;

// One listener of a type; higher priority is called first.
struct EventListenerInfo {
    EventListener listener;
    int priority = 0;
};
