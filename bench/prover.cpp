// The prover on a fixed set of generated 9x9 levels (bench/levels, made with pinsolve generate),
// one benchmark per goal: each iteration proves every level of the group. The counters print
// the slowest level beside the goal, and the states and memory it took.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/rules/LevelCheck.h"
#include "game/rules/PinSolver.h"

namespace {

std::vector<LevelCheck> Group(const std::string& prefix) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(PROVER_LEVELS)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    std::vector<LevelCheck> levels;
    for (const std::string& f : files) levels.push_back(LevelCheck::FromFile(f));
    return levels;
}

void BM_Prove(benchmark::State& state, const char* group, double goalSeconds) {
    engine::Log::SetEcho(false);
    const std::vector<LevelCheck> levels = Group(group);
    double worst = 0.0;
    size_t states = 0;
    size_t memory = 0;
    bool proven = !levels.empty();
    for (auto _ : state) {
        for (const LevelCheck& level : levels) {
            const int bound = static_cast<int>(level.config.changeRopes.size());
            const PinSolver::Result r = PinSolver::Solve(level, bound);
            proven = proven && level.ok() && r.complete && r.par == bound;
            worst = std::max(worst, r.seconds);
            states = std::max(states, r.states);
            memory = std::max(memory, r.memoryBytes);
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["slowest_s"] = worst;
    state.counters["goal_s"] = goalSeconds;
    state.counters["met"] = proven && worst <= goalSeconds ? 1 : 0;
    state.counters["states"] = static_cast<double>(states);
    state.counters["memory_MB"] = static_cast<double>(memory) / (1 << 20);
}

BENCHMARK_CAPTURE(BM_Prove, moves10_ropes8, "moves10_ropes8", 0.3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Prove, moves12_ropes24, "moves12_ropes24", 1.0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Prove, moves14_ropes12, "moves14_ropes12", 10.0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
