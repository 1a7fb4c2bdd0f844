/*
 * Checks the two services that spread work over frames: a shared list of objects ticked once per
 * update, and a component that runs queued actions one per frame and then reports completion. The
 * tick list is driven either directly through Update or by a behaviour on a GameObject that the
 * headless engine steps. Because the list is one shared instance, its contents and its safe mode
 * carry over between tests unless teardown resets them. Tests change the list or the queue from
 * inside a callback to fix what the current pass sees.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/framework/EnterFrame.h"
#include "game/framework/EnterFrameBehaviour.h"
#include "game/framework/FrameExecuteBehaviour.h"
#include "game/framework/IFrame.h"

namespace {

class Ticker : public IFrame {
public:
    Ticker(std::string name, std::vector<std::string>& calls) : _name(std::move(name)), _calls(calls) {}
    void Update() override {
        // The name is recorded before the hook runs, so a tick counts even when its hook changes
        // the list.
        _calls.push_back(_name);
        if (onTick) onTick();
    }
    std::function<void()> onTick;

private:
    std::string _name;
    // Held by reference, so the vector must outlive the ticker; the fixture's teardown empties the
    // frame list before its members are destroyed.
    std::vector<std::string>& _calls;
};

class FrameServicesTest : public ::testing::Test {
protected:
    // Runs after a failed test too. Without it, tickers would stay in the shared list and the
    // unsafe mode set by one test would leak into the next.
    void TearDown() override {
        frames.removeAll();
        frames.isSafe = true;
    }
    std::shared_ptr<Ticker> Make(const std::string& name) { return std::make_shared<Ticker>(name, calls); }

    engine::HeadlessEngine engine;
    EnterFrame& frames = EnterFrame::instance();
    std::vector<std::string> calls;
};

TEST_F(FrameServicesTest, SafeTickSkipsObjectsRemovedDuringItAndDefersObjectsAdded) {
    auto a = Make("a"), b = Make("b"), c = Make("c"), d = Make("d");
    a->onTick = [&] { frames.remove(c.get()); };
    b->onTick = [&] { frames.add(d); };
    frames.add(a);
    frames.add(b);
    frames.add(c);
    // A duplicate and a null are both ignored: "a" is recorded once per update.
    frames.add(a);
    frames.add(nullptr);

    // In safe mode a removes c before its turn, so c is skipped, and d, added by b, waits for the
    // next update. There a's removal finds nothing and b's second add of d is a duplicate, which
    // leaves a, b, d.
    frames.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    frames.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "d"}));
}

TEST_F(FrameServicesTest, UnsafeTickWalksTheLiveList) {
    frames.isSafe = false;
    auto a = Make("a"), b = Make("b");
    a->onTick = [&] { frames.add(b); };
    frames.add(a);
    // The list has one entry when the update begins; b is appended while a runs, and the walk over
    // the live list still reaches it in the same update.
    frames.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(FrameServicesTest, TheBehaviourPumpsEachFrameAndEmptiesTheListWhenDestroyed) {
    auto* pump = engine::GameObject::Create("pump")->AddComponent<EnterFrameBehaviour>();
    frames.add(Make("a"));
    engine.RunFrames(3);
    EXPECT_EQ(calls.size(), 3u);
    engine::Destroy(pump->gameObject());
    engine.RunFrame();
    EXPECT_EQ(frames.count(), 0u);
}

TEST_F(FrameServicesTest, FiveActionsRunInFiveConsecutiveFramesAndCompleteInTheFifth) {
    auto* go = engine::GameObject::Create("loader");
    auto* batch = go->AddComponent<FrameExecuteBehaviour>();
    // This reference turns false once the object is destroyed, which the last check uses; the raw
    // pointer could not tell.
    engine::Ref<engine::GameObject> object(go);
    std::vector<int> frameOfAction;
    std::vector<std::string> nameAtAction;
    for (int i = 0; i < 5; ++i)
        batch->AddCaller([&] {
            frameOfAction.push_back(engine::Time::frameCount);
            // Read while the action runs, the name shows how many finished before it, hence 0/5 up
            // to 4/5 and never 5/5.
            nameAtAction.push_back(object->name);
        });
    int completedFrame = 0;
    batch->onCompleted.push_back([&] { completedFrame = engine::Time::frameCount; });
    batch->StartDo();

    // Five actions take five frames. The checks count from the first action's frame, so they don't
    // depend on which frame that is.
    engine.RunFrames(6);
    ASSERT_EQ(frameOfAction.size(), 5u);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(frameOfAction[i], frameOfAction[0] + i);
    EXPECT_EQ(nameAtAction, (std::vector<std::string>{
                                "FrameExecuteBehaviour doing (0/5)", "FrameExecuteBehaviour doing (1/5)",
                                "FrameExecuteBehaviour doing (2/5)", "FrameExecuteBehaviour doing (3/5)",
                                "FrameExecuteBehaviour doing (4/5)"}));
    EXPECT_EQ(completedFrame, frameOfAction[4]);
    EXPECT_FALSE(object);
}

TEST_F(FrameServicesTest, ActionsQueuedLateRunBeforeCompletionAndAFailedActionIsNotRetried) {
    auto* batch = engine::GameObject::Create("loader")->AddComponent<FrameExecuteBehaviour>();
    std::vector<std::string> ran;
    batch->AddCaller([&] {
        ran.push_back("first");
        // Queued while the batch is running, this goes to the end, behind "fails", and still holds
        // back completion.
        batch->AddCaller([&] { ran.push_back("queued by first"); });
    });
    batch->AddCaller([&] {
        ran.push_back("fails");
        // The exception costs only this action: it is recorded once, and the batch goes on to the
        // queued action and completion.
        throw std::runtime_error("bad table");
    });
    batch->onCompleted.push_back([&] { ran.push_back("completed"); });
    batch->StartDo();
    engine.RunFrame();
    // The total here is still 2, without the action that "first" queues while running.
    EXPECT_EQ(batch->gameObject()->name, "FrameExecuteBehaviour doing (0/2)");

    engine.RunFrames(4);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "fails", "queued by first", "completed"}));
}

}  // namespace
