/*
 * Checks how the start-up picks the game's language: a stored "language" setting is returned as it
 * stands, and without one the device language decides between Chinese and English. Each row of the
 * table sets up both sources afresh before asking GameInit::ChooseLanguage.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "game/startup/GameInit.h"

using engine::SystemLanguage;

TEST(StartupLanguage, StoredSettingWinsElseOnlyChineseOrSimplifiedChineseDevicesGetChinese) {
    struct Case {
        std::optional<std::string> stored;
        SystemLanguage device;
        const char* expected;
    } cases[] = {
        {std::nullopt, SystemLanguage::Chinese, "Chinese"},
        {std::nullopt, SystemLanguage::ChineseSimplified, "Chinese"},
        {std::nullopt, SystemLanguage::ChineseTraditional, "English"},
        {std::nullopt, SystemLanguage::Japanese, "English"},
        {std::nullopt, SystemLanguage::Unknown, "English"},
        {"English", SystemLanguage::ChineseSimplified, "English"},
        {"Chinese", SystemLanguage::English, "Chinese"},
        // Whatever it holds: the stored text is not checked against the two languages.
        {"Klingon", SystemLanguage::Chinese, "Klingon"},
        {"", SystemLanguage::Chinese, ""},
    };
    for (const Case& c : cases) {
        // Rows without a stored value need the key to be absent, so what the row before stored has
        // to go first.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetString("language", *c.stored);
        engine::SystemInfo::OverrideLanguage(c.device);
        EXPECT_EQ(GameInit::ChooseLanguage(), c.expected)
            << (c.stored ? "stored " + *c.stored : "nothing stored") << ", device "
            << engine::SystemLanguageName(c.device);
    }
    // The settings and the device override outlive this test, so both are put back for the tests
    // that run after it.
    engine::PlayerPrefs::DeleteAll();
    engine::SystemInfo::Reset();
}
