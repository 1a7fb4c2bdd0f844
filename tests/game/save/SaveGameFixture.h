/*
 * Brings up the save and player modules for a test and gives it handles to drive them and to
 * observe the outcome. SetUp clears process-wide state, installs the clock, writes the tables and
 * starts recording before it adds the modules, so start-up already sees all of these. A test then
 * sends events through InitSave, RequestSave or SaveAtOnce, moves time with FrameAt, and reads
 * results from events, log and SavedPlayer. Delayed saves may finish on a worker thread, so checks
 * on them go through WaitFor. TearDown detaches the callbacks that point into the fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Log.h"
#include "game/config/GlobalConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/framework/CommonEventList.h"
#include "game/framework/GlobalData.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/ModuleHost.h"
#include "game/framework/TimeUtil.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerModule.h"
#include "game/save/PlayerUtils.h"
#include "game/save/SaveModule.h"
#include "game/save/SaveProcessor.h"
#include "tests/engine/assets/TempAssets.h"
#include "tests/game/save/SaveTestFolder.h"

// The save and player modules on the headless engine, with small configuration tables, a storage
// folder of their own, the shared clock and the UTC clock under the test's control, and every
// dispatched event recorded by name.
class SaveGameFixture : public ::testing::Test {
protected:
    // 2019-01-01 00:00 UTC + this many seconds is "now".
    static constexpr std::int64_t START = 100000;

    void SetUp() override {
        // These statics outlive a fixture, so values from the previous test would otherwise leak
        // into this one.
        SaveProcessor::IsInited = false;
        SaveProcessor::LastRecovery = SaveFile::Recovery::None;
        SaveProcessor::SaveBlocked = false;
        PlayerUtils::refillAdvertHandler = nullptr;
        PlayerData::sfxVolumeChanged = nullptr;
        PlayerData::bgmVolumeChanged = nullptr;
        TimeUtil::shareRealTimeSincePlay = 0.0f;
        SetNow(START);
        // The callback reads _now on each call, so a later SetNow takes effect without installing
        // it again. START of 100000 seconds is one day plus 13600 seconds, giving 2019-01-02
        // 03:46:40 UTC.
        TimeUtil::SetUtcClock([this] {
            return std::chrono::sys_days{std::chrono::year{2019} / 1 / 1} + std::chrono::seconds(_now);
        });
        WriteGlobal(5, 300, 3, 180);
        _assets.Write("config/level.json",
                      R"([{"index": 1, "stage": 1}, {"index": 2, "stage": 1}, {"index": 3, "stage": 2}])");
        // Levels 1, 2 and 3 get three, two and one entries, so tests can tell the levels apart by
        // how many they have.
        _assets.Write("config/level_sub.json", R"([
            {"index": 1001, "level": 1}, {"index": 1002, "level": 1}, {"index": 1003, "level": 1},
            {"index": 1004, "level": 2}, {"index": 1005, "level": 2}, {"index": 1006, "level": 3}])");
        ReloadConfig(LevelConfig::Instance());
        ReloadConfig(LevelSubConfig::Instance());
        // Registered ahead of the modules, so events from their start-up are recorded too. Tests
        // that count from a later point clear the list first.
        _recorder = ModuleEventManager::instance().AddReceiveHandler(
            [this](const std::shared_ptr<ModuleEvent>& evt) { events.push_back(evt->ToString()); });
        // RequestSave dispatches events held by this list, so it is initialised before a test can
        // ask for a save.
        CommonEventList::Instance()->Init();
        ModuleHost::Instance().AddModule<SaveModule>();
        ModuleHost::Instance().AddModule<PlayerModule>();
        _engine.RunFrames(2);  // modules register their processors, then the processors' Init
    }

    // The recorder and the clock both captured this fixture. They are detached here because its
    // members are destroyed soon after, and a later call would reach dead memory.
    void TearDown() override {
        ModuleEventManager::instance().RemoveReceiveHandler(_recorder);
        TimeUtil::SetUtcClock(nullptr);
        PlayerUtils::refillAdvertHandler = nullptr;
        PlayerData::sfxVolumeChanged = nullptr;
        PlayerData::bgmVolumeChanged = nullptr;
    }

    // Also usable in the middle of a test: it rewrites the whole table and reloads it, so new
    // limits apply without another SetUp. The numbers are written as quoted strings, except for
    // timeAD.
    void WriteGlobal(int redoMax, std::int64_t redoTime, int resetMax, std::int64_t resetTime) {
        _assets.Write("config/global.json",
                      "[{\"key\": \"redoMaxPoint\", \"value\": \"" + std::to_string(redoMax) +
                          "\"}, {\"key\": \"redoRecoverTime\", \"value\": \"" + std::to_string(redoTime) +
                          "\"}, {\"key\": \"resetMaxPoint\", \"value\": \"" + std::to_string(resetMax) +
                          "\"}, {\"key\": \"resetRecoverTime\", \"value\": \"" + std::to_string(resetTime) +
                          "\"}, {\"key\": \"timeAD\", \"value\": 0}]");
        ReloadConfig(GlobalConfig::Instance());
    }

    // Tables read through the asset store, which keeps what it loaded: drop that first.
    template <class Table>
    static void ReloadConfig(Table& table) {
        engine::Resources::UnloadUnusedAssets();
        table.Init();
    }

    // Moves the UTC clock alone; the shared clock that times the save windows is set by FrameAt.
    void SetNow(std::int64_t sec2019) { _now = sec2019; }

    // Handlers run inside this call, which is why tests can check the outcome of InitSave or
    // SaveAtOnce on the very next line.
    static void Dispatch(const std::shared_ptr<ModuleEvent>& evt) {
        ModuleEventManager::instance().dispatchEvent(evt);
    }
    void InitSave() { Dispatch(std::make_shared<MEvent_SaveInit>()); }
    // Both requests are delayed and merge within a window: after a write at 29 seconds, requests
    // at 30, 31 and 32 lead to one flush and one write at 59.
    void RequestSave() {
        Dispatch(CommonEventList::Instance()->flushEvt);
        Dispatch(CommonEventList::Instance()->saveEvt);
    }
    // The flush has to come first, because it puts the player's current state into the dictionary
    // that the save then writes. In the other order the file would get the previous record.
    void SaveAtOnce() {
        Dispatch(std::make_shared<MEvent_GameSaveFlushImmediately>());
        Dispatch(std::make_shared<MEvent_GameSaveImmediately>());
    }

    // One frame with the shared clock at t seconds.
    void FrameAt(float t) {
        // Set before the frame runs so that the frame sees it. Calling again with the same t runs
        // more frames without reaching the next window, which is how tests poll for a worker's
        // result.
        TimeUtil::shareRealTimeSincePlay = t;
        _engine.RunFrame();
    }
    // Polls (the background writer runs on its own thread) for at most two seconds.
    static bool WaitFor(const std::function<bool()>& done) {
        // The condition may be called many times, and tests use that to run a frame on each try.
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One last look, so a result that arrived during the final sleep still counts.
        return done();
    }

    // The player record in the save file, or none.
    std::optional<PlayerSaveData> SavedPlayer() const {
        const std::string content = folder.Read(std::string(SaveFile::SAVE_PATH));
        // Tests poll this before the first write has happened, so empty content is an ordinary
        // answer here and not an error.
        if (content.empty()) return std::nullopt;
        std::string why;
        const auto dict = SaveFile::ParseDict(TolkEncryptCenter().Decode(content), why);
        // The key is checked first because at() throws when it is absent.
        if (!dict || !dict->contains("Player")) return std::nullopt;
        // The entry is itself an encoded record inside the dictionary, hence the second parse. The
        // reason in why is dropped, so a bad record looks the same to callers as a missing one.
        return PlayerSaveData::Parse(dict->at("Player"), why);
    }

    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    // Changes made through this reference stay in memory until a flush and a save carry them to
    // the file.
    PlayerData& player() { return *PlayerData::Instance(); }

    // Members are destroyed in reverse order, so events, log and the folders are gone before the
    // engine is. Nothing that runs while the engine shuts down may count on them.
    engine::HeadlessEngine _engine;
    TempAssets _assets;
    SaveTestFolder folder;
    engine::LogCapture log;
    std::vector<std::string> events;

private:
    std::int64_t _now = 0;
    ModuleEventManager::WaitingHandle _recorder = 0;
};
