#pragma once

#include "engine/core/Matrix3x3.h"
#include "engine/render/DrawList.h"

namespace engine {

// What a renderer needs to put itself into the frame's draw list.
struct RenderContext {
    DrawList* drawList = nullptr;
    Matrix3x3 worldToScreen;  // world units to screen pixels (origin bottom-left)
};

}  // namespace engine
