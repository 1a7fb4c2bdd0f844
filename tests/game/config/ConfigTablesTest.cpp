/*
 * Writes small JSON tables to temporary assets, builds the level, sub-level, global and guide
 * tables from them with Init, and checks what their queries return. The files are deliberately out
 * of order or hold duplicates, to show which order and which row a query settles on. The last test
 * feeds broken files and checks both the load error and the neutral answers of an unbuilt table. A
 * table reads its file during Init, so the file has to be written before that call.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/config/GlobalConfig.h"
#include "game/config/GuideConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "tests/engine/assets/TempAssets.h"

namespace {

class ConfigTables : public ::testing::Test {
protected:
    engine::HeadlessEngine _engine;
    TempAssets _assets;
};

// Reduces rows to their indices, so that one comparison checks both which rows came back and in
// what order.
std::vector<int> Indices(const std::vector<const LevelConfigData*>& rows) {
    std::vector<int> out;
    for (auto* row : rows) out.push_back(row->index);
    return out;
}

std::vector<int> Indices(const std::vector<const LevelSubConfigData*>& rows) {
    std::vector<int> out;
    for (auto* row : rows) out.push_back(row->index);
    return out;
}

TEST_F(ConfigTables, LevelQueriesFollowIndexOrderWhateverTheFileOrder) {
    _assets.Write("config/level.json", R"([
        {"index": 3, "name": "c", "stage": 1, "scale": 1.5},
        {"index": 1, "name": "a", "stage": 1, "bgm": "Level1"},
        {"index": 2, "name": "b", "stage": 2, "lineColor": "FF8800"},
        {"index": 2, "name": "b2", "stage": 2}
    ])");
    engine::LogCapture log;
    LevelConfig levels;
    levels.Init();
    ASSERT_TRUE(levels.IsBuilt());
    EXPECT_TRUE(log.Contains("config/level.json load completed"));

    // Both rows with index 2 stay in the sorted list; only the lookup by index has to choose
    // between them.
    EXPECT_EQ(Indices(levels.levelCfgs()), (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(levels.GetFirstConfig()->name, "a");
    ASSERT_NE(levels.GetCfgGroup(1), nullptr);
    // A group holds the rows of one stage, also sorted by index: stage 1 has 1 and 3 although the
    // file lists 3 first.
    EXPECT_EQ(Indices(*levels.GetCfgGroup(1)), (std::vector<int>{1, 3}));
    EXPECT_EQ(levels.GetCfgGroup(9), nullptr);
    // A later row with the same index wins the lookup.
    EXPECT_EQ(levels.GetCfg(2)->name, "b2");
    EXPECT_EQ(levels.GetCfg(3)->scale, 1.5f);
    EXPECT_EQ(levels.GetCfg(4), nullptr);

    // The last row is judged within its own stage: 3 closes stage 1, while 1 is followed by 3. An
    // index with no row, such as 7, is last in nothing and gives false.
    EXPECT_TRUE(levels.IsLastInGroup(3));
    EXPECT_FALSE(levels.IsLastInGroup(1));
    EXPECT_TRUE(levels.IsLastInGroup(2));
    EXPECT_FALSE(levels.IsLastInGroup(7));
    // Equal numbers count as greater here, unlike in the sub-level table, where the same call with
    // equal arguments gives false. Callers can't swap one for the other.
    EXPECT_TRUE(levels.IsGreatThanLevel(5, 5));
    EXPECT_FALSE(levels.IsGreatThanLevel(4, 5));
}

TEST_F(ConfigTables, SubLevelsGroupByLevelAndTheLowestFourAreTheTutorial) {
    _assets.Write("config/level_sub.json", R"([
        {"index": 1005, "level": 2, "path": "e"},
        {"index": 1003, "level": 1, "path": "c"},
        {"index": 1001, "level": 1, "path": "a", "AD": "1"},
        {"index": 1004, "level": 2, "path": "d"},
        {"index": 1002, "level": 1, "path": "b"}
    ])");
    LevelSubConfig subs;
    subs.Init();
    ASSERT_TRUE(subs.IsBuilt());
    // The four lowest indices are taken across levels, so 1004 belongs to the set although it is
    // in level 2, and 1005 is left out.
    EXPECT_EQ(subs.forceGuideSet(), (std::set<int>{1001, 1002, 1003, 1004}));
    EXPECT_EQ(Indices(*subs.GetGroupCfgs(1)), (std::vector<int>{1001, 1002, 1003}));
    EXPECT_EQ(Indices(*subs.GetGroupCfgs(2)), (std::vector<int>{1004, 1005}));
    EXPECT_EQ(subs.GetGroupCfgs(3), nullptr);
    // The file holds the text "1", which is converted to a number on reading.
    EXPECT_EQ(subs.GetCfg(1001)->AD, 1);
    EXPECT_EQ(subs.GetCfg(1005)->path, "e");
    EXPECT_EQ(subs.GetCfg(1), nullptr);
    // This comparison is strict: 1005 against itself is false, and 1006 is the first to pass.
    EXPECT_FALSE(subs.IsGreatThanLevel(1005, 1005));
    EXPECT_TRUE(subs.IsGreatThanLevel(1006, 1005));

    // The set follows the file, not the tutorial constants.
    _assets.Write("config/level_sub.json", R"([
        {"index": 2004, "level": 1}, {"index": 2001, "level": 1}, {"index": 2003, "level": 1},
        {"index": 2002, "level": 1}, {"index": 2000, "level": 1}
    ])");
    // Drops the text cached from the first file, so that the next Init reads the rewritten one.
    engine::Resources::UnloadUnusedAssets();
    LevelSubConfig other;
    other.Init();
    EXPECT_EQ(other.forceGuideSet(), (std::set<int>{2000, 2001, 2002, 2003}));
}

TEST_F(ConfigTables, GlobalValuesAreTextsParsedIntoTheFiveSettings) {
    // The values mix JSON numbers and texts, and both are accepted. The extra key belongs to none
    // of the five settings and does not stop the table from building.
    _assets.Write("config/global.json", R"([
        {"key": "redoMaxPoint", "value": 5},
        {"key": "redoRecoverTime", "value": "300"},
        {"key": "resetMaxPoint", "value": "3"},
        {"key": "resetRecoverTime", "value": "4294967296"},
        {"key": "timeAD", "value": "180"},
        {"key": "extra", "value": 2.5}
    ])");
    GlobalConfig global;
    global.Init();
    ASSERT_TRUE(global.IsBuilt());
    EXPECT_EQ(global.maxRedoTimes(), 5);
    EXPECT_EQ(global.redoRecoverTime(), 300);
    EXPECT_EQ(global.maxResetTimes(), 3);
    // This is 2 to the power 32, which would not fit a 32-bit integer, so the recovery time has to
    // stay 64 bits wide from parsing to the getter.
    EXPECT_EQ(global.resetRecoverTime(), 4294967296LL);
    EXPECT_EQ(global.adInterstitialTime(), 180);
    // Numbers are kept as their text: 5 is returned as "5" and 2.5 as "2.5".
    EXPECT_EQ(global.GetValue("redoMaxPoint"), "5");
    EXPECT_EQ(global.GetValue("extra"), "2.5");
    engine::LogCapture log;
    // An unknown key gives an empty text and a log line naming the file and the key.
    EXPECT_EQ(global.GetValue("nope"), "");
    EXPECT_TRUE(log.Contains("config/global.json has no key nope"));
}

TEST_F(ConfigTables, GuideTipsByIdAndAtRandom) {
    _assets.Write("config/guide.json", R"([{"index": 1006, "desc": "only"}])");
    GuideConfig guide;
    guide.Init();
    ASSERT_TRUE(guide.IsBuilt());
    EXPECT_EQ(guide.GetDesc(1006), "only");
    EXPECT_EQ(guide.GetDesc(1001), "");
    // With a single tip every seed must pick it; a random range one too wide would show up as a
    // different result under some seed.
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        EXPECT_EQ(guide.GetRandomDesc(), "only");
    }

    _assets.Write("config/guide.json", R"([{"index": 1, "desc": "a"}, {"index": 2, "desc": "b"},
                                           {"index": 3, "desc": "c"}])");
    engine::Resources::UnloadUnusedAssets();
    GuideConfig three;
    three.Init();
    std::set<std::string> seen;
    // Seeding before each draw makes the run repeatable, and 200 draws over three tips reach the
    // first and the last as well as the middle one.
    for (int seed = 0; seed < 200; ++seed) {
        engine::Random::InitState(seed);
        seen.insert(three.GetRandomDesc());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

// A table that cannot be built says why in one line naming its file, stays unbuilt, and answers
// its queries with neutral values, saying once that it is not loaded.
TEST_F(ConfigTables, BadFilesLeaveTheTableUnbuilt) {
    // The four settings other than redoMaxPoint. The global cases add their own redoMaxPoint rows,
    // or none, so that key alone decides the outcome.
    const std::string globals =
        R"({"key": "redoRecoverTime", "value": "300"}, {"key": "resetMaxPoint", "value": "3"},
           {"key": "resetRecoverTime", "value": "180"}, {"key": "timeAD", "value": "180"})";
    struct Case {
        const char* name;
        const char* file;
        std::string content;  // empty: no file
        // Part of the expected log line. For JSON library errors it stops at the exception type,
        // so the wording after it is not checked.
        const char* line;
    };
    const Case cases[] = {
        {"missing file", "config/global.json", "", "error : config/global.json not found"},
        {"malformed", "config/global.json",
         "[{\"key\": ", "config/global.json : [json.exception.parse_error"},
        {"not an array", "config/global.json", "{\"key\": 1}",
         "config/global.json : [json.exception.type_error"},
        {"duplicate key", "config/global.json",
         "[{\"key\": \"redoMaxPoint\", \"value\": \"5\"}, {\"key\": \"redoMaxPoint\", \"value\": \"6\"}, " +
             globals + "]",
         "config/global.json : duplicate key redoMaxPoint"},
        {"missing key", "config/global.json", "[" + globals + "]",
         "config/global.json : missing key redoMaxPoint"},
        {"not a whole number", "config/global.json",
         "[{\"key\": \"redoMaxPoint\", \"value\": \"5.5\"}, " + globals + "]",
         "config/global.json : value of redoMaxPoint is not a whole number"},
        {"wrong field type", "config/level.json", R"([{"index": "one"}])",
         "config/level.json : [json.exception.type_error"},
        {"three sub-levels", "config/level_sub.json", R"([{"index": 1}, {"index": 2}, {"index": 3}])",
         "config/level_sub.json : needs at least 4 sub-levels, has 3"},
        {"duplicate tip", "config/guide.json", R"([{"index": 1, "desc": "a"}, {"index": 1, "desc": "b"}])",
         "config/guide.json : duplicate index 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh assets and tables for each case. At most the case's own file is written here, and
        // the expected line names that file, so load errors from the other tables don't add to its
        // count.
        TempAssets assets;
        if (!c.content.empty()) assets.Write(c.file, c.content);
        GlobalConfig global;
        LevelConfig levels;
        LevelSubConfig subs;
        GuideConfig guide;
        engine::LogCapture log;
        global.Init();
        levels.Init();
        subs.Init();
        guide.Init();
        EXPECT_EQ(log.Count(c.line), 1);

        // Removes the load errors, so that the count at the end covers only what the queries log.
        log.Clear();
        const std::string file = c.file;
        if (file == "config/global.json") {
            EXPECT_FALSE(global.IsBuilt());
            EXPECT_EQ(global.maxRedoTimes(), 0);
            EXPECT_EQ(global.resetRecoverTime(), 0);
            EXPECT_EQ(global.GetValue("redoMaxPoint"), "");
        } else if (file == "config/level.json") {
            EXPECT_FALSE(levels.IsBuilt());
            EXPECT_EQ(levels.GetCfg(1), nullptr);
            EXPECT_EQ(levels.GetFirstConfig(), nullptr);
            EXPECT_TRUE(levels.levelCfgs().empty());
            EXPECT_FALSE(levels.IsLastInGroup(1));
        } else if (file == "config/level_sub.json") {
            EXPECT_FALSE(subs.IsBuilt());
            EXPECT_EQ(subs.GetCfg(1), nullptr);
            EXPECT_EQ(subs.GetGroupCfgs(0), nullptr);
            EXPECT_TRUE(subs.forceGuideSet().empty());
        } else {
            EXPECT_FALSE(guide.IsBuilt());
            EXPECT_EQ(guide.GetDesc(1), "");
            EXPECT_EQ(guide.GetRandomDesc(), "");
        }
        // The branch above made several queries on the unbuilt table, but only the first may log
        // this.
        EXPECT_EQ(log.Count(file + " is not loaded"), 1);
    }
}

}  // namespace
