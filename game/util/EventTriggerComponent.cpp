#include "game/util/EventTriggerComponent.h"

namespace TolkLib::UI {

void EventTriggerComponent::Deliver(const Action& action, engine::PointerEventData& data) {
    // Cleared even when an action throws, so no stale event outlives its delivery.
    struct Clear {
        ~Clear() { eventData = nullptr; }
    } clear;
    eventData = &data;
    action.Invoke(gameObject());
}

}  // namespace TolkLib::UI
