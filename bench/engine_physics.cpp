// The physics step of a twanging rope (15 spring joints), alone and on a board of pins and
// ropes, and the point query a touch makes every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

using namespace engine;

namespace {

constexpr int JOINTS = 15;
constexpr int BOARD = 7;

struct Scene {
    HeadlessEngine engine;
    // Its initialiser calls engine, so engine has to be declared first. The engine owns the
    // system; this is only a plain pointer to it.
    Physics2D* physics = engine.AddSystem(std::make_unique<Physics2D>(), EngineSystem::ORDER_PHYSICS);
    std::vector<Transform*> joints;

    // Each joint hangs on its own fixed rest point and is not linked to its neighbours. The rest
    // points run evenly from x -3 to 3, with joint 7 at 0.
    void AddChain() {
        GameObject* rope = GameObject::Create("rope");
        for (int i = 0; i < JOINTS; ++i) {
            float a = float(i) / float(JOINTS - 1);
            GameObject* go = GameObject::Create("joint" + std::to_string(i), rope);
            // Without gravity the springs alone move the joints, so they swing about the rest line
            // and do not sag below it.
            go->AddComponent<Rigidbody2D>()->gravityScale = 0.0f;
            auto* joint = go->AddComponent<SpringJoint2D>();
            // Both automatic settings are off so that the anchor and distance set below are kept.
            // A distance of 0 pulls the joint right onto its rest point.
            joint->autoConfigureConnectedAnchor = false;
            joint->autoConfigureDistance = false;
            joint->connectedAnchor = Vec2(-3.0f + 6.0f * a, 0.0f);
            joint->distance = 0.0f;
            joint->frequency = 4.0f;
            joints.push_back(go->transform());
        }
    }

    // One box covers the whole board, with a 7 by 7 grid of pins from -3 to 3 on top.
    void AddBoard() {
        GameObject::Create("ropes")->AddComponent<BoxCollider2D>()->size = Vec2(200.0f, 200.0f);
        for (int x = 0; x < BOARD; ++x)
            for (int y = 0; y < BOARD; ++y) {
                GameObject* pin = GameObject::Create("pin");
                pin->transform()->localPosition = Vec3(float(x) - 3.0f, float(y) - 3.0f, 0.0f);
                pin->AddComponent<CircleCollider2D>()->radius = 0.4f;
            }
        // x takes 0, 2 and 4, so each row has three ropes and the board 21. Each is a rectangle 2
        // long and 0.4 high that begins where the one before it ends.
        for (int y = 0; y < BOARD; ++y)
            for (int x = 0; x + 1 < BOARD; x += 2) {
                float x0 = float(x) - 3.0f, y0 = float(y) - 3.0f;
                GameObject::Create("rope")->AddComponent<PolygonCollider2D>()->SetPath(
                    0, {{x0, y0 - 0.2f}, {x0 + 2.0f, y0 - 0.2f}, {x0 + 2.0f, y0 + 0.2f}, {x0, y0 + 0.2f}});
            }
    }

    // Lifts the joints onto a parabola that is 0 at both ends and highest in the middle: joint 7
    // has t 0.5 and height 4 * 0.5 * 0.5 = 1. Only positions are set, and AddChain must have run,
    // since joints is indexed directly.
    void Release() {
        for (int i = 0; i < JOINTS; ++i) {
            float t = float(i) / float(JOINTS - 1);
            joints[i]->localPosition = Vec3(-3.0f + 6.0f * t, 4.0f * (1.0f - t) * t, 0.0f);
        }
    }
};

// Calls the physics step directly, so the frame loop is not part of the figure. The counter starts
// at 0, which means the chain is released before the very first step.
void Twang(benchmark::State& state, bool board) {
    Scene scene;
    if (board) scene.AddBoard();
    scene.AddChain();
    int step = 0;
    for (auto _ : state) {
        if (step++ % 65 == 0) scene.Release();  // a fresh twang every 1.3 s of steps
        scene.physics->FixedStep(Time::fixedDeltaTime);
    }
}

void BM_SpringChainStep(benchmark::State& state) {
    Twang(state, false);
}
void BM_SpringChainStepOnBoard(benchmark::State& state) {
    Twang(state, true);
}

// The point lies inside three shapes: the large box, the centre pin (about 0.14 from its middle,
// radius 0.4) and the rope spanning x -1 to 1 at y 0. The hits are summed and handed to
// DoNotOptimize so the queries cannot be dropped.
void BM_OverlapPointAllOnBoard(benchmark::State& state) {
    Scene scene;
    scene.AddBoard();
    size_t hits = 0;
    for (auto _ : state) hits += Physics2D::OverlapPointAll({0.1f, 0.1f}).size();
    benchmark::DoNotOptimize(hits);
}

}  // namespace

BENCHMARK(BM_SpringChainStep);
BENCHMARK(BM_SpringChainStepOnBoard);
BENCHMARK(BM_OverlapPointAllOnBoard);
