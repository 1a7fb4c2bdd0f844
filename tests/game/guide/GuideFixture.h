/*
 * Sets up the guide module on a headless engine for each test and takes it down again. The
 * constructor prepares systems, assets, config tables, layers and templates, and adds the module
 * last, when all of these stand. Tests then act through EnterGame, StartPuzzle, EndPuzzle and
 * MoveFrontier, which change the shared player or puzzle state first and dispatch the event about
 * it afterwards. A receive handler fills events and hudTips, which the checks read. Time passes
 * only when a helper or a test runs frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/InputScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/config/GuideConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/EnterFrame.h"
#include "game/framework/EnterFrameBehaviour.h"
#include "game/framework/GlobalData.h"
#include "game/framework/LanguageEnum.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/ModuleHost.h"
#include "game/framework/TimeUtil.h"
#include "game/level/GuideForceHintStep.h"
#include "game/level/GuideModule.h"
#include "game/level/GuideProcessor.h"
#include "game/level/GuideSingleGameLayer.h"
#include "game/level/UIGuideForceTips.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/save/PlayerData.h"
#include "game/templates/GuideTemplates.h"
#include "game/templates/LevelScreenTemplates.h"
#include "game/templates/UIShellTemplates.h"
#include "game/ui/CommonUI.h"
#include "game/ui/LayerManager.h"
#include "game/ui/UIProcessor.h"
#include "tests/engine/assets/TempAssets.h"
#include "tests/support/FrameRunner.h"

// The guide module on the headless engine (1/60 s a frame) with the UI layers, the shell's, the
// level list's and the guide's templates, the game scene's overlay "GameGuide", and English
// texts. Seven levels, one stage: level 1 holds the tutorial sub-levels 1001-1004, levels 2 to 7
// one sub-level each (2001 ... 7001). Four tips, each translated. The test plays the play
// processor's part: it sets the puzzle in play and dispatches the events around it. Every
// dispatched event is recorded.
class GuideTest : public ::testing::Test {
protected:
    // Keeps the shared real-time clock on the engine's, as start-up does.
    class Clock : public engine::Component {
    public:
        void Update() override { TimeUtil::shareRealTimeSincePlay = engine::Time::realtimeSinceStartup; }
    };

    // Each source text goes into both guide.json and localization.json, where it is the key of the
    // translation, so the two tables have to share the constant. The number in the name is the
    // row's index in guide.json.
    static constexpr const char* TIP_1001 = "按住绳子";
    static constexpr const char* TIP_1002 = "照着目标摆";
    static constexpr const char* TIP_1006 = "不能交叉";
    static constexpr const char* TIP_1010 = "可以撤销";

    GuideTest() : engine(backend) {
        engine.AddSystem(std::make_unique<engine::UISystem>(), engine::UISystem::ORDER);
        engine.AddSystem(std::make_unique<engine::AnimationSystem>(), engine::EngineSystem::ORDER_ANIMATION);
        engine.AddSystem(std::make_unique<engine::TweenSystem>(), engine::EngineSystem::ORDER_ANIMATION);
        // Comes before WriteConfig, so the language is already English when the localization table
        // is loaded.
        ResetStatics();
        // The art comes from the shipped assets; the tables are the test's.
        for (const char* dir : {"UI", "display", "sfx"})
            if (std::filesystem::exists(std::filesystem::path(_shippedRoot) / dir))
                std::filesystem::create_directory_symlink(std::filesystem::path(_shippedRoot) / dir,
                                                          assets.path() / dir);
        WriteConfig();

        engine::GameObject::Create("clock")->AddComponent<Clock>();
        engine::GameObject::Create("frame")->AddComponent<EnterFrameBehaviour>();
        engine::GameObject::Create("__Background");
        engine::GameObject::Create("__Map");
        engine::GameObject::Create("__Container")->AddComponent<engine::SpriteRenderer>();
        canvas = engine::GameObject::Create("__UIContainer")->AddComponent<engine::Canvas>();
        for (const char* name : {"World", "Menu", "PopUp", "Loading"})
            engine::RectTransform::Create(name, canvas->transform())->Stretch();
        // Called once the scene roots and the four layers under the canvas have been created by
        // name.
        LayerManager::instance().Init();
        UIShellTemplates::Register();
        LevelScreenTemplates::Register();
        GuideTemplates::Register();
        overlay = GuideTemplates::BuildGameGuide(nullptr)->GetComponent<GuideSingleGameLayer>();

        // Added before the module, so events from the module's own start are recorded too. The
        // handler captures this fixture, so the handle is kept for the destructor to remove it.
        _recorder =
            ModuleEventManager::instance().AddReceiveHandler([this](const std::shared_ptr<ModuleEvent>& evt) {
                events.push_back(evt->ToString());
                if (evt->Is<MEvent_HUDSetTips>())
                    hudTips.push_back(static_cast<MEvent_HUDSetTips*>(evt.get())->content);
            });
        ModuleHost::Instance().AddModule<GuideModule>();
        engine.RunFrames(2);  // the module registers its processor, then the processor its panel
    }

    ~GuideTest() override {
        // Goes first, since the handler writes to members of this fixture and must not be called
        // once they are gone.
        ModuleEventManager::instance().RemoveReceiveHandler(_recorder);
        engine.Shutdown();
        EnterFrame::instance().removeAll();
        ResetStatics();
    }

    // This state is static and would carry over from one test to the next, so it is reset both
    // before the set-up and after the shutdown.
    static void ResetStatics() {
        CommonUI::Reset();
        UIProcessor::closeEvtList.clear();
        PinboardProcessor::isPlaying = false;
        TimeUtil::shareRealTimeSincePlay = 0.0f;
        GlobalData::Instance()->Language = std::string(LanguageEnum::English);
    }

    void WriteConfig() {
        // Every entry added to subs starts with a comma, the first one included, so subs begins
        // with "[,".
        std::string levels = "[", subs = "[";
        for (int i = 1; i <= 7; ++i) {
            levels += std::string(i > 1 ? "," : "") + R"({"index": )" + std::to_string(i) +
                      R"(, "name": "L)" + std::to_string(i) +
                      R"(", "icon": "1", "stage": 1, "lineColor": "", "scale": 1})";
            // Level 1 is left out here because its four sub-levels are written below. Level 2
            // gives 2 * 1000 + 1 = 2001, level 7 gives 7001.
            if (i > 1)
                subs += R"(,{"index": )" + std::to_string(i * 1000 + 1) + R"(, "name": "s", "level": )" +
                        std::to_string(i) + R"(, "path": "p", "AD": 0})";
        }
        assets.Write("config/level.json", levels + "]");
        std::string tutorial;
        for (int id = 1001; id <= 1004; ++id)
            tutorial +=
                R"({"index": )" + std::to_string(id) + R"(, "name": "s", "level": 1, "path": "p", "AD": 0},)";
        // Each tutorial entry ends with a comma, and substr(2) cuts the leading "[," from subs, so
        // the two parts join with exactly one comma between 1004 and 2001.
        assets.Write("config/level_sub.json", "[" + tutorial + subs.substr(2) + "]");
        assets.Write("config/guide.json", std::string(R"([{"index": 1001, "desc": ")") + TIP_1001 +
                                              R"("}, {"index": 1002, "desc": ")" + TIP_1002 +
                                              R"("}, {"index": 1006, "desc": ")" + TIP_1006 +
                                              R"("}, {"index": 1010, "desc": ")" + TIP_1010 + R"("}])");
        assets.Write("config/localization.json",
                     std::string(R"([{"src_string": ")") + TIP_1001 +
                         R"(", "text": "Hold a rope"}, {"src_string": ")" + TIP_1002 +
                         R"(", "text": "Copy the target"}, {"src_string": ")" + TIP_1006 +
                         R"(", "text": "No crossing"}, {"src_string": ")" + TIP_1010 +
                         R"(", "text": "Undo is free"}, {"src_string": ")" +
                         std::string(GuideForceHintStep::END_TEXT) + R"(", "text": "Enjoy the game"}])");
        // Stands between writing the files and the Init calls, so that tables left unused are let
        // go before the new ones are loaded.
        engine::Resources::UnloadUnusedAssets();
        LocalizationConfig::Instance().Init();
        LevelConfig::Instance().Init();
        LevelSubConfig::Instance().Init();
        GuideConfig::Instance().Init();
    }

    // The translations of the four guide.json rows, in the order of the table. The text for
    // END_TEXT is not among them, so a random tip showing it would fail the checks.
    static std::vector<std::string> TranslatedTips() {
        return {"Hold a rope", "Copy the target", "No crossing", "Undo is free"};
    }

    // The player stands at the sub-level when the game scene is entered.
    void EnterGame(int frontier) {
        // Set before the event, so a handler that reads the frontier on entry finds the new one.
        // No MEvent_LevelDataChange is sent here.
        PlayerData::Instance()->subLevel = frontier;
        auto enter = std::make_shared<MEvent_StartEnterGameScene>();
        enter->sceneName = "Scene/MainGame";
        ModuleEventManager::instance().dispatchEvent(enter);
        engine.RunFrame();
    }
    // A puzzle becomes playable, or is closed, as the play processor reports it.
    void StartPuzzle() {
        // The flag changes before the event goes out, here and in EndPuzzle, so handlers see the
        // state that the event reports.
        PinboardProcessor::isPlaying = true;
        Dispatch<MEvent_PinboardSingleGameReady>();
    }
    void EndPuzzle() {
        PinboardProcessor::isPlaying = false;
        Dispatch<MEvent_PinboardSingleGameEnd>();
    }
    // The frontier moves on: a sub-level was cleared.
    void MoveFrontier(int frontier) {
        // Sent even if the puzzle has already ended, so a test that called EndPuzzle itself
        // records a second end event.
        EndPuzzle();
        PlayerData::Instance()->subLevel = frontier;
        Dispatch<MEvent_LevelDataChange>();
    }

    template <class T>
    static void Dispatch() {
        // Only for events that need no fields filled in. One with content, such as the scene name
        // in EnterGame, is built by hand.
        ModuleEventManager::instance().dispatchEvent(std::make_shared<T>());
    }

    static UIGuideForceTips* TipsPanel() { return UIProcessor::GetPanel<UIGuideForceTips>(); }
    // The panel once it has loaded, or nullptr after a second.
    UIGuideForceTips* WaitForTipsPanel() {
        // Running out of time is not a failure here. The caller gets nullptr and has to assert on
        // it before using the panel.
        FrameRunner::RunUntil(engine, [] { return TipsPanel() != nullptr; }, 1.0f);
        return TipsPanel();
    }

    GuideProcessor* processor() const {
        auto* module = engine::GameObject::Find(GuideModule::CLASS_NAME);
        return module ? module->GetComponent<GuideModule>()->GetProcessor<GuideProcessor>() : nullptr;
    }
    bool overlayShown() const { return overlay->objPinboardLoad->activeSelf(); }

    // A tap at a point of the canvas's world space (screen pixels, origin bottom-left).
    void TapAt(engine::Vec2 point) {
        const int x = static_cast<int>(point.x);
        // The input script counts y from the top, the canvas from the bottom: on a screen 1000
        // pixels high, a point at y 300 is tapped at 700.
        const int y = engine::Screen::height() - static_cast<int>(point.y);
        // The tap is set for the next frame, and the three frames below carry it out and let its
        // effects settle. Tests that measure a delay have to count these 0.05 s.
        backend.SetScript(engine::InputScript::Parse(std::to_string(engine::Time::frameCount + 1) + " tap " +
                                                         std::to_string(x) + " " + std::to_string(y),
                                                     "test"));
        engine.RunFrames(3);
    }
    void TapCentre() { TapAt({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f}); }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number doesn't lose
    // one: 0.4 s gives 24 frames. Meant for times of zero or more.
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    int Count(const std::string& name) const {
        // Counts since the last events.clear(), or since the fixture was built. The cast to int
        // keeps comparisons with plain literals free of mixed signs.
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
    // The recorded events whose names are among `names`, in order.
    std::vector<std::string> Only(const std::vector<std::string>& names) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (std::find(names.begin(), names.end(), e) != names.end()) out.push_back(e);
        return out;
    }

    // Declared before assets, because members are built in this order and the root has to be read
    // before TempAssets is constructed.
    std::string _shippedRoot = engine::Resources::root();
    TempAssets assets;
    engine::LogCapture log;
    // Has to stay above engine, which is built on it and, as members are destroyed in reverse,
    // goes before it.
    engine::HeadlessBackend backend;
    engine::Engine engine;
    engine::Canvas* canvas = nullptr;
    GuideSingleGameLayer* overlay = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> hudTips;

private:
    ModuleEventManager::WaitingHandle _recorder = 0;
};
