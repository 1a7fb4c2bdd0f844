/*
 * Checks how modules hosted on GameObjects come alive over the first frames and how their
 * processors talk through the event bus. In the first frame the modules, in the order added,
 * register their processors and run their own Init; the processors' Init follows one frame later.
 * Handlers run synchronously and write log lines, so a single captured log shows the nesting of
 * handlers, the host's messages and the progress of a wait. Tests that care about later events
 * therefore run two frames and clear the log first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/framework/Module.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/ModuleHost.h"
#include "game/framework/Processor.h"
#include "game/framework/WaitingModuleEvent.h"
#include "tests/game/framework/BusDispatch.h"

namespace {

// Small stand-ins for the save initialisation chain; each step writes a log
// line, so the order of handlers and the wait's own lines can be read together.
class TestSaveProcessor : public Processor {
public:
    // This string also names the processor's GameObject, as the lookup by path in the first test
    // shows, and it appears in the registration messages.
    static constexpr std::string_view CLASS_NAME = "TestSaveProcessor";
    void Init() override { engine::Log::Write("save init"); }

protected:
    std::vector<Handler> handlers() override {
        // Both dispatches happen inside this handler and finish before it goes on. One
        // MEvent_SaveInit therefore gives "save reads", "player builds", "save completes", "scene
        // loads", in that order.
        return {On<MEvent_SaveInit>([] {
            engine::Log::Write("save reads");
            Dispatch(std::make_shared<MEvent_SaveIsRead>());
            engine::Log::Write("save completes");
            Dispatch(std::make_shared<MEvent_SaveInitCompleted>());
        })};
    }
};

class TestPlayerProcessor : public Processor {
public:
    static constexpr std::string_view CLASS_NAME = "TestPlayerProcessor";

protected:
    std::vector<Handler> handlers() override {
        return {On<MEvent_SaveIsRead>([] { engine::Log::Write("player builds"); })};
    }
};

class TestSceneProcessor : public Processor {
public:
    static constexpr std::string_view CLASS_NAME = "TestSceneProcessor";

protected:
    std::vector<Handler> handlers() override {
        // On takes a handler without parameters as well as one that receives the concrete event
        // class, which the second handler needs to read sceneName.
        return {On<MEvent_SaveInitCompleted>([] { engine::Log::Write("scene loads"); }),
                On<MEvent_StartEnterGameScene>([](const MEvent_StartEnterGameScene& e) {
                    engine::Log::Write("scene entered " + e.sceneName);
                })};
    }
};

class TestGuideProcessor : public Processor {
public:
    static constexpr std::string_view CLASS_NAME = "TestGuideProcessor";

protected:
    std::vector<Handler> handlers() override {
        // Listens to the same event as the scene processor. Its module is added later, so its
        // handler is registered later and runs second.
        return {On<MEvent_StartEnterGameScene>([] { engine::Log::Write("guide entered"); })};
    }
};

class TestSaveModule : public Module {
public:
    static constexpr std::string_view CLASS_NAME = "TestSaveModule";

protected:
    void listProcessors() override {
        RegistProcessor<TestSaveProcessor>();
        RegistProcessor<TestPlayerProcessor>();
        // A second registration of a class is refused.
        EXPECT_EQ(RegistProcessor<TestPlayerProcessor>(), nullptr);
    }
};

class TestSceneModule : public Module {
public:
    static constexpr std::string_view CLASS_NAME = "TestSceneModule";
    void Init() override {
        engine::Log::Write("scene module init");
        // Init runs after this module's processors are registered.
        auto evt = std::make_shared<MEvent_StartEnterGameScene>();
        // Filled in before the dispatch, because the handlers read it synchronously.
        evt->sceneName = "Scene/MainGame";
        Dispatch(evt);
    }

protected:
    void listProcessors() override { RegistProcessor<TestSceneProcessor>(); }
};

class TestGuideModule : public Module {
public:
    static constexpr std::string_view CLASS_NAME = "TestGuideModule";

protected:
    void listProcessors() override { RegistProcessor<TestGuideProcessor>(); }
};

class ModuleTest : public ::testing::Test {
protected:
    engine::HeadlessEngine engine;
    engine::LogCapture log;
};

TEST_F(ModuleTest, ModulesRegisterTheirProcessorsAtTheirFirstFrameInTheOrderAdded) {
    auto& host = ModuleHost::Instance();
    auto* save = host.AddModule<TestSaveModule>();
    host.AddModule<TestSceneModule>();
    host.AddModule<TestGuideModule>();

    // Nothing is registered before the first frame: this event reaches no one.
    Dispatch(std::make_shared<MEvent_SaveIsRead>());
    // The log has no "player builds", so the event sent above was neither delivered nor kept for
    // later. The save module comes first with its refused registration, then the scene module with
    // its Init.
    engine.RunFrame();
    // The scene module's Init reached its own processor, not yet the guide's.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"RegistProcessor : TestPlayerProcessor is already registered",
                                        "scene module init", "scene entered Scene/MainGame"}));

    log.Clear();
    engine.RunFrame();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"save init"});  // processors' Init, a frame later

    ASSERT_NE(save->GetProcessor<TestPlayerProcessor>(), nullptr);
    // The lookup covers the module's own processors; one that belongs to another module gives
    // null.
    EXPECT_EQ(save->GetProcessor<TestSceneProcessor>(), nullptr);
    EXPECT_EQ(save->GetProcessor<TestPlayerProcessor>()->module(), save);
    engine::GameObject* processorObject =
        engine::GameObject::Find("ModuleHost/TestSaveModule/TestSaveProcessor");
    // The objects are nested host, module, processor, and the component returned by the module
    // sits on the innermost one.
    ASSERT_NE(processorObject, nullptr);
    EXPECT_EQ(save->GetProcessor<TestSaveProcessor>()->gameObject(), processorObject);
}

TEST_F(ModuleTest, SaveInitialisationNestsAndTheWaitCountsLast) {
    auto& host = ModuleHost::Instance();
    host.AddModule<TestSaveModule>();
    host.AddModule<TestSceneModule>();
    host.AddModule<TestGuideModule>();
    // One frame for the modules to register their processors and one for the processors' Init.
    // Clearing the log after both leaves just the lines caused by the events below.
    engine.RunFrames(2);
    log.Clear();

    auto wait = WaitingModuleEvent::Create();
    wait->debugMode = true;
    wait->AddWaitingEvent<MEvent_SaveInitCompleted>();
    wait->AddWaitingEvent<MEvent_StartEnterGameScene>();
    wait->StartWaiting(std::make_shared<MEvent_StartLoadingUIClose>());
    // The wait must go on without this pointer; its subscription on the bus owns it until both
    // events have arrived.
    wait.reset();

    // This one dispatch gives the first five expected lines. "scene loads" comes before "receive
    // MEvent_SaveInitCompleted" because a wait is told after the class handlers have run.
    Dispatch(std::make_shared<MEvent_SaveInit>());
    auto entered = std::make_shared<MEvent_StartEnterGameScene>();
    entered->sceneName = "Scene/MainGame";
    // Gives the last four lines: both class handlers in registration order, then the wait, which
    // now has its second event and completes.
    Dispatch(entered);

    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "save reads",
                               "player builds",
                               "save completes",
                               "scene loads",
                               "receive MEvent_SaveInitCompleted",
                               "scene entered Scene/MainGame",
                               "guide entered",
                               "receive MEvent_StartEnterGameScene",
                               "waiting completed!",
                           }));
}

TEST_F(ModuleTest, ModulesSurviveASceneChange) {
    engine::SceneManager::RegisterScene("Scene/Other", [](engine::Scene&) {});
    ModuleHost::Instance().AddModule<TestSceneModule>();
    engine.RunFrames(2);
    engine::SceneManager::LoadScene("Scene/Other");
    // Gives the scene change time to finish before the log is cleared, so lines written meanwhile
    // don't count.
    engine.RunFrames(2);
    log.Clear();

    Dispatch(std::make_shared<MEvent_SaveInitCompleted>());
    // Exactly one line means the handler was neither lost with the old scene nor registered a
    // second time.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"scene loads"});
}

}  // namespace
