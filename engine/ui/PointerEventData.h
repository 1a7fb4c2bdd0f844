#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {

// One pointer's state as the event system delivers it. Objects are held as Refs: one may be
// destroyed while the finger is still down.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};  // screen pixels, origin bottom-left
    Vec2 delta{};     // since the previous frame
    Vec2 pressPosition{};
    Vec2 scrollDelta{};
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerEnter;     // top-most UI object under the pointer
    Ref<GameObject> pointerPress;     // receives up and click
    Ref<GameObject> rawPointerPress;  // the object hit when the press began
    Ref<GameObject> pointerDrag;      // receives the drag events
};

}  // namespace engine
