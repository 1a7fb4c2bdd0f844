/*
 * Animates a rope as a line drawn through a row of sprung bodies. Start builds the line and the
 * joints, physics moves them, and Update sets their stiffness, redraws the line from their
 * positions and calls Pluck when the interval is over. The timing rests on _pluckTime, the moment
 * of the last pluck.
 */
#include "game/scenes/GalleryTwang.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

void GalleryTwang::Start() {
    auto* line = GameObject::Create("twangLine", gameObject())->AddComponent<LineRenderer>();
    line->sharedMaterial = material;
    line->SetWidth(width);
    line->sortingOrder = 50;
    _line = line;
    for (int i = 0; i < JOINT_COUNT; ++i) {
        float a = float(i) / float(JOINT_COUNT - 1);
        Vec2 anchor = from + (to - from) * a;
        GameObject* go = GameObject::Create("joint" + std::to_string(i), gameObject());
        go->transform()->SetPosition(anchor);
        auto* body = go->AddComponent<Rigidbody2D>();
        body->gravityScale = 0.0f;
        auto* joint = go->AddComponent<SpringJoint2D>();
        joint->autoConfigureConnectedAnchor = false;
        joint->autoConfigureDistance = false;
        // Each joint is tied to its own fixed point on the straight line, not to its neighbour;
        // with no rest length or gravity that point is where it comes to rest.
        joint->connectedAnchor = anchor;
        joint->distance = 0.0f;
        joint->frequency = BASE_FREQUENCY;
        joint->dampingRatio = 0.0f;
        _joints.emplace_back(joint);
    }
    // Rest on the line first; the first pluck comes a moment after the scene appears.
    _pluckTime = Time::time - PLUCK_INTERVAL + FIRST_PLUCK;
}

void GalleryTwang::Pluck() {
    Vec2 control = (from + to) * 0.5f + pluckOffset;
    for (int i = 0; i < int(_joints.size()); ++i) {
        SpringJoint2D* joint = _joints[size_t(i)].get();
        if (!joint) continue;
        float t = float(i) / float(JOINT_COUNT - 1);
        // A quadratic Bezier curve: the middle joint, at t = 0.5, moves by half of pluckOffset.
        Vec2 p = from * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + to * (t * t);
        joint->transform()->SetPosition(p);
        joint->frequency = BASE_FREQUENCY;
    }
    _pluckTime = Time::time;
}

void GalleryTwang::Update() {
    float elapsed = Time::time - _pluckTime;
    if (elapsed > PLUCK_INTERVAL) {
        Pluck();
        elapsed = 0.0f;
    }
    // The spring stiffens over the second part of the settle, so the wobble dies out crisply.
    float frequency = BASE_FREQUENCY;
    // The frequency stays at 4 up to 0.39 seconds, then climbs evenly to 12 at 1.3.
    if (elapsed > 0.3f * SETTLE_TIME)
        frequency +=
            std::min(1.0f, (elapsed - 0.3f * SETTLE_TIME) / (0.7f * SETTLE_TIME)) * 2.0f * BASE_FREQUENCY;
    LineRenderer* line = _line.get();
    if (!line) return;
    line->positions.clear();
    line->positions.push_back(from);
    for (auto& ref : _joints) {
        if (SpringJoint2D* joint = ref.get()) {
            joint->frequency = frequency;
            line->positions.push_back(joint->transform()->position());
        }
    }
    line->positions.push_back(to);
}
