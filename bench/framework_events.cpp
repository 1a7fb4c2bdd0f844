/*
 * Measures two costs that recur every frame: passing one event to several handlers, and updating a
 * crowd of timers through the shared frame updater. Both benchmarks work on process-wide
 * singletons, and the timer one also drives the global engine clock by hand.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "game/framework/EnterFrame.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/TimeCounter.h"

namespace {

// One shared field-less event (as CommonEventList holds them) to three handlers.
void BM_DispatchSharedEventToThreeHandlers(benchmark::State& state) {
    auto& bus = ModuleEventManager::instance();
    // The handlers share ownership of the count, so it lives as long as any of them does.
    auto received = std::make_shared<long>(0);
    for (int i = 0; i < 3; ++i)
        bus.addEvent<MEvent_PlayerPointChange>(
            [received](const std::shared_ptr<ModuleEvent>&) { ++*received; });
    const std::shared_ptr<ModuleEvent> pointEvt = std::make_shared<MEvent_PlayerPointChange>();
    for (auto _ : state) bus.dispatchEvent(pointEvt);
    benchmark::DoNotOptimize(*received);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DispatchSharedEventToThreeHandlers);

// 100 repeating timers ticked once per 60 Hz frame; with a 16 ms period every
// timer fires each frame, with 1000 ms almost none does.
void BM_Tick100Timers(benchmark::State& state) {
    const float interval = static_cast<float>(state.range(0));
    long fired = 0;
    // The clock goes back to zero before the timers are created, so they start from the same time
    // in every run.
    engine::Time::timeSinceLevelLoad = 0.0f;
    std::vector<std::shared_ptr<TimeCounter>> timers;
    for (int i = 0; i < 100; ++i) {
        timers.push_back(TimeCounter::Create(
            interval, false, [&fired] { ++fired; }, "bench"));
        timers.back()->Repeat(-1, false);
    }
    int frame = 0;
    for (auto _ : state) {
        // Time comes from the frame number instead of a running sum, so rounding errors do not
        // build up: frame 60 gives exactly 1.0 s.
        engine::Time::timeSinceLevelLoad = static_cast<float>(++frame / 60.0);
        EnterFrame::instance().Update();
    }
    benchmark::DoNotOptimize(fired);
    // The callbacks hold a reference to the local `fired`, so the updater is emptied before it
    // goes out of scope.
    EnterFrame::instance().removeAll();
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Tick100Timers)->Arg(16)->Arg(1000);

}  // namespace
