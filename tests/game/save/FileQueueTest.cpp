/*
 * Runs the save and read queues through whole engine frames and checks order, completion callbacks
 * and what stays queued. Adding only queues an entry; the work happens in RunFrame, so each test
 * creates its HeadlessEngine before it uses a manager. The managers are shared instances, which is
 * why the read test takes its unfinished tasks out again at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "game/save/FileReadManager.h"
#include "game/save/FileSaveManager.h"
#include "game/save/FileSaveObjectQuest.h"
#include "game/save/FileSaveQuest.h"
#include "tests/game/save/SaveTestFolder.h"

namespace {

// Read only counts, so the number of calls shows how the queue drives a task. The count is never
// reset: a task that has completed once still reports completed when it is added again.
class CountingRead : public FileReadTask {
public:
    explicit CountingRead(int needed) : _needed(needed) {}
    void Read() override { ++reads; }
    bool IsCompleted() override { return _needed >= 0 && reads >= _needed; }
    int reads = 0;

private:
    int _needed;  // < 0: never completes
};

TEST(FileQueues, SaveQuestsWriteInOrderAndLeaveTheQueue) {
    engine::HeadlessEngine engine;
    SaveTestFolder folder;
    FileSaveManager* manager = FileSaveManager::Instance();
    std::vector<std::string> done;
    auto text = std::make_shared<FileSaveQuest>("q/a.txt", std::string("文本"));
    text->onCompleted = [&](FileSaveQuest&) { done.push_back("text"); };
    auto bytes = std::make_shared<FileSaveQuest>("q/b.bin", std::vector<std::uint8_t>{1, 2, 3});
    bytes->onCompleted = [&](FileSaveQuest&) { done.push_back("bytes"); };
    auto object = std::make_shared<FileSaveObjectQuest>("q/c.bin", nlohmann::json{{"level", 2}});
    object->onCompleted = [&](FileSaveObjectQuest&) { done.push_back("object"); };
    manager->Add(text);
    // Adding the same quest again or a null one changes nothing, so five calls leave three
    // entries.
    manager->Add(text);
    manager->Add(nullptr);
    manager->Add(bytes);
    manager->Add(object);
    EXPECT_EQ(manager->count(), 3u);
    // The cap of ten frames makes a stuck queue fail the checks below instead of looping forever.
    for (int i = 0; i < 10 && manager->count() > 0; ++i) engine.RunFrame();

    EXPECT_EQ(done, (std::vector<std::string>{"text", "bytes", "object"}));
    EXPECT_EQ(folder.Read("q/a.txt"), "文本");
    EXPECT_EQ(folder.Read("q/b.bin"), std::string("\x01\x02\x03"));
    EXPECT_EQ(FileManager::Instance().GetSaveObject<nlohmann::json>("q/c.bin"),
              (nlohmann::json{{"level", 2}}));
    EXPECT_FALSE(text->IsNeedSave());
}

TEST(FileQueues, ReadTasksFinishInOrderAndAnUnfinishedOneIsResumedNextFrame) {
    engine::HeadlessEngine engine;
    FileReadManager* manager = FileReadManager::Instance();
    auto slow = std::make_shared<CountingRead>(3);
    auto quick = std::make_shared<CountingRead>(1);
    auto never = std::make_shared<CountingRead>(-1);
    std::vector<FileReadTask*> finished;
    for (auto* t : {slow.get(), quick.get()})
        t->onCompleted = [&](FileReadTask& task) { finished.push_back(&task); };
    manager->Add(slow);
    manager->Add(quick);
    engine.RunFrame();
    EXPECT_EQ(finished, (std::vector<FileReadTask*>{slow.get(), quick.get()}));
    // One frame was enough for all three reads: the queue calls an unfinished task again within
    // the frame.
    EXPECT_EQ(slow->reads, 3);
    EXPECT_EQ(manager->count(), 0u);

    // A task that never completes holds the queue within the frame's budget, frame after frame.
    manager->Add(never);
    manager->Add(quick);
    engine.RunFrame();
    const int readsAfterOneFrame = never->reads;
    // How many reads fit into the budget isn't fixed, so only growth is checked.
    EXPECT_GT(readsAfterOneFrame, 0);
    engine.RunFrame();
    EXPECT_GT(never->reads, readsAfterOneFrame);
    // Still the one read from the first round: quick waited behind never and wasn't touched.
    EXPECT_EQ(quick->reads, 1);
    manager->removeFromList({never, quick});
    EXPECT_EQ(manager->count(), 0u);
}

}  // namespace
