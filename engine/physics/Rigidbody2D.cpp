/*
 * Registers the component with Physics2D for its whole lifetime and reads its velocity from the
 * body that Physics2D manages.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/Physics2D.h"

namespace engine {

Rigidbody2D::Rigidbody2D() {
    Physics2D::Track(this);
}

Rigidbody2D::~Rigidbody2D() {
    Physics2D::Untrack(this);
}

Vec2 Rigidbody2D::velocity() const {
    // Zero while there is no body.
    if (!_body || !Physics2D::instance()) return {};
    b2Vec2 v = _body->GetLinearVelocity();
    float scale = Physics2D::instance()->unitsPerMeter();
    return {v.x * scale, v.y * scale};
}

}  // namespace engine
