#pragma once

#include "engine/core/Color.h"

namespace engine {

// A component whose tint an animation clip can drive ("color.r".."color.a", "alpha" curves).
// Renderers and UI graphics implement it; the clip finds it on the animated object.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

}  // namespace engine
