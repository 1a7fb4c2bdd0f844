// Frame cost of the board scene while a rope is dragged across a 9x9 board of 24 ropes: touch
// query, held-rope cross checks, rope display, physics step, UI layout and the draw lists, but
// not the rasteriser. Reports the 50th and 99th percentile and the worst frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/DragBoard.h"
#include "engine/anim/TweenSystem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/scenes/BoardPlaytest.h"
#include "game/scenes/BoardScene.h"

using namespace engine;

namespace {

// Finger 0 goes where the benchmark puts it at the start of each frame.
class FingerBackend : public HeadlessBackend {
public:
    bool down = false;
    bool pressNext = false;
    Vec2 at;
    void PumpEvents(Engine& engine) override {
        HeadlessBackend::PumpEvents(engine);
        if (pressNext) {
            Input::FeedPointerDown(0, at);
            pressNext = false;
            down = true;
        } else if (down) {
            Input::FeedPointerMove(0, at);
        }
    }
};

}  // namespace

static void BM_BoardFrameWhileDragging(benchmark::State& state) {
    FingerBackend backend;
    Engine engine(backend);
    engine.AddSystem(std::make_unique<Physics2D>(), EngineSystem::ORDER_PHYSICS);
    engine.AddSystem(std::make_unique<TweenSystem>(), EngineSystem::ORDER_ANIMATION);
    // Argument 1: the draw lists are built too.
    bench::DrawListsOnly* lists =
        state.range(0) != 0 ? engine.AddSystem(std::make_unique<bench::DrawListsOnly>(), EngineSystem::ORDER_RENDER)
                            : nullptr;
    RenderSystem::RegisterLoaders();
    BoardScene::Register();
    SceneManager::LoadScene(BoardScene::SCENE_PATH);
    engine.RunFrame();
    auto* playtest = SceneManager::FindObjectOfType<BoardPlaytest>();
    playtest->Play(bench::DragBoard());
    engine.RunFrame();
    const Pinboard* board = playtest->singleGame->pinboardGame.get();
    const Camera* camera = Camera::main();
    auto screenAt = [&](float x, float y) {
        return camera->WorldToScreenPoint(board->GetPinPosition(1, 1) + Vec3(x - 1.0f, y - 1.0f, 0.0f)).xy();
    };
    // Hold the middle rope of the top row and sweep it over the whole board.
    backend.at = screenAt(5.0f, 8.0f);
    backend.pressNext = true;
    engine.RunFrame();
    if (!playtest->singleGame->isTouchDown()) state.SkipWithError("the rope was not picked up");

    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++) * 0.05f;
        backend.at = screenAt(5.0f + 4.2f * std::sin(t * 0.93f), 5.0f + 4.2f * std::sin(t * 0.61f + 1.0f));
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrame();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    if (micros.empty()) return;  // skipped with an error: no frames to report
    std::sort(micros.begin(), micros.end());
    auto percentile = [&](double p) {
        return micros[std::min(micros.size() - 1, size_t(p * double(micros.size())))];
    };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["ropes"] = double(board->ropeList.size());
    if (lists != nullptr) state.counters["triangles"] = double(lists->world.triangleCount());
}
BENCHMARK(BM_BoardFrameWhileDragging)->Arg(0)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);
