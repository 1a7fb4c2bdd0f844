/*
 * Loads the game's real configuration tables once per test and checks that they agree with each
 * other and with the packaged assets. Levels lead to their puzzles, and the names and numbers in
 * both lead to files that must exist under the resource root. Texts are looked up through the
 * localization table, where getting the key back counts as a missing translation. The language is
 * shared state in GlobalData, so the fixture sets it before each test and the one test that
 * changes it puts it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Log.h"
#include "game/config/GlobalConfig.h"
#include "game/config/GuideConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/GlobalData.h"
#include "game/level/LockedTap.h"
#include "game/rules/LevelProblems.h"
#include "game/templates/LevelClearTemplates.h"

namespace {

// Looks at single bytes without decoding, which works because UTF-8 continuation bytes lie in
// 80..BF and so can't be taken for a lead byte in E4..E9. For example 中 is E4 B8 AD and matches on
// its first byte, while the full-width comma, EF BC 8C, doesn't count as Han.
bool HasHan(const std::string& text) {
    // U+4E00..U+9FFF are E4 B8 80 .. E9 BF BF in UTF-8.
    for (size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, E4 would read as a negative number and fail the range test without
        // this cast.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xE4 && c <= 0xE9) return true;
    }
    return false;
}

// The game's own configuration files, as the build packages them.
class ShippedConfig : public ::testing::Test {
protected:
    void SetUp() override {
        // Opened before the first Init so that it gathers what all five tables log; any line other
        // than a completion message fails the test.
        engine::LogCapture log;
        _localization.Init();
        _global.Init();
        _levels.Init();
        _subs.Init();
        _guide.Init();
        for (const std::string& line : log.lines())
            EXPECT_NE(line.find(" load completed"), std::string::npos) << line;
        GlobalData::Instance()->Language = std::string(LanguageEnum::English);
    }
    // Declared first, so the engine exists before the tables are built and outlives them.
    engine::HeadlessEngine _engine;
    LocalizationConfig _localization;
    GlobalConfig _global;
    LevelConfig _levels;
    LevelSubConfig _subs;
    GuideConfig _guide;
};

TEST_F(ShippedConfig, TuningLevelsAndTipsAreComplete) {
    EXPECT_EQ(_global.maxRedoTimes(), 5);
    EXPECT_EQ(_global.redoRecoverTime(), 300);
    EXPECT_EQ(_global.maxResetTimes(), 3);
    EXPECT_EQ(_global.resetRecoverTime(), 180);
    EXPECT_EQ(_global.adInterstitialTime(), 180);

    EXPECT_EQ(_subs.forceGuideSet(), (std::set<int>{1001, 1002, 1003, 1004}));
    for (const LevelConfigData* level : _levels.levelCfgs()) {
        SCOPED_TRACE(level->index);
        // An assert, not an expect, because the loop further down dereferences the same group
        // without checking it again.
        ASSERT_NE(_subs.GetGroupCfgs(level->index), nullptr);
        EXPECT_NE(_localization.GetStringWithSelf(level->name), level->name);
        // The build synthesises every track a level names.
        EXPECT_TRUE(
            std::filesystem::is_regular_file(engine::Resources::root() + "/bgm/" + level->bgm + ".wav"));
    }
    // Goes from puzzle to level, the opposite way to the loop below, so an id that names an
    // unknown level is noticed here.
    for (int id = 1001; id <= 1005; ++id) {
        const LevelSubConfigData* sub = _subs.GetCfg(id);
        ASSERT_NE(sub, nullptr) << id;
        EXPECT_NE(_levels.GetCfg(sub->level), nullptr) << id;
        EXPECT_NE(engine::Resources::Load<engine::TextAsset>("level_byte/" + sub->path), nullptr) << id;
    }
    for (const LevelConfigData* level : _levels.levelCfgs()) {
        SCOPED_TRACE(level->index);
        // The level list, the clear screens and the board take their art from the level's icon.
        for (const std::string& art :
             {"UI/RawRes/atlas_select_unlock/tex_level_unlock_" + level->icon + ".svg",
              "display/pin_show/tex_pin_show_" + level->icon + ".svg",
              "display/line/line_mat_" + level->icon + ".mat.json"})
            EXPECT_TRUE(std::filesystem::is_regular_file(engine::Resources::root() + "/" + art)) << art;
        for (const LevelSubConfigData* sub : *_subs.GetGroupCfgs(level->index))
            EXPECT_NE(engine::Resources::Load<engine::TextAsset>("level_byte/" + sub->path), nullptr)
                << sub->index;
    }
    // Each stage has its own look: every per-stage asset the game looks up is there.
    std::set<int> stages;
    // Several levels share a stage; the set leaves one round of file checks for each stage.
    for (const LevelConfigData* level : _levels.levelCfgs()) stages.insert(level->stage);
    for (int stage : stages) {
        const std::string n = std::to_string(stage);
        for (const std::string& art :
             {"display/scene_bg/stage_bg_" + n + ".svg", "display/scene_mat/scene_bg_top_" + n + "_mat.mat.json",
              "display/pin_load/pin_load_mat_" + n + ".mat.json",
              "display/pin_load/pin_load_none_mat_" + n + ".mat.json", "UI/texture/level/tex_level_sub_bg_" + n + ".svg",
              "UI/RawRes/atlas_common/level_btn_back_" + n + ".svg"})
            EXPECT_TRUE(std::filesystem::is_regular_file(engine::Resources::root() + "/" + art)) << art;
    }
    // The stage clear screen shows one logo per level of the stage.
    for (const LevelConfigData* level : _levels.levelCfgs())
        EXPECT_LE(_levels.GetCfgGroup(level->stage)->size(), size_t{LevelClearTemplates::STAGE_LOGO_COUNT})
            << "stage " << level->stage;
    for (const std::string& text : _guide.tipsList()) EXPECT_NE(_localization.GetStringWithSelf(text), text);
    for (int tip : {1001, 1002, 1006}) {
        const std::string text = _guide.GetDesc(tip);
        ASSERT_FALSE(text.empty()) << tip;
        EXPECT_NE(_localization.GetStringWithSelf(text), text) << tip;
    }
}

// A full game: at least 150 puzzles in 36 levels of at least four over six stages, the advert
// gates spread out (never in the first stage, never two puzzles in a row).
TEST_F(ShippedConfig, TheGameIsFullAndItsAdvertGatesAreSpreadOut) {
    std::set<int> stages;
    std::vector<const LevelSubConfigData*> order;
    for (const LevelConfigData* level : _levels.levelCfgs()) {
        stages.insert(level->stage);
        const LevelSubConfig::Rows* subs = _subs.GetGroupCfgs(level->index);
        ASSERT_NE(subs, nullptr) << level->index;
        EXPECT_GE(subs->size(), 4u) << level->index;
        // Puzzles are joined level after level, so the last of one level and the first of the next
        // are neighbours too.
        order.insert(order.end(), subs->begin(), subs->end());
    }
    EXPECT_GE(stages.size(), 6u);
    EXPECT_GE(_levels.levelCfgs().size(), 36u);
    // Not implied by the checks above: 36 levels of four puzzles would give only 144.
    EXPECT_GE(order.size(), 150u);
    int gates = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i]->AD != 1) continue;
        ++gates;
        // The set is sorted, so its first element is the lowest stage number.
        EXPECT_NE(_levels.GetCfg(order[i]->level)->stage, *stages.begin()) << order[i]->index;
        // The first puzzle has none before it, and i - 1 would wrap round on an unsigned index.
        if (i > 0) {
            EXPECT_NE(order[i - 1]->AD, 1) << order[i]->index;
        }
    }
    // With no gates at all the loop would pass without having checked anything.
    EXPECT_GT(gates, 0);
}

TEST_F(ShippedConfig, EveryChineseTextOfTheGameIsTranslated) {
    // The last two entries come from LockedTap's own constants, while the others are spelled out
    // here and must be kept in step with the game's texts by hand. data() gives a bare pointer, so
    // those constants have to end in a zero byte.
    const char* sources[] = {
        "撤销次数已用完,是否观看广告恢复满次数?",
        "重置次数已用完,是否观看广告恢复满次数?",
        "关卡已重开,可等待3分钟或观看广告进入关卡,是否观看?",
        "加载关卡中...",
        "请先进行移动",
        "开启本关卡提示需要观看广告",
        "解锁本关卡需观看广告,也顺便休息一下吧",
        "收集宝物\n{0}/{1}",
        "指引结束，接下来请享受游戏吧",
        "广告加载中...",
        "是否要重试播放广告?",
        "重试",
        "取消",
        LockedTap::PUZZLE_TEXT.data(),
        LockedTap::LEVEL_TEXT.data(),
    };
    for (const char* src : sources) {
        // Two checks on each text: the first catches a missing entry, the second one that is only
        // partly translated.
        const std::string shown = _localization.GetStringWithSelf(src);
        EXPECT_NE(shown, src);
        EXPECT_FALSE(HasHan(shown)) << shown;
    }
    // The line break and both placeholders must survive translation, since the numbers are filled
    // in afterwards.
    EXPECT_EQ(_localization.GetStringWithSelf("收集宝物\n{0}/{1}"), "Treasures\n{0}/{1}");
}

TEST_F(ShippedConfig, EveryProblemTheRulesFindInALevelHasChineseWordsNamingTheSameValues) {
    GlobalData::Instance()->Language = std::string(LanguageEnum::Chinese);
    for (const char* pattern : LevelProblems::ALL) {
        const std::string english = pattern;
        // No values are passed, so the placeholders stay in the text and can be compared.
        const std::string shown = _localization.GetFormattedFromEnglish(english, {});
        EXPECT_TRUE(HasHan(shown)) << english;
        // Passes when both texts have the placeholder or both lack it. If only the English had
        // {2}, the sides would be false and true, and the check would fail. Order and repeats are
        // not compared.
        for (const char* placeholder : {"{0}", "{1}", "{2}", "{3}", "{4}"})
            EXPECT_EQ(english.find(placeholder) == std::string::npos, shown.find(placeholder) == std::string::npos)
                << english << " / " << shown << ": " << placeholder;
    }
    GlobalData::Instance()->Language = std::string(LanguageEnum::English);
}

}  // namespace
