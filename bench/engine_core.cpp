#include <benchmark/benchmark.h>

#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    void Update() override { transform()->localEulerAngles.z += 1.0f; }
};

}  // namespace

// One frame of the loop (no drawing systems) with N updating components.
static void BM_FrameWithComponents(benchmark::State& state) {
    HeadlessEngine engine;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000)->Arg(10000);

// Creating and destroying objects at the end of a frame.
static void BM_CreateAndDestroy(benchmark::State& state) {
    HeadlessEngine engine;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) Destroy(GameObject::Create("tmp"));
        engine.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndDestroy);

static void BM_RefGet(benchmark::State& state) {
    HeadlessEngine engine;
    std::vector<Ref<GameObject>> refs;
    for (int i = 0; i < 1000; ++i) refs.emplace_back(GameObject::Create("x"));
    for (auto _ : state)
        for (auto& r : refs) benchmark::DoNotOptimize(r.get());
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RefGet);

// World position of a leaf 8 levels deep (the matrix chain is walked on every call).
static void BM_DeepWorldPosition(benchmark::State& state) {
    HeadlessEngine engine;
    GameObject* go = GameObject::Create("root");
    for (int i = 0; i < 8; ++i) go = GameObject::Create("child", go);
    for (auto _ : state) benchmark::DoNotOptimize(go->transform()->position());
}
BENCHMARK(BM_DeepWorldPosition);
