// CPU time from process start to the first interactive frame of the level list: a new player,
// headless, every frame drawn by the software rasteriser as a window would draw it. The virtual
// clock runs at the engine's longest frame (1/3 s), so the waits the game sets itself (the start
// page's guard second, the fades) pass in a few frames and are not counted as work.
#include <benchmark/benchmark.h>

#include <ctime>

#include "bench/GameRun.h"
#include "engine/core/Time.h"

namespace {

constexpr double GOAL_MS = 150.0;

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void BM_StartupToLevelList(benchmark::State& state) {
    double cpuMs = 0.0;
    int frames = 0;
    for (auto _ : state) {
        FeedBackend backend;
        backend.SetFrameDelta(engine::Time::maximumDeltaTime);
        backend.SetDrawEveryFrame(true);
        GameRun run(backend);
        frames = run.ToLevelList();
        cpuMs = ProcessCpuMs();
        if (frames < 0) state.SkipWithError("the level list never became interactive");
    }
    state.counters["cpu_ms"] = cpuMs;
    state.counters["goal_ms"] = GOAL_MS;
    state.counters["frames"] = frames;
}
// Once per process: the figure is from process start.
BENCHMARK(BM_StartupToLevelList)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
