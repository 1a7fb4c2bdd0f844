/*
 * Covers the services around the game: stored settings, the device id, the analytics file, launch
 * options, the system language and opening web addresses. Storage::Init points these services at a
 * folder and loads the settings from it, so calling it again with the same folder stands in for
 * restarting the program. Much of this state is static and outlives a test, which is why the tests
 * put back paths, settings, environment variables and the language when they finish.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Storage.h"
#include "engine/platform/SystemInfo.h"
#include "tests/support/engine/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { Storage::Init(dir.string()); }
    // Runs before the temporary folder member is destroyed, so the log file inside it is closed
    // first. Clearing the path and reloading then drops this test's settings, which the next test
    // would otherwise see.
    void TearDown() override {
        Log::CloseFile();
        Application::SetPersistentDataPath("");
        PlayerPrefs::Reload();
    }
    // Must stay above dir, which is initialised from it; members are built in the order they are
    // declared.
    TempFolder folder{"storage"};
    const fs::path dir = folder.path();
};

}  // namespace

TEST_F(StorageTest, SettingsSurviveARestartWithTheirTypes) {
    PlayerPrefs::SetFloat("sfxVolumn", 0.3f);
    PlayerPrefs::SetInt("count", -7);
    PlayerPrefs::SetString("language", "Chinese");
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());
    // A finished save leaves no temporary file beside the settings.
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));

    PlayerPrefs::SetInt("unsaved", 1);
    Storage::Init(dir.string());  // a restart: what was not saved is gone
    EXPECT_EQ(PlayerPrefs::GetFloat("sfxVolumn"), 0.3f);
    EXPECT_EQ(PlayerPrefs::GetInt("count"), -7);
    EXPECT_EQ(PlayerPrefs::GetString("language"), "Chinese");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("sfxVolumn", 5), 5) << "another type's getter gives the default";
}

TEST_F(StorageTest, NonFiniteFloatIsRefusedSoTheFileStaysLoadable) {
    PlayerPrefs::SetFloat("bgmVolumn", 0.5f);
    LogCapture log;
    // A refused value changes nothing: bgmVolumn keeps its earlier 0.5, and sfxVolumn, which had
    // no value, stays absent. JSON has no number for infinity or NaN, so writing one would spoil
    // the whole file.
    PlayerPrefs::SetFloat("bgmVolumn", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("sfxVolumn", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count("not a finite number"), 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    Storage::Init(dir.string());
    EXPECT_EQ(PlayerPrefs::GetFloat("bgmVolumn"), 0.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("sfxVolumn"));
    // No copy was set aside, so the load accepted the file.
    EXPECT_FALSE(fs::exists(dir / "settings.json.damaged"));
}

TEST_F(StorageTest, DamagedSettingsFileIsSetAsideAndDefaultsUsed) {
    // The last is well formed but over the size cap: never read into memory whole.
    const std::string oversized =
        "{\"string\": {\"a\": \"" + std::string(PlayerPrefs::MAX_FILE_BYTES, 'x') + "\"}}";
    // In order: JSON cut off in the middle, an array where an object is needed, text stored as an
    // int, an empty file, and the oversized one.
    for (const std::string& damaged :
         {std::string("{\"float\": {\"a\": 1"), std::string("[1,2]"), std::string("{\"int\": {\"a\": \"text\"}}"),
          std::string(), oversized}) {
        // Shortened because the oversized text would fill the test's output.
        SCOPED_TRACE(damaged.substr(0, 40));
        // Removes the previous case's damaged copy and saved settings, so that each case finds
        // just its own file.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "settings.json") << damaged;
        LogCapture log;
        Storage::Init(dir.string());
        // The cut-off text holds a = 1 as a float, so getting 2.5 shows that nothing is taken from
        // the readable part of a damaged file.
        EXPECT_EQ(PlayerPrefs::GetFloat("a", 2.5f), 2.5f);
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(log.Count("damaged"), 1);
        EXPECT_EQ(folder.Read("settings.json.damaged"), damaged) << "kept, not lost";
        // After the damaged file is set aside, saving and loading work as usual in the same
        // folder.
        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        Storage::Init(dir.string());
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    }
}

TEST_F(StorageTest, DeviceIdIsMadeOnceAndKept) {
    std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    // After the restart the id must be the same one, not a newly made one.
    Storage::Init(dir.string());
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
}

TEST_F(StorageTest, AnalyticsAppendsOneJsonLinePerEvent) {
    Analytics::LogEvent("level_complete", {{"index", 3}, {"adTimes", 0}});
    Analytics::LogEvent("second");
    // Nothing is flushed or closed before this read, so an event has to be in the file by the time
    // LogEvent returns.
    std::ifstream in(dir / Analytics::FILE_NAME);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    // Exactly two lines, with no blank one at the end.
    EXPECT_FALSE(std::getline(in, third));
    auto event = nlohmann::json::parse(first);
    EXPECT_EQ(event["event"], "level_complete");
    EXPECT_EQ(event["data"]["index"], 3);
    EXPECT_EQ(nlohmann::json::parse(second)["event"], "second");
}

TEST(PlatformTest, UnusableStorageFolderIsLoggedAndSettingsStayInMemory) {
    TempFolder folder("storage");
    // An ordinary file stands where a parent folder is needed, so the path can't be created
    // whatever rights the user running the test has.
    const fs::path file = folder.Write("file", "not a folder");
    LogCapture log;
    EXPECT_FALSE(Storage::Init((file / "sub").string()));
    EXPECT_EQ(log.Count("not writable"), 1);
    PlayerPrefs::SetInt("k", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 4);
    // Values can still be set and read in memory; the failure shows in the result of Save.
    EXPECT_FALSE(PlayerPrefs::Save());
    // This test has no fixture to tidy up after it, so it resets the shared state itself.
    Application::SetPersistentDataPath("");
    PlayerPrefs::Reload();
}

TEST(PlatformTest, DefaultStorageFolderIsPerUserAndIgnoresABadDataHome) {
    // Copies the text, because the pointer from getenv may stop being valid once the variable is
    // changed. An unset variable gives nullopt, which keeps it apart from one set to an empty
    // string.
    auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> home = saved("HOME"), dataHome = saved("XDG_DATA_HOME");
    TempFolder folder("home");
    const fs::path base = folder.path();
    ::setenv("HOME", base.c_str(), 1);
    struct Case {
        std::optional<std::string> dataHome;
        fs::path expected;
    };
    // An unset, empty or relative XDG_DATA_HOME falls back to .local/share under HOME; an absolute
    // one is used as it is.
    for (const Case& c : std::vector<Case>{{std::nullopt, base / ".local/share/pinboard/pinboard"},
                                           {"", base / ".local/share/pinboard/pinboard"},
                                           {"relative", base / ".local/share/pinboard/pinboard"},
                                           {(base / "data").string(), base / "data/pinboard/pinboard"}}) {
        if (c.dataHome) ::setenv("XDG_DATA_HOME", c.dataHome->c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
        // An empty argument asks for the default folder, worked out from the environment at the
        // time of the call.
        EXPECT_TRUE(Storage::Init(""));
        EXPECT_EQ(fs::path(Application::persistentDataPath()), c.expected) << c.dataHome.value_or("(unset)");
        Log::CloseFile();
    }
    if (home) ::setenv("HOME", home->c_str(), 1);
    if (dataHome) ::setenv("XDG_DATA_HOME", dataHome->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    Application::SetPersistentDataPath("");
    PlayerPrefs::Reload();
}

TEST(PlatformTest, LaunchOptionsParseFlagsAndRejectBadOnesWithOneLine) {
    std::string error;
    // Values may follow as the next argument or after an equals sign. A screenshot is split at its
    // first colon, so 90:b:c.png means frame 90 and the file b:c.png.
    auto ok = LaunchOptions::Parse(
        {"--headless", "--frames", "120", "--screenshot", "60:a.png", "--screenshot=90:b:c.png", "--data-dir",
         "d", "--lang", "Chinese", "--scene", "Scene/MainGame", "--editor", "--size=1440x2560",
         "--draw-every-frame", "--frame-times"},
        error);
    ASSERT_TRUE(ok) << error;
    EXPECT_TRUE(ok->headless && ok->editor && ok->drawEveryFrame && ok->frameTimes);
    EXPECT_EQ(ok->frames, 120);
    ASSERT_EQ(ok->screenshots.size(), 2u);
    EXPECT_EQ(ok->screenshots[1].frame, 90);
    EXPECT_EQ(ok->screenshots[1].file, "b:c.png");
    EXPECT_EQ(ok->dataDir, "d");
    EXPECT_EQ(ok->lang, "Chinese");
    EXPECT_EQ(ok->width, 1440);
    EXPECT_EQ(ok->height, 2560);

    struct Bad {
        std::vector<std::string> args;
        const char* error;
    };
    // Numbers must be positive and used up to their last character, so 12x fails. A screenshot
    // needs a frame from 1 up and a file name, a size needs two sides within limits, and a plain
    // flag refuses even a value that agrees with it.
    for (const Bad& bad : std::vector<Bad>{{{"--fly"}, "unknown option: --fly"},
                                           {{"--frames"}, "missing value for --frames"},
                                           {{"--frames", "-3"}, "bad value for --frames"},
                                           {{"--frames", "12x"}, "bad value for --frames"},
                                           {{"--screenshot", "0:a.png"}, "bad value for --screenshot"},
                                           {{"--screenshot", "5:"}, "bad value for --screenshot"},
                                           {{"--lang", "Klingon"}, "bad value for --lang"},
                                           {{"--size", "720"}, "bad value for --size"},
                                           {{"--size", "0x640"}, "bad value for --size"},
                                           {{"--size", "720x99999"}, "bad value for --size"},
                                           {{"--headless=yes"}, "--headless takes no value"},
                                           {{"--draw-every-frame=1"}, "--draw-every-frame takes no value"}}) {
        // Cleared so that the message of the previous case can't satisfy this one.
        error.clear();
        EXPECT_FALSE(LaunchOptions::Parse(bad.args, error));
        EXPECT_NE(error.find(bad.error), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(PlatformTest, LocaleMapsToLanguageWithChineseVariantsApart) {
    struct Case {
        const char *language, *country;
        SystemLanguage expected;
    };
    // The country decides between the two scripts; without one the result is plain Chinese, and a
    // language that isn't known gives Unknown.
    for (const Case& c : std::vector<Case>{{"zh", "CN", SystemLanguage::ChineseSimplified},
                                           {"zh", "SG", SystemLanguage::ChineseSimplified},
                                           {"zh", "TW", SystemLanguage::ChineseTraditional},
                                           {"zh", "HK", SystemLanguage::ChineseTraditional},
                                           {"zh", "", SystemLanguage::Chinese},
                                           {"en", "US", SystemLanguage::English},
                                           {"xx", "", SystemLanguage::Unknown}})
        EXPECT_EQ(SystemInfo::LanguageFromLocale(c.language, c.country), c.expected)
            << c.language << "_" << c.country;
    SystemInfo::OverrideLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::ChineseTraditional);
    // Drops the override, which is static and would reach later tests.
    SystemInfo::Reset();
}

TEST(PlatformTest, OpenUrlOnlyOpensWebAddresses) {
    Application::SetHeadless(true);
    LogCapture log;
    EXPECT_TRUE(Application::OpenURL("https://example.org/privacy"));
    // Refused are other schemes, an https address with no host and one containing a space. Each
    // refusal writes one log line, hence the 5 below.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "http://a b", "ftp://x"})
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
    EXPECT_EQ(log.Count("OpenURL refused"), 5);
}
