#pragma once

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerEventHandler.h"

namespace engine {

class Graphic;

// Turns the frame's touches into UI pointer events: hit test in drawing order (the element drawn
// last is on top), down/up/click, enter/exit, and drags. A press that moves further than
// pixelDragThreshold is no longer a click. Runs before the components' Update, so game code in
// Update sees whether a touch is over UI.
class EventSystem {
public:
    int pixelDragThreshold = 10;

    static EventSystem* current();

    // One frame of pointer processing (the UI system calls it).
    void Process();
    // Whether the pointer with this finger id (-1: the mouse pointer) is over a UI element that
    // takes touches.
    bool IsPointerOverGameObject(int fingerId = -1) const;

    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    void SetSelectedGameObject(GameObject* selected);

    // Graphics that take touches under a screen point, top-most first.
    static std::vector<Graphic*> RaycastAll(Vec2 screenPoint);
    static GameObject* RaycastTop(Vec2 screenPoint);

    // The nearest object from `start` up that handles `event`.
    static GameObject* FindHandler(GameObject* start, PointerEventHandler::Event event);
    // Sends the event to every enabled handler component of `target`; false when none took it.
    static bool Execute(GameObject* target, PointerEventHandler::Event event, PointerEventData& data);

    void Reset();

private:
    void Press(PointerEventData& data, GameObject* hit);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, GameObject* hit, bool canceled);
    void EnterExit(PointerEventData& data, GameObject* hit);

    std::map<int, PointerEventData> _pointers;
    Ref<GameObject> _selected;
};

}  // namespace engine
