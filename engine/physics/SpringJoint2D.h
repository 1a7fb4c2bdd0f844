#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

class b2Joint;
class b2Body;

namespace engine {

class Rigidbody2D;

// A spring pulling a point of its object's Rigidbody2D towards a point of the connected body,
// or towards a fixed point in the world when there is no connected body. Add it after a
// Rigidbody2D on the same object. Settings are applied before the next step.
class SpringJoint2D : public Component {
public:
    Ref<Rigidbody2D> connectedBody;
    Vec2 anchor{};           // in this body's local space
    Vec2 connectedAnchor{};  // in the connected body's local space, or world space without one
    // When set, the joint takes these from the current poses when it is (re)built.
    bool autoConfigureConnectedAnchor = true;
    bool autoConfigureDistance = true;
    float distance = 0.005f;  // rest length
    float frequency = 1.0f;   // Hz
    float dampingRatio = 0.0f;

    SpringJoint2D();
    ~SpringJoint2D() override;

    void Awake() override;

private:
    friend class Physics2D;

    b2Joint* _joint = nullptr;
    b2Body* _builtBodyA = nullptr;
    b2Body* _builtBodyB = nullptr;
    Vec2 _builtAnchor{};
    Vec2 _builtConnectedAnchor{};
    float _builtDistance = 0.0f;
    float _builtFrequency = 0.0f;
};

}  // namespace engine
