#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Puts its object under the physics simulation. The body exists while the component is active
// and enabled; moving the object's transform teleports the body, and after each step the body's
// pose is written back to the transform (dynamic and kinematic bodies). Settings are applied
// before the next step or query.
class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1.0f;
    // Kept whatever colliders the body has, so a spring's stiffness does not depend on shapes.
    float mass = 1.0f;

    Rigidbody2D();
    ~Rigidbody2D() override;

    Vec2 velocity() const;

private:
    friend class Physics2D;

    b2Body* _body = nullptr;
    Vec2 _syncedPosition{};  // the transform's pose when last synced, to notice moves
    float _syncedAngle = 0.0f;
    Vec2 _bodyPosition{};  // the body's pose (Box2D units) when last synced, to notice motion
    float _bodyAngle = 0.0f;
};

}  // namespace engine
