#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec2.h"
#include "engine/physics/Collider2D.h"

class b2World;
class b2Body;
struct b2Vec2;

namespace engine {

class GameObject;
class Rigidbody2D;
class SpringJoint2D;

// The one 2D physics world. Register it with the Engine (ORDER_PHYSICS); it steps in the fixed
// step. Components may exist before it does: they are picked up at the next sync. Bodies,
// shapes and joints are created and destroyed only by the sync and by component teardown, never
// inside the world step: the step calls no code of ours, so the world is never locked then.
class Physics2D : public EngineSystem {
public:
    Vec2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;

    // Box2D works best with moving things between 0.1 and 10 of its units and moves nothing
    // faster than 2 units per step: a scene in larger units gives how many of its units make one.
    explicit Physics2D(float unitsPerMeter = 1.0f);
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    static Physics2D* instance() { return _instance; }
    float unitsPerMeter() const { return _unitsPerMeter; }

    // Every active, enabled collider that contains the world point, in creation order.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point);

    // Brings the world up to date with the scene: moved transforms, added, removed, enabled,
    // disabled and changed components. Runs before every step and every query.
    void SyncTransforms();

    void FixedStep(float fixedDeltaTime) override;
    void Shutdown() override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class SpringJoint2D;
    class Listener;

    static void Track(Rigidbody2D* rb);
    static void Track(Collider2D* collider);
    static void Track(SpringJoint2D* joint);
    static void Untrack(Rigidbody2D* rb);
    static void Untrack(Collider2D* collider);
    static void Untrack(SpringJoint2D* joint);

    void SyncBody(Rigidbody2D* rb);
    void SyncCollider(Collider2D* collider);
    void SyncJoint(SpringJoint2D* joint);
    void WriteBack();
    void ApplyMass(Rigidbody2D* rb);
    void ReleaseCollider(Collider2D* collider);
    void ReleaseJoint(SpringJoint2D* joint);
    void DetachAll();
    b2Vec2 ToWorld(Vec2 v) const;  // scene units -> Box2D's
    Vec2 FromWorld(b2Vec2 v) const;

    static inline Physics2D* _instance = nullptr;
    float _unitsPerMeter = 1.0f;
    std::unique_ptr<b2World> _world;
    std::unique_ptr<Listener> _listener;
    b2Body* _ground = nullptr;  // the fixed end of joints without a connected body
    std::vector<Collider2D::Shape> _scratchShapes;
    std::vector<const GameObject*> _bodyObjects;  // sorted; the objects of all tracked bodies
};

}  // namespace engine
