/*
 * Checks two event systems: dispatchers attached to GameObjects, whose events run listeners by
 * priority and can bubble up the parent chain, and a shared center that calls handlers by event
 * type. Handlers append labels to one vector, so an expectation fixes which ones ran and in what
 * order. The flags that end propagation sit on the event itself, so a listener or the test can set
 * them and the dispatcher acts on them. The center is reached through a static accessor and
 * outlives a test, so the test that uses it has to empty it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/ASEvent.h"
#include "game/framework/BaseEvent.h"
#include "game/framework/EventCenter.h"
#include "game/framework/EventDispatcherImpl.h"
#include "game/framework/MonoEventDispatcher.h"

namespace {

class EventDispatcherTest : public ::testing::Test {
protected:
    // Two calls give two separate listeners even for the same label, so a test that later moves or
    // removes a listener must keep the returned object. The lambda writes through this and must
    // not run after the fixture is gone.
    EventListener Record(const std::string& label) {
        return EventListener([this, label](ASEvent&) { calls.push_back(label); });
    }
    engine::HeadlessEngine engine;
    std::vector<std::string> calls;
};

TEST_F(EventDispatcherTest, ListenersRunByPriorityAndAReaddedOneOnlyMoves) {
    EventDispatcherImpl dispatcher(nullptr);
    auto one = Record("1");
    dispatcher.AddEventListener("tap", one, 1);
    dispatcher.AddEventListener("tap", Record("5"), 5);
    dispatcher.AddEventListener("tap", Record("3"), 3);
    ASEvent tap("tap");
    dispatcher.DispatchEvent(tap);
    EXPECT_EQ(calls, (std::vector<std::string>{"5", "3", "1"}));

    calls.clear();
    // Adding the same listener for the same type again replaces its priority: it moves from 1 to 9
    // and now runs first. A second entry would have put "1" in the result twice.
    dispatcher.AddEventListener("tap", one, 9);
    dispatcher.DispatchEvent(tap);
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "5", "3"}));

    dispatcher.RemoveEventListener("tap", one);
    EXPECT_TRUE(dispatcher.HasEventListener("tap"));
    EXPECT_FALSE(dispatcher.HasEventListener("drag"));
}

TEST_F(EventDispatcherTest, BubblingReachesTheNearestAncestorWithADispatcher) {
    // The chain is leaf, middle, root, and middle gets no dispatcher, so a bubbling event has to
    // step over it to reach root.
    auto* root = engine::GameObject::Create("root");
    auto* middle = engine::GameObject::Create("middle", root);
    auto* leaf = engine::GameObject::Create("leaf", middle);
    auto* rootDispatcher = MonoEventDispatcher::Get(root);
    auto* leafDispatcher = MonoEventDispatcher::Get(leaf);
    // A second Get on the same object returns the dispatcher already there; a new one would have
    // none of the listeners added earlier.
    EXPECT_EQ(MonoEventDispatcher::Get(leaf), leafDispatcher);

    std::vector<IEventDispatcher*> senders;
    rootDispatcher->AddEventListener("tap", EventListener([&](ASEvent& e) {
                                         calls.push_back("root");
                                         // sender stays the dispatcher where the event started,
                                         // while currSender is the one whose listeners are
                                         // running. Of the three cases below just the first gets
                                         // here, so the final check on senders describes that one.
                                         senders = {e.sender(), e.currSender()};
                                     }));
    leafDispatcher->AddEventListener("tap", Record("leaf"));

    struct Case {
        bool bubbles;
        bool stopPropagation;
        std::vector<std::string> expected;
    };
    for (const Case& c :
         {Case{true, false, {"leaf", "root"}}, Case{false, false, {"leaf"}}, Case{true, true, {"leaf"}}}) {
        calls.clear();
        ASEvent tap("tap", c.bubbles);
        // Set before dispatch, the flag still lets the leaf's own listeners run and blocks only
        // the climb to the ancestors.
        tap.needStopPropagation = c.stopPropagation;
        leafDispatcher->DispatchEvent(tap);
        EXPECT_EQ(calls, c.expected);
    }
    EXPECT_EQ(senders, (std::vector<IEventDispatcher*>{leafDispatcher, rootDispatcher}));
}

TEST_F(EventDispatcherTest, StopImmediatePropagationEndsTheLevelButStillBubbles) {
    auto* parent = engine::GameObject::Create("parent");
    auto* child = engine::GameObject::Create("child", parent);
    auto* childDispatcher = MonoEventDispatcher::Get(child);
    childDispatcher->AddEventListener("tap", EventListener([&](ASEvent& e) {
                                          calls.push_back("child first");
                                          // Priority 2 puts this listener ahead of the one at 1,
                                          // which the flag then silences. The flag ends this level
                                          // alone, so the parent's listener still runs.
                                          e.needStopImmediatePropagation = true;
                                      }),
                                      2);
    childDispatcher->AddEventListener("tap", Record("child second"), 1);
    MonoEventDispatcher::Get(parent)->AddEventListener("tap", Record("parent"));

    ASEvent tap("tap", true);
    childDispatcher->DispatchEvent(tap);
    EXPECT_EQ(calls, (std::vector<std::string>{"child first", "parent"}));

    // The clone keeps the type but not the bubbling: tap was built with true and its copy reports
    // false.
    auto copy = tap.clone();
    EXPECT_EQ(copy->type(), "tap");
    EXPECT_FALSE(copy->bubbles());
}

TEST_F(EventDispatcherTest, EventCenterCallsEachOnceInOrderAddedWalkingTheLiveList) {
    auto& center = EventCenter::GetInstance();
    EventCenterHandler first([&](BaseEvent&) { calls.push_back("first"); });
    // Declared empty first because the lambda assigned next captures it by reference, to pass the
    // very handler that was added to the removal call.
    EventCenterHandler removesItself;
    removesItself = EventCenterHandler([&](BaseEvent&) {
        calls.push_back("removes itself");
        center.RemoveEventListener("score", removesItself);
    });
    EventCenterHandler last([&](BaseEvent&) { calls.push_back("last"); });
    center.AddEventListener("score", first);
    // The center ignores a handler it already holds for the type, so "first" appears once per
    // dispatch.
    center.AddEventListener("score", first);
    center.AddEventListener("score", removesItself);
    center.AddEventListener("score", last);

    BaseEvent score("score");
    score.StopImmediatePropagation();  // not consulted by the center
    // The list is first, removesItself, last. Removal at index 1 shifts last down to index 1 while
    // the walk moves on to index 2 and ends.
    center.DispatchEvent(score);
    // Walking the live list by position: the one after a removed callback is skipped.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "removes itself"}));

    calls.clear();
    center.DispatchEvent(score);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));

    score.Reset();
    EXPECT_TRUE(score.Type.empty());
    EXPECT_FALSE(score.NeedStopImmediatePropagation);
    // The handlers refer to locals of this test and the center outlives it, so they must be
    // dropped before the test returns. The dispatch that follows shows that an emptied center
    // accepts an event.
    center.Clear();
    center.DispatchEvent(score);
}

}  // namespace
