/*
 * Checks the module event bus, which routes an event to handlers registered for its exact class,
 * and the waits built on it, which collect several events and then dispatch one of their own. A
 * dispatch runs the class handlers first and the waiting handlers after them, synchronously, so
 * nested dispatches finish before the outer one continues. Handlers stay registered for the life
 * of the process, which shapes the tests: they use numbered event classes of their own and share
 * results through reference-counted pointers. Waits, in contrast, must unsubscribe once complete,
 * and several tests check that the count of waiting handlers is back at zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/CommonEventList.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/WaitingModuleEvent.h"
#include "tests/game/framework/BusDispatch.h"

namespace {

// The manager lives for the whole process, so each test routes its own event
// classes: a handler left by one test is never reached by another.
template <int N>
class Probe : public ModuleEvent {
    // Every N makes a separate class for routing, yet the name is plain "Probe" for all of them,
    // so names can't tell two probes apart.
    MODULE_EVENT_CLASS(Probe)
};
template <int N>
class ProbeChild : public Probe<N> {
    // Derives from the probe with the same N, to show that dispatching a derived event doesn't
    // reach the handlers of its base class.
    MODULE_EVENT_CLASS(ProbeChild)
};

using Calls = std::shared_ptr<std::vector<std::string>>;

// The returned handler shares ownership of the vector, since the bus keeps it after the fixture
// has been destroyed.
ModuleDelegate Record(Calls calls, std::string label) {
    return [calls, label](const std::shared_ptr<ModuleEvent>& evt) {
        calls->push_back(label + ":" + evt->ToString());
    };
}

class ModuleEventManagerTest : public ::testing::Test {
protected:
    engine::HeadlessEngine engine;
    ModuleEventManager& bus = ModuleEventManager::instance();
    Calls calls = std::make_shared<std::vector<std::string>>();
};

TEST_F(ModuleEventManagerTest, EventsNameThemselvesWithTheirLiteralClassNames) {
    const std::vector<std::pair<std::shared_ptr<ModuleEvent>, std::string>> cases = {
        {std::make_shared<MEvent_SaveInit>(), "MEvent_SaveInit"},
        {std::make_shared<MEvent_StartEnterGameScene>(), "MEvent_StartEnterGameScene"},
        {std::make_shared<MEvent_LevelUISubCloseImmediately>(), "MEvent_LevelUISubCloseImmediately"},
        {std::make_shared<MEvent_PinboardUIStageClearOpen>(), "MEvent_PinboardUIStageClearOpen"},
        {std::make_shared<MEvent_GuideSingleGameHide>(), "MEvent_GuideSingleGameHide"},
    };
    for (const auto& [evt, name] : cases) EXPECT_EQ(evt->ToString(), name);
    // Classes are told apart by the address of their TYPE, so two event classes must not share one
    // object.
    EXPECT_NE(&MEvent_SaveInit::TYPE, &MEvent_SaveIsRead::TYPE);
}

TEST_F(ModuleEventManagerTest, RoutesByExactClassInOrderAddedWithDuplicatesRunningTwice) {
    auto second = Record(calls, "second");
    bus.addEvent<Probe<1>>(Record(calls, "first"));
    bus.addEvent<Probe<1>>(second);
    // Adding makes no duplicate check, so second runs twice per dispatch. It also counts twice
    // below: the no-op, first, second and second make 4.
    bus.addEvent<Probe<1>>(second);
    bus.addEvent<ProbeChild<1>>(Record(calls, "child"));

    Dispatch(std::make_shared<Probe<1>>());
    Dispatch(std::make_shared<ProbeChild<1>>());
    // A class with no handler list reaches nobody and logs nothing.
    engine::LogCapture log;
    Dispatch(std::make_shared<Probe<2>>());

    EXPECT_EQ(*calls,
              (std::vector<std::string>{"first:Probe", "second:Probe", "second:Probe", "child:ProbeChild"}));
    EXPECT_TRUE(log.lines().empty());
    // The list starts with its no-op, so it is never empty.
    EXPECT_EQ(bus.handlerCount(Probe<1>::TYPE), 4u);
}

TEST_F(ModuleEventManagerTest,
       NestedDispatchEndsBeforeTheNextOuterHandlerAndLateHandlersWaitForTheNextDispatch) {
    // This handler uses the fixture and stays on the bus afterwards, so no other test may dispatch
    // Probe<3>.
    bus.addEvent<Probe<3>>([this](const std::shared_ptr<ModuleEvent>&) {
        calls->push_back("outer-1");
        Dispatch(std::make_shared<Probe<4>>());
        // Added while the list for this class is being walked, so the current dispatch doesn't
        // call it.
        bus.addEvent<Probe<3>>(Record(calls, "late"));
    });
    bus.addEvent<Probe<3>>(Record(calls, "outer-2"));
    bus.addEvent<Probe<4>>(Record(calls, "inner"));

    Dispatch(std::make_shared<Probe<3>>());
    EXPECT_EQ(*calls, (std::vector<std::string>{"outer-1", "inner:Probe", "outer-2:Probe"}));

    calls->clear();
    // The second dispatch calls "late" once and also registers another copy of it for the third.
    // Checking the last entry is enough to show that the first copy has now run.
    Dispatch(std::make_shared<Probe<3>>());
    EXPECT_EQ(calls->back(), "late:Probe");
}

TEST_F(ModuleEventManagerTest, HandlerFailureReachesTheDispatcherAndEndsTheDispatch) {
    // The bus doesn't catch what a handler throws: the caller of the dispatch gets it, and
    // "after", next in the list, is not called.
    bus.addEvent<Probe<5>>([](const std::shared_ptr<ModuleEvent>&) { throw std::runtime_error("boom"); });
    bus.addEvent<Probe<5>>(Record(calls, "after"));
    EXPECT_THROW(Dispatch(std::make_shared<Probe<5>>()), std::runtime_error);
    EXPECT_TRUE(calls->empty());
}

TEST_F(ModuleEventManagerTest, WaitCompletesOnceWhateverTheOrderOfArrival) {
    struct Case {
        std::vector<int> arrivals;  // 0 is A, 1 is B
        // Total completions after each arrival. In 0, 0, 1 the repeated A doesn't stand in for B,
        // so the counts are 0, 0, 1; in 0, 1, 0, 1 the second pair adds nothing and the count
        // stays at 1.
        std::vector<int> completedAfter;
    };
    const std::vector<Case> cases = {
        {{0, 1}, {0, 1}},
        {{1, 0}, {0, 1}},
        {{0, 0, 1}, {0, 0, 1}},
        {{0, 1, 0, 1}, {0, 1, 1, 1}},
    };
    // Registered once, outside the loop. Inside it, every case would add another handler to the
    // bus and one completion would be counted several times.
    bus.addEvent<Probe<8>>(Record(calls, "done"));
    for (const auto& c : cases) {
        calls->clear();
        auto wait = WaitingModuleEvent::Create();
        wait->AddWaitingEvent<Probe<6>>();
        wait->AddWaitingEvent<Probe<7>>();
        // The repeat is dropped, leaving two entries. Both read "Probe", so the duplicate has to
        // be recognised by class; comparing names would have dropped Probe<7> as well.
        wait->AddWaitingEvent<Probe<6>>();
        EXPECT_EQ(wait->eventList, (std::vector<std::string>{"Probe", "Probe"}));
        wait->StartWaiting(std::make_shared<Probe<8>>());
        wait.reset();  // the subscription keeps it alive

        std::vector<int> completions;
        for (int a : c.arrivals) {
            if (a == 0) Dispatch(std::make_shared<Probe<6>>());
            if (a == 1) Dispatch(std::make_shared<Probe<7>>());
            completions.push_back(static_cast<int>(calls->size()));
        }
        EXPECT_EQ(completions, c.completedAfter);
        // A completed wait has taken itself off the bus, so the next case starts with no leftover
        // subscription.
        EXPECT_EQ(bus.receiveHandlerCount(), 0u);
    }
}

TEST_F(ModuleEventManagerTest, WaitLogsInDebugModeAndDestroysItsObject) {
    engine::LogCapture log;
    auto wait = WaitingModuleEvent::Create();
    wait->debugMode = true;
    wait->AddWaitingEvent<MEvent_SaveInitCompleted>();
    wait->AddWaitingEvent<MEvent_LevelUIOpened>();
    wait->StartWaiting(std::make_shared<MEvent_StartLoadingUIClose>());
    // A running wait owns a GameObject with this name in the scene, which must be gone after
    // completion.
    ASSERT_NE(engine::GameObject::Find("WaitingForModuleEvent"), nullptr);

    // The events arrive in the reverse of the order they were added, and the log follows the
    // arrivals.
    Dispatch(std::make_shared<MEvent_LevelUIOpened>());
    Dispatch(std::make_shared<MEvent_SaveInitCompleted>());
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"receive MEvent_LevelUIOpened", "receive MEvent_SaveInitCompleted",
                                        "waiting completed!"}));
    // The object is looked for after a frame has run, by which time its destruction has taken
    // effect.
    engine.RunFrame();
    EXPECT_EQ(engine::GameObject::Find("WaitingForModuleEvent"), nullptr);
}

TEST_F(ModuleEventManagerTest, WaitWithoutCompletionEventEndsSilently) {
    engine::LogCapture log;
    auto wait = WaitingModuleEvent::Create();
    wait->AddWaitingEvent<Probe<9>>();
    std::weak_ptr<WaitingModuleEvent> watch = wait;
    // With no completion event there is nothing to dispatch at the end. After the reset below the
    // subscription is the last owner, so finishing must both unsubscribe and free the wait, which
    // the expired pointer confirms.
    wait->StartWaiting(nullptr);
    wait.reset();

    Dispatch(std::make_shared<Probe<9>>());
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(bus.receiveHandlerCount(), 0u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ModuleEventManagerTest, WaitingHandlersRunAfterClassHandlersIncludingAWaitStartedByOne) {
    bus.addEvent<Probe<10>>([this](const std::shared_ptr<ModuleEvent>&) {
        calls->push_back("class");
        auto wait = WaitingModuleEvent::Create();
        // The wait is for the very event being dispatched. Waiting handlers are walked after class
        // handlers, so the wait subscribed here still receives it: "class" is recorded, the wait
        // completes at once, and Probe<11> records "completed".
        wait->AddWaitingEvent<Probe<10>>();
        wait->StartWaiting(std::make_shared<Probe<11>>());
    });
    bus.addEvent<Probe<11>>(Record(calls, "completed"));

    Dispatch(std::make_shared<Probe<10>>());
    EXPECT_EQ(*calls, (std::vector<std::string>{"class", "completed:Probe"}));
}

TEST_F(ModuleEventManagerTest, DispatchingTheSharedEventsAllocatesNothing) {
    auto* list = CommonEventList::Instance();
    list->Init();
    // Shared state: the handlers outlive this test.
    auto received = std::make_shared<int>(0);
    for (int i = 0; i < 3; ++i)
        bus.addEvent<MEvent_PlayerPointChange>([received](const std::shared_ptr<ModuleEvent>& evt) {
            // This comparison runs inside the measured loop, so naming an event must not allocate
            // either. The counter is shared by pointer because the handler stays on the bus.
            if (evt->ToString() == "MEvent_PlayerPointChange") ++*received;
        });
    // An active wait walks its list too.
    auto wait = WaitingModuleEvent::Create();
    wait->AddWaitingEvent<Probe<12>>();
    wait->StartWaiting(nullptr);

    // Taken after the setup, so that adding handlers and starting the wait are not counted.
    const long before = AllocationCount();
    for (int i = 0; i < 100; ++i) {
        bus.dispatchEvent(list->pointEvt);
        bus.dispatchEvent(list->flushEvt);
        bus.dispatchEvent(list->saveEvt);
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    // Three handlers times 100 dispatches of pointEvt; the flush and save events don't reach them.
    EXPECT_EQ(*received, 300);
    // Completes the wait so that its subscription doesn't remain for later tests, which expect
    // zero waiting handlers.
    Dispatch(std::make_shared<Probe<12>>());
}

TEST_F(ModuleEventManagerTest, CommonEventListHoldsSevenDistinctSharedInstances) {
    auto* list = CommonEventList::Instance();
    // Called here as well, so the test doesn't depend on another one having filled the list.
    list->Init();
    const std::vector<std::pair<std::shared_ptr<ModuleEvent>, std::string>> fields = {
        {list->flushEvt, "MEvent_GameSaveFlush"},         {list->saveEvt, "MEvent_GameSave"},
        {list->sendRedoEvt, "MEvent_PlayerSendCostRedo"}, {list->sendResetEvt, "MEvent_PlayerSendCostReset"},
        {list->redoEvt, "MEvent_PlayerCostRedo"},         {list->resetEvt, "MEvent_PlayerCostReset"},
        {list->pointEvt, "MEvent_PlayerPointChange"},
    };
    for (const auto& [evt, name] : fields) {
        ASSERT_TRUE(evt);
        EXPECT_EQ(evt->ToString(), name);
    }
    // Asking again must give the same event object, since senders reuse these instances instead of
    // building new ones.
    EXPECT_EQ(CommonEventList::Instance()->pointEvt, list->pointEvt);
}

}  // namespace
