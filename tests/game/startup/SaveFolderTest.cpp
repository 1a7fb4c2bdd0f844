// Whatever is left in the way of the save's own names: the game starts, keeps the player's
// progress wherever a readable copy of it is left, saves again, and tells the player when the
// progress could not be kept.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "game/framework/GlobalData.h"
#include "game/save/PlayerSaveData.h"
#include "game/save/SaveFile.h"
#include "game/save/TolkEncryptCenter.h"
#include "game/ui/Toast.h"
#include "tests/support/StartupRun.h"
#include "tests/support/PinnedFolder.h"

namespace {

namespace fs = std::filesystem;

// Opening a FIFO to read normally waits until somebody writes to it, so a start that opened one
// blindly would hang instead of failing.
enum class Thing { Folder, Fifo };

struct SquatterCase {
    const char* what;
    // Each name listed must end up as one file kept aside, with one log line of its own.
    std::vector<std::string> names;  // what is in the way, instead of what was there
    Thing thing;
    const char* why;  // as the log gives it
    // False only where both the save and its backup are blocked, which leaves no copy of the
    // progress to read.
    bool progressKept;
    friend void PrintTo(const SquatterCase& c, std::ostream* os) { *os << c.what; }
};

class SaveFolder : public StartupRun {
protected:
    // Must differ from 1, the level a new game starts at, or kept and lost progress would look the
    // same.
    static constexpr int LEVEL = 3;

    // An earlier run's save of a player at LEVEL, and its last-good copy.
    void WriteEarlierRun() {
        PlayerSaveData player;
        player.level = LEVEL;
        player.subLevel = 1006;
        player.guide = 1001;
        // The player is JSON text stored as a value inside the outer JSON, so reading it back
        // takes two parses, as Level() does.
        const std::string encoded =
            TolkEncryptCenter().Encode(SaveFile::ToJson({{"Player", player.ToJson()}}));
        // Both copies hold the same bytes, so the level comes back as 3 whichever of them is read.
        folder.Write("crash_log.dat", encoded);
        folder.Write("crash_log.dat.bak", encoded);
        folder.Write("game_save.dat", TolkEncryptCenter().Encode(std::string(SaveFile::SALT_TEXT)));
    }
    // Replaces the file of that name, if there is one. ASSERT_EQ leaves only this method when it
    // fails, not the calling test.
    void PutInTheWay(const std::string& name, Thing thing) {
        const fs::path path = folder.path() / name;
        // Neither a folder nor a FIFO can be made under a name that a file still holds.
        fs::remove(path);
        if (thing == Thing::Folder) {
            // The inner folder makes the outer one non-empty, so a plain remove or a rename over
            // it fails and the game has to move it aside.
            fs::create_directories(path / "inside");
        } else {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }
    }
    // The level the running game holds in memory, not the one on disk; -1 when there is no save
    // dictionary, no "Player" entry or one that does not parse.
    int Level() const {
        const auto& dict = GlobalData::Instance()->saveDict;
        std::string why;
        auto player = dict && dict->contains("Player") ? PlayerSaveData::Parse(dict->at("Player"), why)
                                                       : std::nullopt;
        return player ? player->level : -1;
    }
    int KeptAside() const {
        int n = 0;
        // The comparison binds tighter than +=, so each matching name adds 1 and the others add 0.
        for (const auto& name : folder.Names()) n += name.find(".corrupt-") != std::string::npos;
        return n;
    }
    std::vector<std::string> ToastTexts() const {
        std::vector<std::string> texts;
        for (const Toast* toast : engine::SceneManager::FindObjectsOfType<Toast>())
            texts.push_back(toast->textContent ? toast->textContent->text : std::string());
        return texts;
    }
};

class SaveFolderRun : public SaveFolder, public ::testing::WithParamInterface<SquatterCase> {};

// A folder in the way of the save's temporary file that cannot be moved aside.
class StuckSquatter : public SaveFolder {
protected:
    void SetUp() override {
        WriteEarlierRun();
        PutInTheWay("crash_log.dat.tmp", Thing::Folder);
        // The pin can only be made once the folder is there, hence the optional, which is filled
        // here and not when the fixture is constructed.
        pin.emplace(folder.path() / "crash_log.dat.tmp");
        // A skip in SetUp keeps the test body from running, while TearDown still runs and drops
        // the pin.
        if (!pin->held()) GTEST_SKIP() << "this file system or user cannot hold a folder in place";
    }
    void TearDown() override { pin.reset(); }

    std::optional<PinnedFolder> pin;
};

}  // namespace

TEST_P(SaveFolderRun, GameStartsKeepsWhatItCanAndSavesAgain) {
    const SquatterCase& c = GetParam();
    WriteEarlierRun();
    for (const std::string& name : c.names) PutInTheWay(name, c.thing);

    StartToSaveReady();
    // Waits for the loading screen to close, so that a toast shown at the end of the start can be
    // found below.
    ASSERT_GE(RunUntil([&] { return Count("MEvent_StartLoadingCloseOver") > 0; }), 0) << Lines();
    EXPECT_EQ(Level(), c.progressKept ? LEVEL : 1) << Lines();
    EXPECT_EQ(KeptAside(), static_cast<int>(c.names.size())) << Lines();
    // One line says what was in the way and where it went.
    for (const std::string& name : c.names)
        EXPECT_EQ(log.Count(name + ": " + c.why + ", kept as " + name + ".corrupt-"), 1) << Lines();
    // The player hears about it only when the progress is gone.
    RunSeconds(0.2f);
    // One toast even when two names were blocked: it tells of the lost progress, not of each
    // obstacle.
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Toast>().size(), c.progressKept ? 0u : 1u) << Lines();

    // Forgets the events of the start, so the count below covers the pause alone.
    events.clear();
    Next("pause");
    EXPECT_EQ(Count("MEvent_GameSaveImmediately"), 1);
    engine.Shutdown();
    EXPECT_FALSE(log.Contains("save error")) << Lines();
    EXPECT_FALSE(log.Contains("read error")) << Lines();
    EXPECT_FALSE(log.Contains("Exception")) << Lines();
    // Reads the save back from disk after the shutdown, so the check does not lean on what the
    // game had in memory.
    const auto saved = SaveFile::Instance().Load(TolkEncryptCenter(), nullptr);
    ASSERT_TRUE(saved.dict) << Lines();
    std::string why;
    EXPECT_EQ(PlayerSaveData::Parse(saved.dict->at("Player"), why)->level, c.progressKept ? LEVEL : 1);
}

TEST_F(StuckSquatter, GamePlaysOnAndTellsThePlayerProgressCannotBeKept) {
    // Taken before the game starts, to compare byte for byte at the end.
    const std::string earlier = folder.Read("crash_log.dat");
    StartToSaveReady();
    ASSERT_GE(RunUntil([&] { return Count("MEvent_StartLoadingCloseOver") > 0; }), 0) << Lines();
    // The blocked temporary file stops writing only; the save itself can still be read, so play
    // resumes at level 3.
    EXPECT_EQ(Level(), LEVEL) << "what was saved is still played";
    EXPECT_EQ(KeptAside(), 0);
    EXPECT_EQ(log.Count("crash_log.dat.tmp: a folder"), 1) << Lines();
    EXPECT_EQ(log.Count("progress of this run cannot be saved"), 1) << Lines();
    RunSeconds(0.2f);
    const std::vector<std::string> toasts = ToastTexts();
    // An ASSERT, because the next line reads toasts[0].
    ASSERT_EQ(toasts.size(), 1u) << Lines();
    EXPECT_NE(toasts[0].find("will not be kept"), std::string::npos) << toasts[0];

    // Play goes on through saves that cannot be written.
    Next("pause");
    Next("resume");
    Tap();
    RunSeconds(3.0f);
    EXPECT_FALSE(engine::Application::isQuitRequested());
    engine.Shutdown();
    EXPECT_FALSE(log.Contains("Exception")) << Lines();
    // Each failed save names what is in its way.
    EXPECT_GE(log.Count("save error: crash_log.dat.tmp: open: Is a directory"), 1) << Lines();
    // With the colon directly after "crash_log.dat", the lines about the .tmp file do not count
    // here; the error must name the temporary file and not the save.
    EXPECT_EQ(log.Count("save error: crash_log.dat: "), 0) << Lines();
    EXPECT_EQ(folder.Read("crash_log.dat"), earlier) << "the earlier save is left as it was";
}

// The last argument names each run after its what text, so these must be unique and use only
// letters, digits or underscores. The why texts follow the log: "not a regular file" for the save,
// its backup and the .b copy, but the kind of thing found for the temporary file and the marker.
INSTANTIATE_TEST_SUITE_P(
    StartupRun, SaveFolderRun,
    ::testing::Values(SquatterCase{"FolderAtBackup", {"crash_log.dat.bak"}, Thing::Folder, "not a regular file", true},
                      SquatterCase{"FolderAtSave", {"crash_log.dat"}, Thing::Folder, "not a regular file", true},
                      SquatterCase{"FolderAtTemporary", {"crash_log.dat.tmp"}, Thing::Folder, "a folder", true},
                      SquatterCase{"FolderAtWriterCopy", {"crash_log.dat.b"}, Thing::Folder, "not a regular file", true},
                      SquatterCase{"FolderAtMarker", {"game_save.dat"}, Thing::Folder, "a folder", true},
                      SquatterCase{"FifoAtSave", {"crash_log.dat"}, Thing::Fifo, "not a regular file", true},
                      SquatterCase{"FifoAtTemporary", {"crash_log.dat.tmp"}, Thing::Fifo, "a FIFO", true},
                      SquatterCase{"FifoAtMarker", {"game_save.dat"}, Thing::Fifo, "a FIFO", true},
                      SquatterCase{"FoldersAtSaveAndBackup", {"crash_log.dat", "crash_log.dat.bak"},
                                   Thing::Folder, "not a regular file", false}),
    [](const auto& p) { return std::string(p.param.what); });
