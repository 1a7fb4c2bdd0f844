// Frame logic of the real main scene while a rope is dragged every frame: the whole game started
// as a player starts it, the level list left for a 9x9 puzzle of 24 ropes (in place of 1-3), the
// HUD and the target board on screen, and the world and UI draw lists built each frame, but no
// rasteriser. Reports the 50th and 99th percentile beside their goals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/DragBoard.h"
#include "bench/GameRun.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/config/LevelSubConfig.h"
#include "game/framework/ModuleEvents.h"
#include "game/pinboard/Pinboard.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/pinboard/PinboardSingleGame.h"

using namespace engine;

namespace {

constexpr int SUB_LEVEL = 1003;
constexpr double GOAL_P50_US = 100.0, GOAL_P99_US = 200.0;

// The shipped assets with the benchmark's level in place of one sub-level's file.
class AssetsWithLevel {
public:
    // Leaves the root alone and says why in error() when the shipped assets cannot be mirrored.
    AssetsWithLevel() {
        try {
            Mirror();
        } catch (const std::filesystem::filesystem_error& e) {
            _error = e.what();
        }
    }
    ~AssetsWithLevel() {
        if (_error.empty()) Resources::SetRoot("");
        std::error_code ec;
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
    }
    const std::string& error() const { return _error; }

private:
    void Mirror() {
        namespace fs = std::filesystem;
        const fs::path shipped = fs::absolute(Resources::root());
        _dir = fs::temp_directory_path() / ("pinboard-bench-assets-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir / "level_byte");
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "level_byte")
                fs::create_directory_symlink(entry.path(), _dir / entry.path().filename());
        const std::string mine = "level_" + std::to_string(SUB_LEVEL) + ".bytes";
        for (const auto& entry : fs::directory_iterator(shipped / "level_byte"))
            if (entry.path().filename() != mine)
                fs::create_symlink(entry.path(), _dir / "level_byte" / entry.path().filename());
        std::ofstream(_dir / "level_byte" / mine) << bench::DragBoard().ToText();
        Resources::SetRoot(_dir.string());
    }

    std::filesystem::path _dir;
    std::string _error;
};

// One measured frame, out of line so that an instruction counter can count it alone
// (`valgrind --tool=callgrind --toggle-collect='*DraggedFrame*'`).
[[gnu::noinline]] double DraggedFrame(Engine& engine) {
    const auto begin = std::chrono::steady_clock::now();
    engine.RunFrame();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
}

void BM_MainSceneFrameWhileDragging(benchmark::State& state) {
    AssetsWithLevel assets;
    if (!assets.error().empty()) {
        state.SkipWithError(("the shipped assets could not be used: " + assets.error()).c_str());
        return;
    }
    FeedBackend backend;
    backend.draw = false;
    GameRun run(backend);
    auto* lists = run.engine->AddSystem(std::make_unique<bench::DrawListsOnly>(false), UISystem::ORDER + 1);
    if (run.ToLevelList() < 0) {
        state.SkipWithError("the level list never became interactive");
        return;
    }
    auto start = std::make_shared<MEvent_PinboardSingleGameStart>();
    start->subConfig = LevelSubConfig::Instance().GetCfg(SUB_LEVEL);
    ModuleEventManager::instance().dispatchEvent(start);
    for (int i = 0; i < 600 && !PinboardProcessor::isPlaying; ++i) run.engine->RunFrame();
    run.engine->RunFrames(60);  // the boards' entrance is over
    auto* game = SceneManager::FindObjectOfType<PinboardSingleGame>();
    const Pinboard* board = game ? game->pinboardGame.get() : nullptr;
    if (!PinboardProcessor::isPlaying || !board || board->ropeList.size() != 24) {
        state.SkipWithError("the 9x9 puzzle did not start");
        return;
    }
    const Camera* camera = Camera::main();
    auto screenAt = [&](float x, float y) {
        Vec3 world = board->transPins->TransformPoint(board->GetPinPosition(1, 1) + Vec3(x - 1.0f, y - 1.0f, 0.0f));
        return camera->WorldToScreenPoint(world).xy();
    };
    // Hold the middle rope of the top row and sweep it over the whole board.
    Vec2 at = screenAt(5.0f, 8.0f);
    bool pressed = false;
    backend.feed = [&] {
        if (!pressed) {
            Input::FeedPointerDown(0, at);
            pressed = true;
        } else {
            Input::FeedPointerMove(0, at);
        }
    };
    run.engine->RunFrame();
    if (!game->isTouchDown()) state.SkipWithError("the rope was not picked up");

    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++) * 0.05f;
        at = screenAt(5.0f + 4.2f * std::sin(t * 0.93f), 5.0f + 4.2f * std::sin(t * 0.61f + 1.0f));
        micros.push_back(DraggedFrame(*run.engine));
    }
    backend.feed = nullptr;
    if (micros.empty()) return;  // skipped with an error: no frames to report
    std::sort(micros.begin(), micros.end());
    auto percentile = [&](double p) {
        return micros[std::min(micros.size() - 1, size_t(p * double(micros.size())))];
    };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["goal_p50_us"] = GOAL_P50_US;
    state.counters["p99_us"] = percentile(0.99);
    state.counters["goal_p99_us"] = GOAL_P99_US;
    state.counters["max_us"] = micros.back();
    state.counters["triangles"] = double(lists->world.triangleCount() + lists->ui.triangleCount());
}
BENCHMARK(BM_MainSceneFrameWhileDragging)->Iterations(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
