/*
 * Registers the joint with Physics2D from construction to destruction and, on waking, logs a
 * missing Rigidbody2D.
 */
#include "engine/physics/SpringJoint2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

SpringJoint2D::SpringJoint2D() {
    Physics2D::Track(this);
}

SpringJoint2D::~SpringJoint2D() {
    Physics2D::Untrack(this);
}

// Only logs: the joint stays tracked either way.
void SpringJoint2D::Awake() {
    if (!GetComponent<Rigidbody2D>())
        Log::Write("SpringJoint2D on " + gameObject()->name + " : no Rigidbody2D, the joint does nothing");
}

}  // namespace engine
