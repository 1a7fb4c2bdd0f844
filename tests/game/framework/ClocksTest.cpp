/*
 * Checks the time helpers: rounding to seconds since 2019, the queue of step quests, tasks that
 * end at a given time, and the world clock that can be paused. Time is never waited for: the tests
 * install their own UTC clock, set the shared play time by hand and call Update themselves. The
 * managers are shared instances and the clock is global, so ClocksTest resets the clock and the
 * world objects after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "game/framework/BaseRealTimeTask.h"
#include "game/framework/CoreTimeEventsQuest.h"
#include "game/framework/CoreTimeManager.h"
#include "game/framework/ITimeFrame.h"
#include "game/framework/RealTimeTaskManager.h"
#include "game/framework/TimeUtil.h"
#include "game/framework/WorldTimeManager.h"

namespace {

using namespace std::chrono;

// Midnight UTC as Unix time: 17,897 days after the start of 1970, times 86,400 seconds.
constexpr sys_seconds JAN_1_2019{seconds{1546300800}};

TEST(TimeUtilTest, SecondsSince2019RoundToTheNearestWithHalvesToEven) {
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2, while 2.501 is
    // past the half and gives 3. Times before 2019 are negative.
    const std::vector<std::pair<system_clock::duration, std::int64_t>> cases = {
        {hours{24}, 86400},      {milliseconds{499}, 0},  {milliseconds{500}, 0}, {milliseconds{1500}, 2},
        {milliseconds{2500}, 2}, {milliseconds{2501}, 3}, {-seconds{1}, -1},
    };
    for (const auto& [offset, expected] : cases)
        EXPECT_EQ(TimeUtil::ToSec2019(JAN_1_2019 + offset), expected)
            << duration_cast<milliseconds>(offset).count();

    TimeUtil::SetUtcClock([] { return JAN_1_2019 + hours{24}; });
    EXPECT_EQ(TimeUtil::GetCurrentSec2019(), 86400);
    // Passing null brings back the real clock, which is far more than one day past the start of
    // 2019.
    TimeUtil::SetUtcClock(nullptr);
    EXPECT_GT(TimeUtil::GetCurrentSec2019(), 86400);
}

class ClocksTest : public ::testing::Test {
protected:
    // A test's clock may refer to its local variables, so it must not stay installed after the
    // test has ended.
    void TearDown() override {
        TimeUtil::SetUtcClock(nullptr);
        WorldTimeManager::removeAll();
    }
    engine::HeadlessEngine engine;
    std::vector<std::string> calls;
};

// By frame: "first 1", "first 2", first leaves the queue, "second 1", second leaves, nothing. A
// quest is thus removed one frame after its last step, and the next one starts a frame later
// still.
TEST_F(ClocksTest, QueuedQuestsAdvanceOneAtATimeAndCompleteAFrameAfterTheirLastStep) {
    auto first = std::make_shared<CoreTimeEventsQuest>();
    first->AddStep([&] { calls.push_back("first 1"); });
    first->AddStep([&] { calls.push_back("first 2"); });
    auto second = std::make_shared<CoreTimeEventsQuest>();
    second->AddStep([&] { calls.push_back("second 1"); });
    auto* runner = CoreTimeManager::Instance();
    runner->Add(first);
    runner->Add(second);
    // Adding a queued quest again or adding null has no effect; otherwise the first count below
    // would be more than 2.
    runner->Add(first);
    runner->Add(nullptr);

    std::vector<std::size_t> queued;
    for (int frame = 0; frame < 6; ++frame) {
        runner->Update();
        queued.push_back(runner->count());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "second 1"}));
    EXPECT_EQ(queued, (std::vector<std::size_t>{2, 2, 1, 1, 0, 0}));
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_FALSE(first->IsNeedSave());
}

// Writes its start and end into a shared list, so the order across several tasks can be checked.
class NamedTask : public BaseRealTimeTask {
public:
    NamedTask(std::string name, std::int64_t end, std::vector<std::string>& calls)
        : _name(std::move(name)), _calls(calls) {
        endTime = end;
    }
    void StartNotify() override { _calls.push_back("start " + _name); }
    void EndNotify() override { _calls.push_back("end " + _name); }

private:
    std::string _name;
    // Held by reference, so the list must outlive the task; here it belongs to the fixture.
    std::vector<std::string>& _calls;
};

// Has no behaviour of its own; it shows that GetTask picks by type, finding 2 of the 3 tasks
// added.
class OtherTask : public BaseRealTimeTask {};

TEST_F(ClocksTest, RealTimeTasksEndInListOrderAtHalfSecondChecks) {
    std::int64_t now = 100;
    // The clock reads the local variable by reference, so assigning to now moves the time without
    // installing a new clock.
    TimeUtil::SetUtcClock([&] { return JAN_1_2019 + seconds{now}; });
    auto* tasks = RealTimeTaskManager::Instance();
    auto late = std::make_shared<NamedTask>("late", 105, calls);
    tasks->Add(late);
    tasks->Add(std::make_shared<NamedTask>("due", 100, calls));
    tasks->Add(std::make_shared<OtherTask>());
    EXPECT_EQ(tasks->GetTask<NamedTask>().size(), 2u);

    TimeUtil::shareRealTimeSincePlay = 10.0f;
    // At time 100 the task ending at 100 is already due, since reaching the end time is enough;
    // the one ending at 105 stays.
    tasks->Update();  // the first check runs at once
    now = 105;
    TimeUtil::shareRealTimeSincePlay = 10.5f;
    tasks->Update();  // not more than 0.5 s later: no check
    EXPECT_TRUE(tasks->HasTask(late.get()));
    TimeUtil::shareRealTimeSincePlay = 10.6f;
    // 0.6 seconds after the last check, so this one runs and ends the late task, which has been
    // due since now became 105.
    tasks->Update();

    EXPECT_EQ(calls, (std::vector<std::string>{"start late", "start due", "end due", "end late"}));
    EXPECT_FALSE(tasks->HasTask(late.get()));
    EXPECT_TRUE(tasks->GetTask<NamedTask>().empty());
}

// Records its name on each update; keep decides whether it goes on while the world clock is
// stopped.
class WorldFrame : public ITimeFrame {
public:
    WorldFrame(std::string name, bool keep, std::vector<std::string>& calls)
        : _name(std::move(name)), _keep(keep), _calls(calls) {}
    void Update() override { _calls.push_back(_name); }
    bool keepPlaying() override { return _keep; }

private:
    std::string _name;
    bool _keep;
    std::vector<std::string>& _calls;
};

// The three updates give "always" while stopped, "paused" and "always" while playing, and "always"
// alone once the other is removed.
TEST_F(ClocksTest, WorldClockTicksOnlyWhilePlayingExceptForObjectsThatKeepPlaying) {
    auto* world = WorldTimeManager::Instance();
    std::vector<bool> changes;
    world->onTimeStatusChange = [&](bool playing) { changes.push_back(playing); };
    auto paused = std::make_shared<WorldFrame>("paused", false, calls);
    WorldTimeManager::Add(paused);
    WorldTimeManager::Add(std::make_shared<WorldFrame>("always", true, calls));
    // A second add of the same object must be ignored, or "paused" would appear twice in the
    // second update.
    WorldTimeManager::Add(paused);

    world->Update();
    world->SetIsPlaying(true);
    world->SetIsPlaying(true);
    world->Update();
    WorldTimeManager::Remove(paused.get());
    world->Update();

    EXPECT_EQ(calls, (std::vector<std::string>{"always", "paused", "always", "always"}));
    // One entry for two calls: setting the state it already has does not notify again.
    EXPECT_EQ(changes, std::vector<bool>{true});
}

}  // namespace
