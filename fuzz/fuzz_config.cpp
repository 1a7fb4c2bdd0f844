// Configuration table text: the first byte picks the table, the rest is its file. Each table is
// built from it (a malformed one stays unbuilt) and queried. The same text also goes through
// the comma-separated table reader.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Log.h"
#include "game/config/CSVInit.h"
#include "game/config/GlobalConfig.h"
#include "game/config/GuideConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/config/LocalizationConfig.h"
#include "fuzz/ScratchDir.h"

namespace {

const std::filesystem::path& Dir() {
    return ScratchDir("config");
}

// Writes the text to the table's own path under the scratch folder, then has the table read it
// back through Init. The static gives one instance per table type for the whole process, so Init
// runs again on an object that earlier inputs already went through.
template <class Table>
Table& Build(const std::string& text) {
    static Table table;
    // The temporary stream is flushed and closed at the end of this statement, before Init reads
    // the file.
    std::ofstream(Dir() / (table.path), std::ios::binary) << text;
    engine::Resources::UnloadUnusedAssets();
    table.Init();
    return table;
}

}  // namespace

// libFuzzer calls this once, before the first input. The engine is static because it has to
// outlive this function, and the resource root is the same folder that Build writes to.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    static engine::HeadlessEngine engine;
    std::filesystem::create_directories(Dir() / "config");
    engine::Resources::SetRoot(Dir().string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The remainder picks one of six cases: a first byte of 8 gives 2, the GlobalConfig table.
    switch (data[0] % 6) {
        case 0: {
            auto& levels = Build<LevelConfig>(text);
            for (const LevelConfigData* row : levels.levelCfgs()) {
                levels.GetCfgGroup(row->stage);
                levels.IsLastInGroup(row->index);
            }
            levels.GetFirstConfig();
            levels.GetCfg(1);
            break;
        }
        case 1: {
            auto& subs = Build<LevelSubConfig>(text);
            subs.forceGuideSet();
            subs.GetGroupCfgs(1);
            subs.GetCfg(LevelSubConfig::FIRST_SUB_LEVEL_ID);
            break;
        }
        case 2: {
            auto& global = Build<GlobalConfig>(text);
            global.maxRedoTimes();
            global.resetRecoverTime();
            global.GetValue("timeAD");
            break;
        }
        case 3: {
            auto& guide = Build<GuideConfig>(text);
            guide.GetRandomDesc();
            guide.GetDesc(1001);
            break;
        }
        case 4:
            Build<LocalizationConfig>(text).GetStringWithSelf("设置");
            break;
        case 5:
            // Needs no file: the text is split in memory, without Build.
            TolkLib::Utils::CSVInit table(TolkLib::Utils::CSVInit::SplitLines(text));
            break;
    }
    return 0;
}
