#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "game/save/SaveDataProxy.h"
#include "tests/game/save/SaveTestFolder.h"
#include "tests/game/save/SavePath.h"

namespace {

std::string SavedValue(const SaveTestFolder& folder, const std::string& key) {
    std::string why;
    const auto dict = SaveFile::ParseDict(TolkEncryptCenter().Decode(folder.Read(SAVE)), why);
    return dict ? dict->at(key) : "";
}

// Every wait gives up after this long, so a stuck worker fails its test instead of hanging it.
constexpr auto WAIT_LIMIT = std::chrono::seconds(10);

// True once the worker has ended, false when it is still running at the limit.
bool WaitIdle(const SaveDataProxy& proxy) {
    const auto until = std::chrono::steady_clock::now() + WAIT_LIMIT;
    while (proxy.isRunning()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Holds the worker inside its snapshot until released.
class Gate {
public:
    void Wait() {
        std::unique_lock lock(_m);
        _entered = true;
        _cv.notify_all();
        _cv.wait_for(lock, WAIT_LIMIT, [this] { return _open; });
    }
    bool WaitEntered() {
        std::unique_lock lock(_m);
        return _cv.wait_for(lock, WAIT_LIMIT, [this] { return _entered; });
    }
    void Open() {
        std::lock_guard lock(_m);
        _open = true;
        _cv.notify_all();
    }

private:
    std::mutex _m;
    std::condition_variable _cv;
    bool _entered = false;
    bool _open = false;
};

}  // namespace

TEST(SaveDataProxy, RequestDuringAWriteIsWrittenByTheSameWorker) {
    SaveTestFolder folder;
    SaveFile& file = SaveFile::Instance();
    SaveFile::Dict dict{{"Player", "1"}};
    Gate gate;
    bool first = true;
    SaveDataProxy proxy([&]() -> std::optional<SaveFile::Snapshot> {
        auto snapshot = file.TakeSnapshot(dict);
        if (std::exchange(first, false)) gate.Wait();
        return snapshot;
    });
    proxy.StartSave();
    ASSERT_TRUE(gate.WaitEntered());
    file.SetEntry(dict, "Player", "2");
    proxy.StartSave();  // the worker is busy with "1": this request must not be lost
    EXPECT_TRUE(proxy.isRunning());
    gate.Open();
    ASSERT_TRUE(WaitIdle(proxy));
    EXPECT_EQ(SavedValue(folder, "Player"), "2");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{SAVE});
    EXPECT_FALSE(proxy.unsupport());
}

TEST(SaveDataProxy, FailedWriteKeepsOldSaveAndSwitchesToMainThread) {
    SaveTestFolder folder;
    SaveFile& file = SaveFile::Instance();
    SaveFile::Dict dict{{"Player", "old"}};
    std::string error;
    ASSERT_EQ(file.WriteImmediate(file.TakeSnapshot(dict), TolkEncryptCenter(), error),
              SaveFile::WriteResult::Written);
    const std::string before = folder.Read(SAVE);
    std::filesystem::create_directory(folder.path() / (SAVE + ".b"));  // the worker cannot make its copy

    file.SetEntry(dict, "Player", "new");
    SaveDataProxy proxy([&] { return std::optional(file.TakeSnapshot(dict)); });
    proxy.StartSave();
    ASSERT_TRUE(WaitIdle(proxy));
    EXPECT_TRUE(proxy.unsupport());
    EXPECT_EQ(folder.Read(SAVE), before);
    EXPECT_NE(proxy.TakeFailure().find("Is a directory"), std::string::npos);
    EXPECT_EQ(proxy.TakeFailure(), "");
}

TEST(SaveDataProxy, StopAbandonsAStuckWorkerAndLaterRequestsAreIgnored) {
    SaveTestFolder folder;
    auto gate = std::make_shared<Gate>();
    SaveFile::Dict dict{{"Player", "1"}};
    {
        SaveDataProxy proxy([gate, &dict]() -> std::optional<SaveFile::Snapshot> {
            gate->Wait();
            return std::nullopt;  // nothing to write: the stuck worker must end cleanly later
        });
        proxy.StartSave();
        ASSERT_TRUE(gate->WaitEntered());
        proxy.Stop();  // returns after at most half a second although the worker is stuck
        EXPECT_TRUE(proxy.isRunning());
        proxy.StartSave();
    }
    gate->Open();
    EXPECT_FALSE(folder.Has(SAVE));
}

// Run under the thread sanitizer: the worker snapshots and writes while the main thread keeps
// changing the dictionary, asking for delayed saves and writing immediate ones.
TEST(SaveDataProxy, BackgroundWriterRacesMainThreadFlushesAndImmediateSaves) {
    SaveTestFolder folder;
    SaveFile& file = SaveFile::Instance();
    const TolkEncryptCenter codec;
    SaveFile::Dict dict{{"Player", "0"}, {"Pad", std::string(4000, 'p')}};
    SaveDataProxy proxy([&] { return std::optional(file.TakeSnapshot(dict)); });
    constexpr int ROUNDS = 300;
    for (int i = 1; i <= ROUNDS; ++i) {
        file.SetEntry(dict, "Player", std::to_string(i));
        proxy.StartSave();
        if (i % 7 == 0) {
            std::string error;
            ASSERT_NE(file.WriteImmediate(file.TakeSnapshot(dict), codec, error),
                      SaveFile::WriteResult::Failed)
                << error;
            // Whatever the worker does meanwhile, the file never goes back behind this value.
            EXPECT_GE(std::stoi(SavedValue(folder, "Player")), i);
        }
    }
    ASSERT_TRUE(WaitIdle(proxy));
    EXPECT_FALSE(proxy.unsupport());
    EXPECT_EQ(SavedValue(folder, "Player"), std::to_string(ROUNDS));
}
