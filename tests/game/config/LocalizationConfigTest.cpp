/*
 * Checks translation between Chinese source strings and English texts. The current language, held
 * in shared global data, decides the direction: English looks up a row by its source, and Chinese
 * shows the source itself. Texts keyed by their English words go the other way, from a row's
 * translation back to its source. Formatting fills numbered placeholders after the lookup, and a
 * whole object tree can be translated in one call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/GlobalData.h"
#include "tests/engine/assets/TempAssets.h"

namespace {

class Localization : public ::testing::Test {
protected:
    void SetUp() override {
        // In this raw string the JSON holds an escaped backslash followed by n, so the parsed text
        // has two characters there. The table turns them into a real line break, which is why the
        // lookups below use "\n".
        _assets.Write("config/localization.json", R"([
            {"src_string": "请先进行移动", "text": "Make a move first"},
            {"src_string": "收集宝物\\n{0}/{1}", "text": "Treasures\\n{0}/{1}"},
            {"src_string": "取消", "text": ""},
            {"src_string": "请先进行移动", "text": "Second"}
        ])");
        engine::LogCapture log;
        _table.Init();
        // The row dropped as a duplicate is logged by its translation, not by its source.
        EXPECT_EQ(log.Count("same key in map : Second"), 1);
    }
    // The language is global, not part of the table, so each test sets it before its lookups.
    void Use(std::string_view language) { GlobalData::Instance()->Language = std::string(language); }

    engine::HeadlessEngine _engine;
    TempAssets _assets;
    LocalizationConfig _table;
};

TEST_F(Localization, LooksUpSourceStringsOutsideChinese) {
    Use(LanguageEnum::English);
    struct Case {
        const char* src;
        const char* shown;
    };
    const Case cases[] = {
        {"请先进行移动", "Make a move first"},  // the first of two rows wins
        {"收集宝物\n{0}/{1}", "Treasures\n{0}/{1}"},
        {"取消", "取消"},  // an empty translation shows the source
        {"Click one more times to quit", "Click one more times to quit"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(_table.GetStringWithSelf(c.src), c.shown) << c.src;

    // The same table now returns sources unchanged, without being built again.
    Use(LanguageEnum::Chinese);
    EXPECT_EQ(_table.GetStringWithSelf("请先进行移动"), "请先进行移动");
    EXPECT_EQ(_table.GetStringWithSelf("Click one more times to quit"), "Click one more times to quit");
}

TEST_F(Localization, FormattedTextsFillTheirPlaceholdersOnceInEitherLanguage) {
    struct Case {
        const char* language;
        const char* src;
        std::vector<std::string> values;
        const char* shown;
    };
    // In the last case {x}, {} and the unclosed {0 are not valid placeholders, and {99999} has no
    // value, so the text passes through whole although one value was given.
    const Case cases[] = {
        {LanguageEnum::English.data(), "收集宝物\n{0}/{1}", {"3", "36"}, "Treasures\n3/36"},
        {LanguageEnum::Chinese.data(), "收集宝物\n{0}/{1}", {"3", "36"}, "收集宝物\n3/36"},
        // A value is not read again as a placeholder, and one without a value stays as written.
        {LanguageEnum::English.data(), "{0} and {1}", {"{1}"}, "{1} and {1}"},
        {LanguageEnum::English.data(), "{x} {} {99999} {0", {"a"}, "{x} {} {99999} {0"},
    };
    for (const Case& c : cases) {
        Use(c.language);
        EXPECT_EQ(_table.GetFormatted(c.src, c.values), c.shown) << c.src;
    }
}

TEST_F(Localization, TextsKeyedByTheirEnglishWordsShowTheRowsSourceInChinese) {
    struct Case {
        const char* language;
        const char* english;
        std::vector<std::string> values;
        const char* shown;
    };
    // The key is the translation with its placeholders still in it. Chinese finds the row, takes
    // its source and fills that; a text with no row is filled as it stands.
    const Case cases[] = {
        {LanguageEnum::Chinese.data(), "Treasures\n{0}/{1}", {"3", "36"}, "收集宝物\n3/36"},
        {LanguageEnum::English.data(), "Treasures\n{0}/{1}", {"3", "36"}, "Treasures\n3/36"},
        {LanguageEnum::Chinese.data(), "no row has these words: {0}", {"7"}, "no row has these words: 7"},
        // A row without a translation is no key for the empty text.
        {LanguageEnum::Chinese.data(), "", {}, ""},
        // Of two rows with the same source, the first was kept.
        {LanguageEnum::Chinese.data(), "Make a move first", {}, "请先进行移动"},
    };
    for (const Case& c : cases) {
        Use(c.language);
        EXPECT_EQ(_table.GetFormattedFromEnglish(c.english, c.values), c.shown) << c.english;
    }
}

TEST_F(Localization, ReplacesEveryTextBelowAnObjectInactiveOnesToo) {
    Use(LanguageEnum::English);
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    auto* title = engine::GameObject::Create("Title", panel)->AddComponent<engine::Text>();
    title->text = "请先进行移动";
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", panel);
    // Deep sits below this inactive object, so the walk has to go through inactive children and
    // more than one level down.
    hidden->SetActive(false);
    auto* deep = engine::GameObject::Create("Deep", hidden)->AddComponent<engine::Text>();
    deep->text = "收集宝物\n{0}/{1}";
    // Its text is never set. It must stay empty even though the table has a row with an empty
    // translation.
    auto* empty = engine::GameObject::Create("Empty", panel)->AddComponent<engine::Text>();

    _table.ReplaceUIString(panel);
    EXPECT_EQ(title->text, "Make a move first");
    EXPECT_EQ(deep->text, "Treasures\n{0}/{1}");
    EXPECT_EQ(empty->text, "");
}

TEST(LocalizationUnbuilt, FallsBackToTheSourceAndSaysSoOnce) {
    engine::HeadlessEngine eng;
    TempAssets assets;
    GlobalData::Instance()->Language = std::string(LanguageEnum::English);
    LocalizationConfig table;
    engine::LogCapture log;
    // No localization file was written, so this logs the first expected line and leaves the table
    // unbuilt. The two lookups after it share the single second line.
    table.Init();
    EXPECT_EQ(table.GetStringWithSelf("取消"), "取消");
    EXPECT_EQ(table.GetStringWithSelf("重试"), "重试");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"error : config/localization.json not found",
                                                     "config/localization.json is not loaded"}));
}

}  // namespace
