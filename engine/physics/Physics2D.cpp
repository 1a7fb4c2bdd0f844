/*
 * Mirrors the tracked bodies, colliders and joints into a Box2D world, steps it and writes moved
 * poses back to the transforms. Components register in a static registry apart from the world;
 * SyncTransforms creates, updates or removes their Box2D counterparts, bodies first because
 * colliders and joints hang on them. FixedStep runs sync, step and write-back in that order, while
 * a point query only syncs. Poses remembered from both sides tell a move made through the
 * transform from one made by the simulation. A handle into the world has to be cleared whenever
 * its Box2D object goes.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

namespace engine {

namespace {

constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / 3.14159265358979f;

// Components are tracked from construction, so they may come before the world does.
struct Registry {
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<SpringJoint2D*> joints;
};

// Built on first use, so even a component constructed during static initialization finds it.
Registry& Tracked() {
    static Registry registry;
    return registry;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

// Matrices rebuilt from a pose read back from the transform differ in the last bits; only a
// real change of scale or shape may rebuild the fixtures.
bool Near(const Matrix3x3& a, const Matrix3x3& b) {
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            // Relative for large values and absolute below 1: an entry of 200 may differ by 0.002,
            // one of 0.5 by 0.00001.
            float tolerance = 1e-5f * std::max(1.0f, std::fabs(a.m[r][c]));
            if (std::fabs(a.m[r][c] - b.m[r][c]) > tolerance) return false;
        }
    return true;
}

// Box2D asserts on polygons with welded or collinear points; weed those out first.
bool MakePolygon(const std::vector<Vec2>& points, const Matrix3x3& toBody, b2PolygonShape& out) {
    b2Vec2 v[b2_maxPolygonVertices];
    int n = 0;
    // Points closer together than this count as one. They are compared after the transform to body
    // space, so the same shape can pass at one scale and be refused at a smaller one.
    const float weld = b2_linearSlop;
    for (Vec2 p : points) {
        Vec2 q = toBody.MultiplyPoint(p);
        bool welded = false;
        for (int i = 0; i < n; ++i)
            if (b2DistanceSquared(v[i], b2Vec2(q.x, q.y)) < weld * weld) welded = true;
        if (!welded && n < b2_maxPolygonVertices) v[n++].Set(q.x, q.y);
    }
    if (n < 3) return false;
    float area = 0.0f;
    // The cross products add up to twice the signed area, hence the half below: a 2 by 1 rectangle
    // sums to 4 and has area 2. The absolute value accepts either winding, and points on one line
    // sum to about zero and are refused.
    for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
    if (std::fabs(area) * 0.5f < weld * weld) return false;
    out.Set(v, n);
    return true;
}

}  // namespace

// Box2D calls this only for joints and fixtures that go down with their body. After an explicit
// DestroyJoint or DestroyFixture the caller clears the handles itself.
class Physics2D::Listener : public b2DestructionListener {
public:
    // A body's destruction takes its joints and fixtures along; forget them.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<SpringJoint2D*>(joint->GetUserData().pointer)) j->_joint = nullptr;
    }
    void SayGoodbye(b2Fixture* fixture) override {
        auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        if (!c) return;
        Erase(c->_fixtures, fixture);
        // Without a host the collider no longer matches what was built, so the next sync makes its
        // fixtures anew.
        c->_host = nullptr;
        c->_builtShapes.clear();
    }
};

// A scale that is not positive falls back to 1, because ToWorld divides by it.
Physics2D::Physics2D(float unitsPerMeter)
    : _unitsPerMeter(unitsPerMeter > 0.0f ? unitsPerMeter : 1.0f),
      _world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      _listener(std::make_unique<Listener>()) {
    _world->SetDestructionListener(_listener.get());
    // The default definition is a static body at the origin. It serves as the fixed end of joints
    // that have no connected body.
    b2BodyDef ground;
    _ground = _world->CreateBody(&ground);
    _instance = this;
}

Physics2D::~Physics2D() {
    DetachAll();
    // A newer world may have taken the pointer over already; then it must stay.
    if (_instance == this) _instance = nullptr;
}

void Physics2D::Shutdown() {
    DetachAll();
}

// Drops every handle into the world before it goes, so late component teardown touches nothing.
void Physics2D::DetachAll() {
    // Both Shutdown and the destructor come here. The second call stops at once, which also keeps
    // it from clearing handles that by then belong to a newer world.
    if (!_world) return;
    Registry& reg = Tracked();
    for (Rigidbody2D* rb : reg.bodies) rb->_body = nullptr;
    for (Collider2D* c : reg.colliders) {
        c->_fixtures.clear();
        c->_ownBody = nullptr;
        c->_host = nullptr;
        c->_builtShapes.clear();
    }
    for (SpringJoint2D* j : reg.joints) j->_joint = nullptr;
    _world->SetDestructionListener(nullptr);
    _world.reset();
    _ground = nullptr;
}

// At 100 units per metre, 250 units become 2.5 metres; FromWorld is the inverse.
b2Vec2 Physics2D::ToWorld(Vec2 v) const {
    return b2Vec2(v.x / _unitsPerMeter, v.y / _unitsPerMeter);
}

Vec2 Physics2D::FromWorld(b2Vec2 v) const {
    return Vec2(v.x * _unitsPerMeter, v.y * _unitsPerMeter);
}

// Tracking creates nothing in the world; the next SyncTransforms does that.
void Physics2D::Track(Rigidbody2D* rb) {
    Tracked().bodies.push_back(rb);
}
void Physics2D::Track(Collider2D* collider) {
    Tracked().colliders.push_back(collider);
}
void Physics2D::Track(SpringJoint2D* joint) {
    Tracked().joints.push_back(joint);
}

void Physics2D::Untrack(Rigidbody2D* rb) {
    Erase(Tracked().bodies, rb);
    // Destroying the body makes the listener clear the handles of the colliders and joints that
    // were on it.
    if (_instance && _instance->_world && rb->_body) _instance->_world->DestroyBody(rb->_body);
    rb->_body = nullptr;
}

void Physics2D::Untrack(Collider2D* collider) {
    Erase(Tracked().colliders, collider);
    if (_instance && _instance->_world) _instance->ReleaseCollider(collider);
}

void Physics2D::Untrack(SpringJoint2D* joint) {
    Erase(Tracked().joints, joint);
    if (_instance && _instance->_world) _instance->ReleaseJoint(joint);
}

// Leaves the collider as if it had never been synced. It can be called on one that is already
// released, since each handle is then null or the list empty.
void Physics2D::ReleaseCollider(Collider2D* c) {
    if (c->_host)
        for (b2Fixture* f : c->_fixtures) c->_host->DestroyFixture(f);
    c->_fixtures.clear();
    c->_host = nullptr;
    c->_builtShapes.clear();
    if (c->_ownBody) _world->DestroyBody(c->_ownBody);
    c->_ownBody = nullptr;
}

void Physics2D::ReleaseJoint(SpringJoint2D* j) {
    if (j->_joint) _world->DestroyJoint(j->_joint);
    j->_joint = nullptr;
}

void Physics2D::ApplyMass(Rigidbody2D* rb) {
    if (!rb->_body || rb->_body->GetType() != b2_dynamicBody) return;
    float wanted = rb->mass > 0.0f ? rb->mass : 1.0f;
    // ResetMassData works out mass, centre and inertia from the fixtures, and the inertia is then
    // scaled by the same ratio as the mass: fixtures of mass 4 with inertia 2 and a wanted mass of
    // 1 give an inertia of 0.5. Starting from the reset keeps repeated calls from scaling an
    // already scaled value.
    rb->_body->ResetMassData();
    b2MassData md;
    rb->_body->GetMassData(&md);
    if (md.mass > 0.0f) md.I *= wanted / md.mass;
    md.mass = wanted;
    rb->_body->SetMassData(&md);
}

void Physics2D::SyncTransforms() {
    if (!_world) return;
    _world->SetGravity(ToWorld(gravity));
    Registry& reg = Tracked();
    const Transform::StillPass still;
    for (Rigidbody2D* rb : reg.bodies) SyncBody(rb);
    // Nothing moves during the sync, so the objects with a body (and every world matrix) hold for
    // the whole pass.
    _bodyObjects.clear();
    for (Rigidbody2D* rb : reg.bodies) _bodyObjects.push_back(rb->gameObject());
    // Sorted for the binary search in SyncCollider, which spares objects without a body the
    // component lookup.
    std::sort(_bodyObjects.begin(), _bodyObjects.end());
    for (Collider2D* c : reg.colliders) SyncCollider(c);
    for (SpringJoint2D* j : reg.joints) SyncJoint(j);
}

void Physics2D::SyncBody(Rigidbody2D* rb) {
    if (!rb->gameObject() || !rb->isActiveAndEnabled()) {
        // The listener detaches the colliders of this body, and those still active get static
        // bodies of their own later in the same sync.
        if (rb->_body) _world->DestroyBody(rb->_body);
        rb->_body = nullptr;
        return;
    }
    Transform* t = rb->transform();
    Vec2 pos = t->position().xy();
    float angle = t->eulerAngleZ();
    b2Body* body = rb->_body;
    if (!body) {
        b2BodyDef def;
        def.type = ToBox2D(rb->bodyType);
        def.position = ToWorld(pos);
        def.angle = angle * DEG_TO_RAD;
        def.gravityScale = rb->gravityScale;
        def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
        body = rb->_body = _world->CreateBody(&def);
        ApplyMass(rb);
    } else if (pos != rb->_syncedPosition || angle != rb->_syncedAngle) {
        // The transform no longer has the pose last synced or written back, so it was moved from
        // outside the simulation. The body jumps there and keeps its velocity.
        body->SetTransform(ToWorld(pos), angle * DEG_TO_RAD);
        body->SetAwake(true);
    }
    if (body->GetType() != ToBox2D(rb->bodyType)) {
        body->SetType(ToBox2D(rb->bodyType));
        // SetType recomputes the mass from the fixtures, so the wanted mass has to be set again.
        ApplyMass(rb);
    }
    if (body->GetGravityScale() != rb->gravityScale) {
        body->SetGravityScale(rb->gravityScale);
        body->SetAwake(true);
    }
    // Catches a changed mass field, and also a mass that Box2D recomputed because a fixture was
    // removed.
    if (body->GetType() == b2_dynamicBody && body->GetMass() != (rb->mass > 0.0f ? rb->mass : 1.0f))
        ApplyMass(rb);
    rb->_syncedPosition = pos;
    rb->_syncedAngle = angle;
    // Kept in Box2D's own units, so that WriteBack can compare exactly, without rounding from a
    // conversion.
    rb->_bodyPosition = Vec2(body->GetPosition().x, body->GetPosition().y);
    rb->_bodyAngle = body->GetAngle();
}

// Settles first which body carries the collider, then rebuilds the fixtures only if the body, the
// shapes or their placement changed.
void Physics2D::SyncCollider(Collider2D* c) {
    if (!c->gameObject() || !c->isActiveAndEnabled()) {
        ReleaseCollider(c);
        return;
    }
    Transform* t = c->transform();
    Matrix3x3 world = t->localToWorldMatrix();
    Vec2 pos = world.MultiplyPoint({0.0f, 0.0f});
    float angle = t->eulerAngleZ();
    bool mayHaveBody = std::binary_search(_bodyObjects.begin(), _bodyObjects.end(), c->gameObject());
    Rigidbody2D* rb = mayHaveBody ? c->attachedRigidbody() : nullptr;
    b2Body* host = rb ? rb->_body : nullptr;
    // The collider has gained a Rigidbody2D: its own static body and the fixtures on it go before
    // new ones are made on the shared body.
    if (host && c->_ownBody) ReleaseCollider(c);
    if (!host) {
        if (!c->_ownBody) {
            b2BodyDef def;
            def.position = ToWorld(pos);
            def.angle = angle * DEG_TO_RAD;
            c->_ownBody = _world->CreateBody(&def);
        } else if (pos != c->_syncedPosition || angle != c->_syncedAngle) {
            c->_ownBody->SetTransform(ToWorld(pos), angle * DEG_TO_RAD);
        }
        c->_syncedPosition = pos;
        c->_syncedAngle = angle;
        host = c->_ownBody;
    }

    _scratchShapes.clear();
    // Shapes are built at every sync and compared with the last ones, so a changed size, radius or
    // offset needs no dirty flag.
    c->BuildShapes(_scratchShapes);
    // The shape's placement on its body follows from the world matrix and angle alone.
    if (!(world == c->_toBodyWorld && angle == c->_toBodyAngle && _unitsPerMeter == c->_toBodyUnits)) {
        // Read from the right: local to world, back through the body's unscaled pose, then to
        // metres. At scale 2 and 100 units per metre a local (50, 0) ends at (1, 0), whatever the
        // object's position and angle.
        c->_toBody = Matrix3x3::Scale(Vec2::one() / _unitsPerMeter) *
                     Matrix3x3::TRS(pos, angle, Vec2::one()).Inverse() * world;
        c->_toBodyWorld = world;
        c->_toBodyAngle = angle;
        c->_toBodyUnits = _unitsPerMeter;
    }
    const Matrix3x3 toBody = c->_toBody;
    // Leaving early matters beyond speed: new fixtures would lose the contacts that Box2D carries
    // from step to step.
    if (host == c->_host && _scratchShapes == c->_builtShapes && Near(toBody, c->_builtToBody)) return;

    if (c->_host)
        for (b2Fixture* f : c->_fixtures) c->_host->DestroyFixture(f);
    c->_fixtures.clear();
    c->_host = host;
    // Recorded even if a shape is refused below, so the message is logged once per change and not
    // at every sync.
    c->_builtShapes = _scratchShapes;
    c->_builtToBody = toBody;

    b2FixtureDef def;
    // With one density for all, the colliders of a body share its mass by area; ApplyMass scales
    // the total to the wanted value.
    def.density = 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    bool skipped = false;
    for (const Collider2D::Shape& s : _scratchShapes) {
        if (s.circle) {
            // The matrix columns are the images of the two axes, so their lengths are the scales
            // without the rotation. At one unit per metre, scales of 2 and 3 turn a radius of 0.5
            // into 1.5.
            float sx = Vec2(toBody.m[0][0], toBody.m[1][0]).Magnitude();
            float sy = Vec2(toBody.m[0][1], toBody.m[1][1]).Magnitude();
            b2CircleShape circle;
            Vec2 center = toBody.MultiplyPoint(s.center);
            circle.m_p.Set(center.x, center.y);
            circle.m_radius = s.radius * std::max(sx, sy);
            // Written as a negation so that a NaN radius is refused as well.
            if (!(circle.m_radius > 0.0f)) {
                skipped = true;
                continue;
            }
            // CreateFixture copies the shape, so a local one is enough.
            def.shape = &circle;
            c->_fixtures.push_back(host->CreateFixture(&def));
        } else {
            b2PolygonShape polygon;
            if (!MakePolygon(s.points, toBody, polygon)) {
                skipped = true;
                continue;
            }
            def.shape = &polygon;
            c->_fixtures.push_back(host->CreateFixture(&def));
        }
    }
    if (skipped) Log::Write("Collider2D on " + c->gameObject()->name + " : shape too small, ignored");
    // Creating fixtures made Box2D recompute the mass from their density.
    if (rb) ApplyMass(rb);
}

// Finds the two bodies, then either rebuilds the joint or only adjusts its spring. The joint is
// removed while either end has no body, and comes back at a later sync once both have one.
void Physics2D::SyncJoint(SpringJoint2D* j) {
    Rigidbody2D* rb = j->gameObject() ? j->GetComponent<Rigidbody2D>() : nullptr;
    b2Body* bodyB = rb && j->isActiveAndEnabled() ? rb->_body : nullptr;
    b2Body* bodyA = _ground;
    // No connected body means the ground. One that was set but is gone or has no body leaves bodyA
    // null, so the joint is released instead of being pinned to the world.
    if (!j->connectedBody.id().IsNone()) {
        Rigidbody2D* other = j->connectedBody.get();
        bodyA = other ? other->_body : nullptr;
    }
    if (!bodyA || !bodyB || bodyA == bodyB) {
        ReleaseJoint(j);
        return;
    }

    // A spring of no rest length to a fixed point is a soft point constraint: a distance joint
    // keeps its ends at least a slop apart, so a body could never swing through its anchor.
    bool rigid = !(j->frequency > 0.0f);
    bool point = bodyA == _ground && j->distance / _unitsPerMeter <= b2_linearSlop && !rigid;
    // These changes need a new joint. A different stiffness or damping alone is set on the
    // existing one further down.
    bool rebuild = !j->_joint || bodyA != j->_builtBodyA || bodyB != j->_builtBodyB ||
                   j->anchor != j->_builtAnchor || j->connectedAnchor != j->_builtConnectedAnchor ||
                   j->distance != j->_builtDistance || rigid != !(j->_builtFrequency > 0.0f) ||
                   point != (j->_joint && j->_joint->GetType() == e_mouseJoint);
    float stiffness = 0.0f, damping = 0.0f;
    // The result depends on the masses of the bodies, so it is worked out at each sync, after
    // bodies and colliders have settled them. A rigid joint keeps both values at zero.
    if (!rigid) b2LinearStiffness(stiffness, damping, j->frequency, j->dampingRatio, bodyA, bodyB);
    if (rebuild) {
        ReleaseJoint(j);
        b2Vec2 anchorWorld = bodyB->GetWorldPoint(ToWorld(j->anchor));
        // Puts the far anchor where the near one is now, so the ends coincide and the length
        // measured below is about zero.
        if (j->autoConfigureConnectedAnchor)
            j->connectedAnchor = FromWorld(bodyA->GetLocalPoint(anchorWorld));
        b2Vec2 connectedWorld = bodyA->GetWorldPoint(ToWorld(j->connectedAnchor));
        float length = b2Distance(anchorWorld, connectedWorld);
        if (j->autoConfigureDistance) {
            j->distance = length * _unitsPerMeter;
            // The distance has only now been measured, so the choice made above from the old value
            // is made again.
            point = bodyA == _ground && length <= b2_linearSlop && !rigid;
        } else {
            length = j->distance / _unitsPerMeter;
        }
        if (point) {
            b2MouseJointDef def;
            def.bodyA = bodyA;
            def.bodyB = bodyB;
            def.target = anchorWorld;  // fixes the body's anchor point; the target moves next
            def.maxForce = b2_maxFloat;
            def.stiffness = stiffness;
            def.damping = damping;
            def.userData.pointer = reinterpret_cast<uintptr_t>(j);
            auto* mouse = static_cast<b2MouseJoint*>(_world->CreateJoint(&def));
            mouse->SetTarget(connectedWorld);
            j->_joint = mouse;
        } else {
            b2DistanceJointDef def;
            def.bodyA = bodyA;
            def.bodyB = bodyB;
            def.localAnchorA = ToWorld(j->connectedAnchor);
            def.localAnchorB = ToWorld(j->anchor);
            def.length = length;
            // Without a frequency the spring is infinitely stiff: a fixed distance.
            def.minLength = rigid ? length : 0.0f;
            def.maxLength = rigid ? length : FLT_MAX;
            def.stiffness = stiffness;
            def.damping = damping;
            def.userData.pointer = reinterpret_cast<uintptr_t>(j);
            j->_joint = _world->CreateJoint(&def);
        }
        // Stored after the automatic options have written their results into the component, or
        // those would look like a change at the next sync.
        j->_builtBodyA = bodyA;
        j->_builtBodyB = bodyB;
        j->_builtAnchor = j->anchor;
        j->_builtConnectedAnchor = j->connectedAnchor;
        j->_builtDistance = j->distance;
        j->_builtFrequency = j->frequency;
        // Creating a joint does not wake its bodies, and a sleeping one would not react to it.
        bodyA->SetAwake(true);
        bodyB->SetAwake(true);
        return;
    }
    j->_builtFrequency = j->frequency;
    if (j->_joint->GetType() == e_mouseJoint) {
        auto* mouse = static_cast<b2MouseJoint*>(j->_joint);
        // Returning on equal values lets a resting body stay asleep.
        if (mouse->GetStiffness() == stiffness && mouse->GetDamping() == damping) return;
        mouse->SetStiffness(stiffness);
        mouse->SetDamping(damping);
    } else {
        auto* distance = static_cast<b2DistanceJoint*>(j->_joint);
        if (distance->GetStiffness() == stiffness && distance->GetDamping() == damping) return;
        distance->SetStiffness(stiffness);
        distance->SetDamping(damping);
    }
    bodyB->SetAwake(true);
}

void Physics2D::WriteBack() {
    for (Rigidbody2D* rb : Tracked().bodies) {
        b2Body* body = rb->_body;
        if (!body || body->GetType() == b2_staticBody) continue;
        Vec2 bodyPos(body->GetPosition().x, body->GetPosition().y);
        float angle = body->GetAngle();
        // A body that the step left alone is skipped, so its transform does not pick up rounding
        // from the unit conversion.
        if (bodyPos == rb->_bodyPosition && angle == rb->_bodyAngle) continue;
        Transform* t = rb->transform();
        Vec2 pos = FromWorld(body->GetPosition());
        // The simulation knows no depth, so z is kept from the transform.
        t->SetPosition(Vec3(pos.x, pos.y, t->position().z));
        if (angle != rb->_bodyAngle) t->SetEulerAngleZ(angle * RAD_TO_DEG);
        rb->_bodyPosition = bodyPos;
        rb->_bodyAngle = angle;
        // Read back from the transform, because the next sync compares with what it returns. A
        // difference in the last bit would pass for an outside move and make the body jump and
        // wake.
        rb->_syncedPosition = t->position().xy();
        rb->_syncedAngle = t->eulerAngleZ();
    }
}

void Physics2D::FixedStep(float fixedDeltaTime) {
    if (!_world) return;
    SyncTransforms();
    _world->Step(fixedDeltaTime, velocityIterations, positionIterations);
    WriteBack();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point) {
    if (!_instance || !_instance->_world) {
        // Logged once per process, as queries may come every frame.
        static bool logged = false;
        if (!logged) Log::Write("Physics2D : no physics world, point queries find nothing");
        logged = true;
        return {};
    }
    // Colliders created or moved since the last step have to be found where they are now.
    _instance->SyncTransforms();

    struct Query : b2QueryCallback {
        b2Vec2 point;
        std::vector<Collider2D*> hits;
        bool ReportFixture(b2Fixture* fixture) override {
            auto* c = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
            // The box query compares bounds only, so each candidate gets an exact test. A collider
            // with several fixtures under the point is still listed once.
            if (c && fixture->TestPoint(point) && std::find(hits.begin(), hits.end(), c) == hits.end())
                hits.push_back(c);
            // Returning true goes on with the query; false would end it at the first fixture.
            return true;
        }
    } query;
    query.point = _instance->ToWorld(point);
    // A box without extent is enough, since it overlaps the bounds of each fixture that could
    // contain the point.
    b2AABB box;
    box.lowerBound = query.point;
    box.upperBound = query.point;
    _instance->_world->QueryAABB(&query, box);
    // Box2D reports in the order of its internal tree; sorting by creation, oldest first, makes
    // the result repeatable.
    std::sort(query.hits.begin(), query.hits.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->creationOrder() < b->creationOrder();
    });
    return query.hits;
}

}  // namespace engine
