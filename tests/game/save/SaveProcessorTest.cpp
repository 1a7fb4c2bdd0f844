#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "game/save/SaveProcessor.h"
#include "tests/game/save/SaveGameFixture.h"
#include "tests/game/save/SavePath.h"

namespace {

class SaveProcessorTest : public SaveGameFixture {};

TEST_F(SaveProcessorTest, FirstRunIsCreatedAtOnceAndWrittenAtTwentyNineSeconds) {
    FrameAt(1.0f);
    InitSave();
    EXPECT_TRUE(SaveProcessor::IsInited);
    EXPECT_TRUE(log.Contains("Player save created!"));
    EXPECT_EQ(Count("MEvent_SaveInitCompleted"), 1);
    EXPECT_TRUE(GlobalData::Instance()->saveDict->contains("Player"));

    FrameAt(28.9f);
    EXPECT_FALSE(folder.Has(SAVE));
    EXPECT_EQ(log.Count("Thread Save Completed!"), 0);
    FrameAt(29.0f);
    ASSERT_TRUE(WaitFor([&] { return SavedPlayer().has_value(); }));
    // Told once the worker's write has succeeded, on a frame after it.
    ASSERT_TRUE(WaitFor([&] {
        FrameAt(29.1f);
        return log.Count("Thread Save Completed!") == 1;
    }));
    EXPECT_EQ(SavedPlayer()->level, 1);
    EXPECT_EQ(SavedPlayer()->guide, 1001);
}

TEST_F(SaveProcessorTest, RequestsWithinAWindowGiveOneFlushAndOneWriteOfTheLatestState) {
    InitSave();
    FrameAt(29.0f);
    ASSERT_TRUE(WaitFor([&] {
        FrameAt(29.1f);
        return log.Count("Thread Save Completed!") == 1;
    }));
    log.Clear();
    events.clear();

    for (int level = 2; level <= 4; ++level) {
        FrameAt(28.0f + level);
        player().level = level;
        RequestSave();
    }
    FrameAt(58.9f);
    EXPECT_EQ(Count("MEvent_GameSaveFlushImmediately"), 0);
    EXPECT_EQ(SavedPlayer()->level, 1);
    // Flush and save fall due in the same frame: the file gets the freshly flushed record.
    FrameAt(59.0f);
    EXPECT_EQ(Count("MEvent_GameSaveFlushImmediately"), 1);
    EXPECT_TRUE(WaitFor([&] { return SavedPlayer()->level == 4; }));
    EXPECT_TRUE(WaitFor([&] {
        FrameAt(59.1f);
        return log.Count("Thread Save Completed!") == 1;
    }));
    FrameAt(100.0f);
    EXPECT_EQ(log.Count("Thread Save Completed!"), 1);
}

TEST_F(SaveProcessorTest, SaveNowWritesTheFlushedStateAtOnceAndRestartsTheWindow) {
    InitSave();
    FrameAt(29.0f);
    ASSERT_TRUE(WaitFor([&] { return SavedPlayer().has_value(); }));
    events.clear();

    FrameAt(35.0f);
    player().level = 5;
    Dispatch(std::make_shared<MEvent_GameSaveNow>());
    EXPECT_EQ(Count("MEvent_GameSaveFlushImmediately"), 1);
    ASSERT_TRUE(WaitFor([&] {
        FrameAt(35.1f);
        return SavedPlayer()->level == 5;
    }));

    // A delayed request after it waits for the window counted from the save-now.
    player().level = 6;
    RequestSave();
    FrameAt(64.9f);
    EXPECT_EQ(SavedPlayer()->level, 5);
    FrameAt(65.0f);
    EXPECT_TRUE(WaitFor([&] { return SavedPlayer()->level == 6; }));
}

TEST_F(SaveProcessorTest, FailedBackgroundWriteFallsBackToTheMainThreadWithoutLosingTheRequest) {
    InitSave();
    SaveAtOnce();
    const std::string before = folder.Read(SAVE);
    std::filesystem::create_directory(folder.path() / (SAVE + ".b"));  // the worker cannot write its copy
    player().level = 3;
    RequestSave();
    FrameAt(29.0f);
    ASSERT_TRUE(WaitFor([&] {
        FrameAt(29.5f);
        return log.Contains("save error: crash_log.dat.b: open: Is a directory");
    }));
    EXPECT_EQ(folder.Read(SAVE), before);
    EXPECT_EQ(log.Count("Save completed!"), 1);

    // The failed write is retried in the next window, on the main thread.
    FrameAt(59.0f);
    EXPECT_EQ(log.Count("Save completed!"), 2);
    // The worker never succeeded, so it never said so.
    EXPECT_EQ(log.Count("Thread Save Completed!"), 0);
    EXPECT_EQ(SavedPlayer()->level, 3);
}

TEST_F(SaveProcessorTest, ImmediateSaveWritesAtOnceAndSurvivesTheWriterStoppingAtQuit) {
    InitSave();
    player().level = 2;
    SaveAtOnce();
    EXPECT_EQ(SavedPlayer()->level, 2);
    EXPECT_EQ(log.Count("Save completed!"), 1);
    EXPECT_EQ(TolkEncryptCenter().Decode(folder.Read("game_save.dat")), "3.14159357.29578");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"crash_log.dat", "game_save.dat"}));

    // Quitting stops the background writer; the quit's immediate save and later delayed ones
    // are written on the main thread.
    engine::GameObject::Find("ModuleHost/SaveModule/SaveProcessor")
        ->GetComponent<SaveProcessor>()
        ->OnApplicationQuit();
    player().level = 3;
    SaveAtOnce();
    EXPECT_EQ(SavedPlayer()->level, 3);
    player().level = 4;
    RequestSave();
    FrameAt(29.0f);
    EXPECT_EQ(SavedPlayer()->level, 4);
    EXPECT_EQ(log.Count("Save completed!"), 3);
}

TEST_F(SaveProcessorTest, DamagedSaveDoesNotStopStartUp) {
    // A good copy from an earlier run, then the save itself garbled.
    InitSave();
    player().level = 3;
    SaveAtOnce();
    folder.Write(SAVE + ".bak", folder.Read(SAVE));
    folder.Write(SAVE, "garbage that is not Base64!");
    SaveProcessor::IsInited = false;
    events.clear();

    InitSave();
    EXPECT_EQ(Count("MEvent_SaveInitCompleted"), 1);
    EXPECT_EQ(SaveProcessor::LastRecovery, SaveFile::Recovery::Restored);
    EXPECT_TRUE(
        log.Contains("Save restored from crash_log.dat.bak (crash_log.dat: base64: invalid character, kept as "));
    EXPECT_TRUE(log.Contains("Player save read!"));
    EXPECT_EQ(player().level, 3);

    // Nothing readable at all: kept aside, and the run goes on as a first run.
    for (const auto& name : {SAVE, SAVE + ".bak"}) folder.Write(name, "");
    folder.Write(SAVE, TolkEncryptCenter().Encode("{\"Player\":\"{\\\"level\\\":\\\"abc\\\"}\"}"));
    SaveProcessor::IsInited = false;
    log.Clear();
    InitSave();
    EXPECT_TRUE(SaveProcessor::IsInited);
    EXPECT_EQ(SaveProcessor::LastRecovery, SaveFile::Recovery::Quarantined);
    EXPECT_EQ(log.Count("Save unreadable"), 1);
    EXPECT_TRUE(log.Contains("Player save created!"));
    EXPECT_EQ(player().level, 1);
}

}  // namespace
