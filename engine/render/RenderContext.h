#pragma once

#include "engine/core/Matrix3x3.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

// What a renderer needs to put itself into the frame's draw list.
struct RenderContext {
    DrawList* drawList = nullptr;
    Matrix3x3 worldToScreen;  // world units to screen pixels (origin bottom-left)
    // Drawing moves nothing, so renderers may share parents' world matrices for one pass.
    mutable Transform::ParentCache parents;
};

}  // namespace engine
