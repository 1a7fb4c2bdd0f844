// Configuration and asset costs on the main thread: building a large sub-level table (start-up
// builds one table per frame), a translation lookup, and a repeated load of a cached asset (a
// list screen asks for its art per cell).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Log.h"
#include "game/config/LevelSubConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/GlobalData.h"

namespace {

// Gives a benchmark its own resource root for as long as the object lives. Where a benchmark also
// has an engine, this is declared after it and so is destroyed first.
class Scratch {
public:
    Scratch() : _dir(std::filesystem::temp_directory_path() / "pinboard-bench-config") {
        std::filesystem::create_directories(_dir / "config");
        engine::Resources::SetRoot(_dir.string());
    }
    ~Scratch() {
        // The next run writes the same files anew.
        engine::Resources::UnloadUnusedAssets();
        engine::Resources::SetRoot("");
        std::filesystem::remove_all(_dir);
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file, so a load on the next line sees the full text.
    void Write(const std::string& file, const std::string& text) { std::ofstream(_dir / file) << text; }

private:
    std::filesystem::path _dir;
};

void BM_BuildSubLevelTable(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    engine::HeadlessEngine eng;
    Scratch scratch;
    std::string text = "[";
    // Rows go out with the highest index first, so the table is built from descending input: 200
    // rows run from index 1200 down to 1001. Eight rows share a level, which puts row 199 in level
    // 25, and the last row written closes the array instead of adding a comma.
    for (int i = rows - 1; i >= 0; --i) {
        text += "{\"index\": " + std::to_string(1001 + i) + ", \"name\": \"第" + std::to_string(i) +
                "关\", \"level\": " + std::to_string(i / 8 + 1) + ", \"path\": \"level_" + std::to_string(i) +
                "\", \"AD\": " + (i % 5 == 0 ? "1" : "0") + "}" + (i > 0 ? ",\n" : "]");
    }
    scratch.Write("config/level_sub.json", text);
    // Echo is off while timing so that log output does not add to the measured cost.
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        // A new table each time makes Init do the full build; 1001 is the last row in the file.
        LevelSubConfig table;
        table.Init();
        benchmark::DoNotOptimize(table.GetCfg(1001));
    }
    engine::Log::SetEcho(true);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_BuildSubLevelTable)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_Translate(benchmark::State& state) {
    engine::HeadlessEngine eng;
    Scratch scratch;
    std::string text = "[";
    for (int i = 0; i < 500; ++i) {
        text += "{\"src_string\": \"源文本" + std::to_string(i) + "\", \"text\": \"text " +
                std::to_string(i) + "\"}" + (i < 499 ? "," : "]");
    }
    scratch.Write("config/localization.json", text);
    engine::Log::SetEcho(false);
    // Built once, outside the loop, so only the lookup is timed.
    LocalizationConfig table;
    table.Init();
    engine::Log::SetEcho(true);
    GlobalData::Instance()->Language = "English";
    // Entries run from 0 to 499, so this one exists and the benchmark measures a hit.
    const std::string src = "源文本250";
    for (auto _ : state) benchmark::DoNotOptimize(table.GetStringWithSelf(src));
}
BENCHMARK(BM_Translate);

void BM_LoadCachedAsset(benchmark::State& state) {
    Scratch scratch;
    scratch.Write("config/cell.bytes", "cell");
    // Holds the asset for the whole loop so the timed loads find it already loaded. Being declared
    // after scratch, it is let go before scratch unloads unused assets.
    auto held = engine::Resources::Load("config/cell");
    for (auto _ : state) benchmark::DoNotOptimize(engine::Resources::Load("config/cell"));
}
BENCHMARK(BM_LoadCachedAsset);

}  // namespace
