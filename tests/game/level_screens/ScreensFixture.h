#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/assets/Prefab.h"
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
#include "game/config/GlobalConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/CommonEventList.h"
#include "game/framework/EnterFrame.h"
#include "game/framework/GlobalData.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/pinboard/LevelUnlock.h"
#include "game/pinboard/PinboardDataLoadManager.h"
#include "game/rules/PinboardConfigData.h"
#include "game/save/PlayerData.h"
#include "game/templates/HUDTemplates.h"
#include "game/templates/LevelScreenTemplates.h"
#include "game/templates/UIShellTemplates.h"
#include "game/ui/CommonUI.h"
#include "game/ui/LayerManager.h"
#include "game/ui/Toast.h"
#include "game/ui/UIProcessor.h"
#include "tests/engine/assets/TempAssets.h"
#include "tests/support/FrameRunner.h"

// A screen size in pixels for the tests run on several (phones, tablets, wide windows).
struct ScreenSize {
    int width, height;
    // The test's name suffix.
    static std::string Name(const ::testing::TestParamInfo<ScreenSize>& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    }
};

// The level screens on the headless engine with the UI, animation and tween systems: the UI
// layers of the first scene, five levels (ids 1-5; sub-levels 1001-1003 of level 1, 1002 marked
// for an advert, 2001-2002 of level 2, one each after), charges of 5 undos per 300 s and 3
// resets per 180 s, Chinese texts, and every dispatched event recorded. Touches go through the
// real event system at the centre of the widget tapped.
class ScreensFixture : public ::testing::Test {
protected:
    class TimerPump : public engine::Component {
    public:
        void Update() override { EnterFrame::instance().Update(); }
    };

    // The screen in pixels: a phone in portrait unless told.
    explicit ScreensFixture(int width = 540, int height = 960) : backend(width, height), engine(backend) {
        engine.AddSystem(std::make_unique<engine::UISystem>(), engine::UISystem::ORDER);
        engine.AddSystem(std::make_unique<engine::AnimationSystem>(), engine::EngineSystem::ORDER_ANIMATION);
        engine.AddSystem(std::make_unique<engine::TweenSystem>(), engine::EngineSystem::ORDER_ANIMATION);
        // The level loader is shared by all tests and its repeating timer runs on the scene clock:
        // the clock goes on from where the last test left it, or the timer would wait for it. The
        // timers are ticked as the game's first scene does, but they are all kept at the end (the
        // game's pump drops them, stranding the loader's); the others answer nothing once their
        // objects are gone.
        engine::Time::timeSinceLevelLoad = _sceneClock;
        CommonUI::Reset();
        UIProcessor::closeEvtList.clear();
        LevelUnlock::unlockCfg = nullptr;
        GlobalData::Instance()->Language = std::string(LanguageEnum::Chinese);

        assets.Write("config/localization.json", "[]");
        assets.Write("config/global.json", R"([{"key": "redoMaxPoint", "value": "5"},
            {"key": "redoRecoverTime", "value": "300"}, {"key": "resetMaxPoint", "value": "3"},
            {"key": "resetRecoverTime", "value": "180"}, {"key": "timeAD", "value": "180"}])");
        std::string levels = "[";
        for (int i = 1; i <= 5; ++i)
            levels += std::string(i > 1 ? "," : "") + R"({"index": )" + std::to_string(i) +
                      R"(, "name": "L)" + std::to_string(i) +
                      R"(", "icon": "x", "stage": 1, "lineColor": "", "scale": 1})";
        assets.Write("config/level.json", levels + "]");
        assets.Write("config/level_sub.json", R"([
            {"index": 1001, "name": "1-1", "level": 1, "path": "p1001", "AD": 0},
            {"index": 1002, "name": "1-2", "level": 1, "path": "p1002", "AD": 1},
            {"index": 1003, "name": "1-3", "level": 1, "path": "p1003", "AD": 0},
            {"index": 2001, "name": "2-1", "level": 2, "path": "p2001", "AD": 0},
            {"index": 2002, "name": "2-2", "level": 2, "path": "p2002", "AD": 0},
            {"index": 3001, "name": "3-1", "level": 3, "path": "p3001", "AD": 0},
            {"index": 4001, "name": "4-1", "level": 4, "path": "p4001", "AD": 0},
            {"index": 5001, "name": "5-1", "level": 5, "path": "p5001", "AD": 0}])");
        engine::Resources::UnloadUnusedAssets();
        LocalizationConfig::Instance().Init();
        GlobalConfig::Instance().Init();
        LevelConfig::Instance().Init();
        LevelSubConfig::Instance().Init();

        engine::GameObject::Create("EnterFrame")->AddComponent<TimerPump>();
        engine::GameObject::Create("__Background");
        engine::GameObject::Create("__Map");
        engine::GameObject::Create("__Container")->AddComponent<engine::SpriteRenderer>();
        auto* canvas = engine::GameObject::Create("__UIContainer")->AddComponent<engine::Canvas>();
        for (const char* name : {"World", "Menu", "PopUp", "Loading"})
            engine::RectTransform::Create(name, canvas->transform())->Stretch();
        LayerManager::instance().Init();
        LevelScreenTemplates::Register();
        HUDTemplates::Register();
        UIShellTemplates::Register();
        CommonEventList::Instance()->Init();

        _recorder =
            ModuleEventManager::instance().AddReceiveHandler([this](const std::shared_ptr<ModuleEvent>& evt) {
                events.push_back(evt->ToString());
                dispatched.push_back(evt);
            });
        engine.RunFrame();
    }

    ~ScreensFixture() override {
        // Level files still in flight would hold the shared loader's queue past this engine.
        FrameRunner::RunUntil(engine, [] { return !PinboardDataLoadManager::instance().isRunning(); }, 5.0f);
        ModuleEventManager::instance().RemoveReceiveHandler(_recorder);
        UIProcessor::closeEvtList.clear();
        LevelUnlock::unlockCfg = nullptr;
        _sceneClock = engine::Time::timeSinceLevelLoad;
        engine.Shutdown();
    }

    static const LevelConfigData* Level(int id) { return LevelConfig::Instance().GetCfg(id); }
    static const LevelSubConfigData* Sub(int id) { return LevelSubConfig::Instance().GetCfg(id); }
    static PlayerData& player() { return *PlayerData::Instance(); }

    // The player's frontier; no challenge in progress.
    static void StandAt(int level, int subLevel, bool isPass = false) {
        PlayerData& p = player();
        p.level = level;
        p.subLevel = subLevel;
        p.isPass = isPass;
        p.currentChallenge = -1;
        p.unlockMap.clear();
        p.resetPoint = 3;
    }

    // A puzzle file for the sub-level's path: its target ropes and the board size.
    void WritePuzzle(const std::string& path, int width, int height,
                     const std::vector<std::vector<int>>& ropes) {
        PinboardConfigData data;
        data.pinboardData.size = {width, height};
        for (const auto& r : ropes) {
            RopeRecord rope;
            rope.firstPos = {r[0], r[1]};
            rope.secondPos = {r[2], r[3]};
            data.ropes.push_back(rope);
            data.endRopes.push_back(rope);
        }
        assets.Write("level_byte/" + path + ".bytes", data.ToText());
    }

    // A panel template, instantiated and put on the pop-up layer as the panel binder does.
    template <class T>
    T* Open(const char* path) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        engine::GameObject* go = prefab->Instantiate();
        LayerManager::instance().uiContainer()->AddPopUp(go);
        return go->GetComponent<T>();
    }

    void Tap(const engine::Component* target) {
        auto* rt = dynamic_cast<engine::RectTransform*>(target->transform());
        ASSERT_NE(rt, nullptr);
        TapAt(rt->worldRect().center());
    }

    // A tap at a point in screen pixels from the bottom-left, as rectangles are.
    void TapAt(engine::Vec2 point) {
        const int x = static_cast<int>(point.x);
        const int y = engine::Screen::height() - static_cast<int>(point.y);
        backend.SetScript(engine::InputScript::Parse(std::to_string(engine::Time::frameCount + 1) + " tap " +
                                                         std::to_string(x) + " " + std::to_string(y),
                                                     "test"));
        engine.RunFrames(3);
    }

    // The texts of the toasts now shown.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        for (const auto& ref : LayerManager::instance().uiContainer()->loadingList())
            if (engine::GameObject* go = ref.get())
                if (auto* toast = go->GetComponent<Toast>(); toast && toast->textContent)
                    texts.push_back(toast->textContent->text);
        return texts;
    }

    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    TempAssets assets;
    engine::LogCapture log;
    engine::HeadlessBackend backend;
    engine::Engine engine;
    std::vector<std::string> events;
    std::vector<std::shared_ptr<ModuleEvent>> dispatched;

private:
    static inline float _sceneClock = 0.0f;
    ModuleEventManager::WaitingHandle _recorder = 0;
};
