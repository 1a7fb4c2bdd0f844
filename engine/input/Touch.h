#pragma once

#include "engine/core/Vec2.h"
#include "engine/input/TouchPhase.h"

namespace engine {

// One finger (or the mouse's left button, finger 0) in the current frame.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // screen pixels, origin bottom-left, y up
    Vec2 deltaPosition;  // movement since the previous frame
};

}  // namespace engine
