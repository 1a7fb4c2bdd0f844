#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A disc of `radius` around `offset`; with a non-uniform scale the larger axis counts.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    void BuildShapes(std::vector<Shape>& out) const override;
};

}  // namespace engine
