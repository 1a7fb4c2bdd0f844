#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that takes pointer events. The event system sends each event to the nearest
// object, from the hit object up through its parents, with a component that lists the event
// in handledEvents(), and to every such component of that object.
class PointerEventHandler {
public:
    enum Event : unsigned {
        Down = 1u << 0,
        Up = 1u << 1,
        Click = 1u << 2,
        Enter = 1u << 3,
        Exit = 1u << 4,
        InitializePotentialDrag = 1u << 5,
        BeginDrag = 1u << 6,
        Drag = 1u << 7,
        EndDrag = 1u << 8,
        Scroll = 1u << 9,
        Select = 1u << 10,
        Deselect = 1u << 11,
        UpdateSelected = 1u << 12,
    };

    virtual ~PointerEventHandler() = default;
    virtual unsigned handledEvents() const = 0;

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
    virtual void OnSelect(PointerEventData&) {}
    virtual void OnDeselect(PointerEventData&) {}
    virtual void OnUpdateSelected(PointerEventData&) {}
};

}  // namespace engine
