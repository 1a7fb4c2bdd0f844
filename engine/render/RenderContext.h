#pragma once

#include "engine/core/Matrix3x3.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;

// What a renderer needs to put itself into the frame's draw list.
struct RenderContext {
    DrawList* drawList = nullptr;
    const Camera* camera = nullptr;
    Matrix3x3 worldToScreen;
    float pixelsPerUnit = 1.0f;  // screen pixels per world unit
};

}  // namespace engine
