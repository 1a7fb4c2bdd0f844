#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix3x3.h"
#include "engine/core/Vec2.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

// Base of the 2D colliders. A collider joins the Rigidbody2D on its own object; without one it
// gets a static body of its own that follows the object's transform. Shapes take the object's
// world scale. Changes are applied before the next step or query.
class Collider2D : public Component {
public:
    Vec2 offset{};

    ~Collider2D() override;

    // The Rigidbody2D this collider moves with, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;

    // A circle or a convex polygon (at most 8 points) in the object's local space.
    struct Shape {
        bool circle = false;
        Vec2 center{};
        float radius = 0.0f;
        std::vector<Vec2> points;
        bool operator==(const Shape&) const = default;
    };

protected:
    Collider2D();
    virtual void BuildShapes(std::vector<Shape>& out) const = 0;

private:
    friend class Physics2D;

    std::vector<b2Fixture*> _fixtures;
    b2Body* _ownBody = nullptr;  // the static body of a collider without a Rigidbody2D
    b2Body* _host = nullptr;     // the body the fixtures are on
    std::vector<Shape> _builtShapes;
    Matrix3x3 _builtToBody;
    Vec2 _syncedPosition{};
    float _syncedAngle = 0.0f;
    // The last world pose the placement on the body was worked out for.
    Matrix3x3 _toBodyWorld;
    float _toBodyAngle = 0.0f;
    float _toBodyUnits = 0.0f;  // none yet
    Matrix3x3 _toBody;
};

}  // namespace engine
