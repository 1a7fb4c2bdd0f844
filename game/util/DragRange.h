#pragma once

#include "engine/core/Component.h"

// Limits of the camera control, set on the main camera by the scene. The camera moves over its
// x-y plane; y is the second axis of the range.
class DragRange : public engine::Component {
public:
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    // The lower x limit at the smallest zoom factor; the other limits widen by the same amount.
    float scaleMinX = 0.0f;
    float minScale = 1.0f;
    float maxScale = 1.0f;
    // Orthographic size at zoom factor 1.
    float originSize = 5.0f;
};
