/*
 * Hands an object's pointer events to listeners that receive the object itself. The handler
 * overrides pass their matching action to Deliver, which publishes the event through the static
 * eventData while the listeners run and clears it afterwards.
 */
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventHandler.h"
#include "engine/ui/UIEvent.h"

namespace TolkLib::UI {

// Forwards the pointer events its object receives to actions that take the object.
class EventTriggerComponent : public engine::Component, public engine::PointerEventHandler {
public:
    static constexpr std::string_view CLASS_NAME = "TolkLib.UI.EventTriggerComponent";

    using Action = engine::UIEvent<engine::GameObject*>;
    // A listener that needs the event itself reads eventData during its call and must not keep the
    // pointer, which is borrowed from the caller.
    Action onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onDrag;

    // The event being delivered, only while an action runs; nullptr otherwise.
    static inline engine::PointerEventData* eventData = nullptr;

    // Keep this mask in step with the overrides below: it has one flag for each.
    unsigned handledEvents() const override {
        return Click | Down | Enter | Exit | Up | Select | UpdateSelected | Drag;
    }
    void OnPointerClick(engine::PointerEventData& data) override { Deliver(onClick, data); }
    void OnPointerDown(engine::PointerEventData& data) override { Deliver(onDown, data); }
    void OnPointerEnter(engine::PointerEventData& data) override { Deliver(onEnter, data); }
    void OnPointerExit(engine::PointerEventData& data) override { Deliver(onExit, data); }
    void OnPointerUp(engine::PointerEventData& data) override { Deliver(onUp, data); }
    void OnSelect(engine::PointerEventData& data) override { Deliver(onSelect, data); }
    void OnUpdateSelected(engine::PointerEventData& data) override { Deliver(onUpdateSelect, data); }
    void OnDrag(engine::PointerEventData& data) override { Deliver(onDrag, data); }

private:
    void Deliver(const Action& action, engine::PointerEventData& data);
};

}  // namespace TolkLib::UI
