/*
 * Gives the box as one four-point polygon, its corners running counter-clockwise from the bottom
 * left for a positive size.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::BuildShapes(std::vector<Shape>& out) const {
    Vec2 h = size * 0.5f;
    Shape s;
    s.points = {offset + Vec2(-h.x, -h.y), offset + Vec2(h.x, -h.y), offset + Vec2(h.x, h.y),
                offset + Vec2(-h.x, h.y)};
    out.push_back(std::move(s));
}

}  // namespace engine
