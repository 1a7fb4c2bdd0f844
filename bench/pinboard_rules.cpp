// The puzzle rules: segment construction and intersection, the move test on a busy board,
// cutting a full board into unit pieces, and solving every shipped level.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/rules/LevelCheck.h"
#include "game/rules/Line.h"
#include "game/rules/PinSolver.h"
#include "game/rules/PinboardGrid.h"
#include "game/rules/PinboardUtils.h"

using TolkLib::Utils::Line;

namespace {

// Trimmed segments between the positions of a 9x9 board, as the crossing tests see them.
std::vector<Line> TrimmedSegments() {
    std::vector<Line> lines;
    for (int x1 = 1; x1 <= 9; x1 += 2) {
        for (int y1 = 1; y1 <= 9; y1 += 3) {
            for (int x2 = 1; x2 <= 9; x2 += 3) {
                for (int y2 = 1; y2 <= 9; y2 += 2) {
                    if (x1 == x2 && y1 == y2) continue;
                    lines.push_back(
                        PinboardUtils::GetTrimLine({static_cast<float>(x1), static_cast<float>(y1)},
                                                   {static_cast<float>(x2), static_cast<float>(y2)}));
                }
            }
        }
    }
    return lines;
}

// 9x9 with 24 ropes: three short ropes on each of the rows 1 to 8.
PinboardGrid BusyBoard() {
    PinboardGrid g;
    g.SetSize(9, 9);
    g.InitMap();
    std::vector<RopeRecord> ropes;
    for (int y = 1; y <= 8; ++y) {
        for (int x = 1; x <= 7; x += 3) ropes.push_back({{x, y}, {x + 2, y}});
    }
    g.SetStartRopes(ropes);
    return g;
}

void BM_LineConstruction(benchmark::State& state) {
    std::vector<Line> lines = TrimmedSegments();
    size_t i = 0;
    for (auto _ : state) {
        const Line& l = lines[i++ % lines.size()];
        benchmark::DoNotOptimize(Line(l.p1, l.p2));
    }
}
BENCHMARK(BM_LineConstruction);

void BM_GetItPointWithCut(benchmark::State& state) {
    std::vector<Line> lines = TrimmedSegments();
    size_t i = 0;
    for (auto _ : state) {
        const Line& a = lines[i % lines.size()];
        const Line& b = lines[(i * 7 + 3) % lines.size()];
        benchmark::DoNotOptimize(a.GetItPoint(b, true));
        ++i;
    }
}
BENCHMARK(BM_GetItPointWithCut);

// A move that is allowed, so every other rope is tested.
void BM_CanChangeRopeToPinAllowed(benchmark::State& state) {
    PinboardGrid g = BusyBoard();
    const GridRope rope = *g.TryGetRope({1, 8}, {3, 8});
    for (auto _ : state) benchmark::DoNotOptimize(g.CanChangeRopeToPin(rope, {2, 9}));
}
BENCHMARK(BM_CanChangeRopeToPinAllowed);

// Every rope onto every position, as a move search asks.
void BM_CanChangeRopeToPinAll(benchmark::State& state) {
    PinboardGrid g = BusyBoard();
    for (auto _ : state) {
        for (const GridRope& rope : g.ropeList()) {
            for (int x = 1; x <= 9; ++x) {
                for (int y = 1; y <= 9; ++y) benchmark::DoNotOptimize(g.CanChangeRopeToPin(rope, {x, y}));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g.ropeList().size()) * 81);
}
BENCHMARK(BM_CanChangeRopeToPinAll)->Unit(benchmark::kMillisecond);

// Nine ropes across the whole board, each cut into eight pieces.
void BM_GetBreakRopeFullBoard(benchmark::State& state) {
    PinboardGrid g;
    g.SetSize(9, 9);
    g.InitMap();
    for (int y = 1; y <= 9; ++y) g.SetRope(1, y, 9, y);
    for (auto _ : state) benchmark::DoNotOptimize(PinboardUtils::GetBreakRope(g.ropeList()));
}
BENCHMARK(BM_GetBreakRopeFullBoard)->Unit(benchmark::kMicrosecond);

std::vector<std::string> ShippedLevels() {
    const char* assets = std::getenv("PINBOARD_ASSETS");
    std::filesystem::path dir = std::filesystem::path(assets != nullptr ? assets : "assets") / "level_byte";
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (entry.path().extension() == ".bytes") files.push_back(entry.path().string());
    }
    return files;
}

void BM_SolveShippedLevels(benchmark::State& state) {
    std::vector<std::string> files = ShippedLevels();
    if (files.empty()) {
        state.SkipWithError("no levels: run from the build folder or set PINBOARD_ASSETS");
        return;
    }
    size_t states = 0;
    for (auto _ : state) {
        for (const std::string& file : files) {
            LevelCheck level = LevelCheck::FromFile(file);
            if (!level.ok()) continue;
            states += PinSolver::Solve(level, static_cast<int>(level.config.changeRopes.size())).states;
        }
    }
    state.counters["levels"] = static_cast<double>(files.size());
    state.counters["states"] =
        benchmark::Counter(static_cast<double>(states), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SolveShippedLevels)->Unit(benchmark::kMillisecond);

}  // namespace
