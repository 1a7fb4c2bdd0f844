/*
 * Sets up an event and blanks it in place; after Reset its Type must be set again.
 */
#include "game/framework/BaseEvent.h"

#include <utility>

BaseEvent::BaseEvent(std::string type, bool bubbles) : Type(std::move(type)), Bubbles(bubbles) {}

void BaseEvent::Reset() {
    Type.clear();
    Bubbles = false;
    NeedStopImmediatePropagation = false;
    NeedStopPropagation = false;
    CurrentTarget.Reset();
    Target.Reset();
}
