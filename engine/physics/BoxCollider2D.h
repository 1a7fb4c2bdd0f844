#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// An axis-aligned rectangle of `size` centred on `offset` in the object's local space.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};

protected:
    void BuildShapes(std::vector<Shape>& out) const override;
};

}  // namespace engine
