/*
 * Keeps each collider registered with the physics code from construction to destruction, and
 * treats a disabled Rigidbody2D on its object as absent.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Collider2D::Collider2D() {
    Physics2D::Track(this);
}

Collider2D::~Collider2D() {
    Physics2D::Untrack(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

}  // namespace engine
