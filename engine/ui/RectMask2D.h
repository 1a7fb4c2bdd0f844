#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the drawing and the touches of everything below its object to its rectangle
// (screen-aligned: the rectangle's screen bounding box).
class RectMask2D : public Component {};

}  // namespace engine
