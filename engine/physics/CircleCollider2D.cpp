/*
 * Hands the disc over as one circle shape, still in unscaled local space.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::BuildShapes(std::vector<Shape>& out) const {
    Shape s;
    s.circle = true;
    s.center = offset;
    s.radius = radius;
    out.push_back(std::move(s));
}

}  // namespace engine
