/*
 * Runs panel binders from event to panel and back. A dispatched open event makes the processor
 * load a prefab under a UI mask; the binder's loaded callback then puts the panel in the pop-up
 * layer, and the close event runs the callback that removes it. The callbacks write to a shared
 * call log, which the tests compare with the tagged events they dispatched. Dispatching and
 * closing act at once, while loading needs frames, so the tests step the engine between the two.
 */
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/framework/Module.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/ModuleHost.h"
#include "game/ui/LoadingUI.h"
#include "game/ui/UIProcessor.h"
#include "tests/game/ui/UIShellFixture.h"

using engine::GameObject;

namespace {

// Empty components that serve only as types: binders name them to find their panel, and GetPanel
// looks panels up by them.
class LevelPanel : public engine::Component {};
class SubLevelPanel : public engine::Component {};

std::vector<std::string> calls;

// Tags events so the calls show which instance an action received.
std::string Tag(const std::shared_ptr<ModuleEvent>& evt) {
    // Numbers are keyed by address and kept across tests, so an event has to stay alive while its
    // tag is compared. The tests ensure this by holding the pointer that Dispatch returns.
    static std::map<const ModuleEvent*, int> ids;
    // The size is read before the insertion, so the first event gets 1. An event seen before keeps
    // its number, because emplace does not overwrite.
    auto [it, added] = ids.emplace(evt.get(), int(ids.size()) + 1);
    return evt->ToString() + "#" + std::to_string(it->second);
}

std::shared_ptr<PanelBinder> Binder(const std::string& name, const std::string& path, const std::string& open,
                                    const std::string& close, PanelBinder::PanelType type) {
    auto binder = std::make_shared<PanelBinder>();
    binder->name = name;
    binder->path = path;
    binder->openEvt = open;
    binder->closeEvt = close;
    binder->panelType = std::move(type);
    // The binder only delivers the panel; placing it in a layer is left to this callback, as
    // destroying it is to the close callback.
    binder->onLoadedCall = [](PanelBinder* b, const std::shared_ptr<ModuleEvent>& evt) {
        calls.push_back("loaded " + b->name + " by " + Tag(evt));
        LayerManager::instance().uiContainer()->AddPopUp(b->panelGo());
    };
    binder->onCloseCall = [](PanelBinder* b, const std::shared_ptr<ModuleEvent>& evt) {
        calls.push_back("close " + b->name + " by " + Tag(evt));
        LayerManager::instance().uiContainer()->RemovePopUp(b->panelGo(), true);
    };
    return binder;
}

// The level list closes on the event that opens the sub-level list, as a test of the order.
class ShellUIProcessor : public UIProcessor {
public:
    static constexpr std::string_view CLASS_NAME = "ShellUIProcessor";

    void RegistBinder() override {
        // MEvent_LevelUISubOpen closes this binder and opens the next one. That is allowed because
        // open and close events are checked for duplicates separately.
        Regist(Binder("LEVEL_SELECT", "UI/test/LevelPanel", "MEvent_LevelUIOpen", "MEvent_LevelUISubOpen",
                      PanelBinder::TypeOf<LevelPanel>()));
        Regist(Binder("LEVEL_SUB_SELECT", "UI/test/SubLevelPanel", "MEvent_LevelUISubOpen",
                      "MEvent_LevelUISubCloseImmediately", PanelBinder::TypeOf<SubLevelPanel>()));
        // No prefab is registered under this path, which gives the tests a load that fails.
        Regist(Binder("MISSING", "UI/test/Missing", "MEvent_LevelUIResume", "MEvent_LevelUIClose",
                      PanelBinder::TypeOf<LevelPanel>()));
    }

protected:
    std::vector<Handler> handlers() override {
        // These are the five event types that the binders above name as open or close events. A
        // binder with a new event needs its type added here as well.
        return {On<MEvent_LevelUIOpen>(), On<MEvent_LevelUISubOpen>(), On<MEvent_LevelUISubCloseImmediately>(),
                On<MEvent_LevelUIResume>(), On<MEvent_LevelUIClose>()};
    }
};

class ShellUIModule : public Module {
public:
    static constexpr std::string_view CLASS_NAME = "ShellUIModule";

protected:
    void listProcessors() override { RegistProcessor<ShellUIProcessor>(); }
};

class Panels : public UIShellTest {
protected:
    Panels() {
        // Both lists are static and outlive a test, so leftovers from the previous one would upset
        // the exact comparisons.
        calls.clear();
        UIProcessor::closeEvtList.clear();
        engine::Resources::RegisterPrefab("UI/test/LevelPanel", [](GameObject* parent) {
            GameObject* go = GameObject::Create("LevelPanel", parent);
            go->AddComponent<LevelPanel>();
            // The label holds a source string, so that a test can see it translated once the panel
            // has loaded.
            GameObject::Create("label", go)->AddComponent<engine::Text>()->text = "取消";
            return go;
        });
        engine::Resources::RegisterPrefab("UI/test/SubLevelPanel", [](GameObject* parent) {
            GameObject* go = GameObject::Create("SubLevelPanel", parent);
            go->AddComponent<SubLevelPanel>();
            return go;
        });
        ModuleHost::Instance().AddModule<ShellUIModule>();
        // The module's processor and its binders are set up over the next frames, so the lookups
        // below have to wait for them.
        engine.RunFrames(2);
        level = UIProcessor::GetBinder("LEVEL_SELECT");
        sub = UIProcessor::GetBinder("LEVEL_SUB_SELECT");
    }

    template <class T>
    static std::shared_ptr<T> Dispatch() {
        auto evt = std::make_shared<T>();
        // Handlers run inside this call, so a test can check masks and closes straight after it,
        // without a frame.
        ModuleEventManager::instance().dispatchEvent(evt);
        return evt;
    }

    std::shared_ptr<PanelBinder> level;
    std::shared_ptr<PanelBinder> sub;
};

TEST_F(Panels, AnOpenEventLoadsThePanelUnderAMaskAndACloseEventHandsItBackToItsOwner) {
    ASSERT_TRUE(level && sub);
    auto open = Dispatch<MEvent_LevelUIOpen>();
    // The mask opens in the same call as the event, while the panel does not exist yet. It has to
    // be closed again by the time the panel is there.
    ASSERT_EQ(CommonUI::loadingIds().size(), 1u);
    EXPECT_EQ(CommonUI::loadingUI()->textContent->text, "loading LEVEL_SELECT");
    EXPECT_EQ(UIProcessor::GetPanel<LevelPanel>(), nullptr);
    ASSERT_GE(RunUntil([&] { return level->panelGo() != nullptr; }), 1);
    EXPECT_TRUE(CommonUI::loadingIds().empty());
    EXPECT_EQ(calls, std::vector<std::string>{"loaded LEVEL_SELECT by " + Tag(open)});
    EXPECT_EQ(UIProcessor::GetPanel<LevelPanel>(), level->panelComponent());
    // The lookup also matches a base class, so asking for any component finds the only open panel.
    EXPECT_EQ(UIProcessor::GetPanel<engine::Component>(), level->panelComponent());
    EXPECT_EQ(level->panelGo()->transform()->Find("label")->gameObject()->GetComponent<engine::Text>()->text,
              "Cancel");

    // The sub-level list's open event is the level list's close event: open first, then close.
    GameObject* panel = level->panelGo();
    // One event does two jobs here: the sub-level binder starts loading and the level binder
    // closes. The binder forgets its panel at once, although the object itself is only marked for
    // destruction.
    auto subOpen = Dispatch<MEvent_LevelUISubOpen>();
    EXPECT_EQ(calls.back(), "close LEVEL_SELECT by " + Tag(subOpen));
    EXPECT_TRUE(sub->isLoading());
    EXPECT_TRUE(panel->isDestroyPending());
    EXPECT_EQ(level->panelGo(), nullptr);
    EXPECT_EQ(UIProcessor::GetPanel<LevelPanel>(), nullptr);
    // Closing what is closed does nothing.
    Dispatch<MEvent_LevelUISubOpen>();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "close LEVEL_SELECT by " + Tag(subOpen)), 1);
}

TEST_F(Panels, ACloseBeforeTheTemplateArrivesCancelsTheLoad) {
    Dispatch<MEvent_LevelUISubOpen>();
    EXPECT_EQ(CommonUI::loadingIds().size(), 1u);
    Dispatch<MEvent_LevelUISubCloseImmediately>();
    EXPECT_TRUE(CommonUI::loadingIds().empty());
    // Ten frames give the template time to arrive. Nothing may come of it: no loaded callback, no
    // panel, and no close callback either, since there was never a panel to hand back.
    engine.RunFrames(10);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(sub->panelGo(), nullptr);
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<SubLevelPanel>(), nullptr);
}

TEST_F(Panels, RepeatedOpensMakeOnePanelAndTheLatestEventWins) {
    Dispatch<MEvent_LevelUIOpen>();
    auto second = Dispatch<MEvent_LevelUIOpen>();
    // The second open joins the load in progress, so there is still one mask and later one
    // callback, which receives the second event instead of the first.
    EXPECT_EQ(CommonUI::loadingIds().size(), 1u);
    ASSERT_GE(RunUntil([&] { return level->panelGo() != nullptr; }), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"loaded LEVEL_SELECT by " + Tag(second)});

    // Opened again while open: reused, and re-initialised by the owner with the new event.
    GameObject* panel = level->panelGo();
    auto third = Dispatch<MEvent_LevelUIOpen>();
    // Reopening also takes frames before the callback runs, so the test waits for the second entry
    // rather than checking at once.
    ASSERT_GE(RunUntil([&] { return calls.size() == 2; }), 1);
    EXPECT_EQ(calls.back(), "loaded LEVEL_SELECT by " + Tag(third));
    EXPECT_EQ(level->panelGo(), panel);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<LevelPanel>().size(), 1u);
}

TEST_F(Panels, AMissingTemplateIsLoggedAndLeavesTheBinderClosed) {
    engine::LogCapture log;
    Dispatch<MEvent_LevelUIResume>();
    engine.RunFrames(5);
    EXPECT_TRUE(log.Contains("path : UI/test/Missing is null!"));
    // A failed load has to close its mask too, or the indicator would stay up with no panel to end
    // it.
    EXPECT_TRUE(CommonUI::loadingIds().empty());
    EXPECT_TRUE(calls.empty());
    auto binder = UIProcessor::GetBinder("MISSING");
    EXPECT_FALSE(binder->isLoading());
    EXPECT_EQ(binder->panelGo(), nullptr);
}

TEST_F(Panels, TheCloseQueueDispatchesInOrderOnceAndDropsWhatIsQueuedMeanwhile) {
    std::vector<std::string> dispatched;
    auto& manager = ModuleEventManager::instance();
    // This handler records each event that goes through the manager, whether or not a binder
    // reacts to it.
    auto handle = manager.AddReceiveHandler(
        [&](const std::shared_ptr<ModuleEvent>& evt) { dispatched.push_back(evt->ToString()); });
    // With an empty queue nothing is dispatched.
    UIProcessor::CallAllCloseEvt();
    EXPECT_TRUE(dispatched.empty());

    Dispatch<MEvent_LevelUIOpen>();
    ASSERT_GE(RunUntil([&] { return level->panelGo() != nullptr; }), 1);
    // Drops the open event recorded just above, so that only events from the queue are compared.
    dispatched.clear();
    // Closing the level list queues a further close while the queue is being walked.
    level->onCloseCall = [](PanelBinder* b, const std::shared_ptr<ModuleEvent>&) {
        calls.push_back("close " + b->name);
        // MEvent_LevelUIClose is added during the walk. It must be missing from the recorded
        // events, and the queue must still end up empty.
        UIProcessor::closeEvtList.push_back(std::make_shared<MEvent_LevelUIClose>());
        LayerManager::instance().uiContainer()->RemovePopUp(b->panelGo(), true);
    };
    // The first event finds no sub-level panel to close but is dispatched all the same; the second
    // closes the level list and so triggers the callback above.
    UIProcessor::closeEvtList = {std::make_shared<MEvent_LevelUISubCloseImmediately>(),
                                 std::make_shared<MEvent_LevelUISubOpen>()};
    UIProcessor::CallAllCloseEvt();
    EXPECT_EQ(dispatched,
              (std::vector<std::string>{"MEvent_LevelUISubCloseImmediately", "MEvent_LevelUISubOpen"}));
    EXPECT_EQ(calls.back(), "close LEVEL_SELECT");
    EXPECT_TRUE(UIProcessor::closeEvtList.empty());
    // The handler holds a reference to the local vector, so it must be removed before the test
    // returns.
    manager.RemoveReceiveHandler(handle);
}

TEST_F(Panels, TakenNamesAreRefusedWithALogLine) {
    auto* processor = engine::SceneManager::FindObjectOfType<ShellUIProcessor>();
    ASSERT_NE(processor, nullptr);
    engine::LogCapture log;
    // Each binder clashes on one key only: name, open event, then close event. The third reuses
    // open event "a" from the first, yet is refused for its close event, so a refused binder
    // reserves nothing. The null types and the path "x" do not matter, because nothing is loaded.
    EXPECT_FALSE(processor->Regist(Binder("LEVEL_SELECT", "x", "a", "b", nullptr)));
    EXPECT_FALSE(processor->Regist(Binder("OTHER", "x", "MEvent_LevelUIOpen", "b", nullptr)));
    EXPECT_FALSE(processor->Regist(Binder("OTHER", "x", "a", "MEvent_LevelUIClose", nullptr)));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Regist binder LEVEL_SELECT failed : name already registered",
                                        "Regist binder OTHER failed : open event already registered",
                                        "Regist binder OTHER failed : close event already registered"}));
    EXPECT_EQ(UIProcessor::GetBinder("OTHER"), nullptr);
}

}  // namespace
