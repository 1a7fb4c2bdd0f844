/*
 * Gives each test a headless engine with a small set of config tables and the UI roots, and tears
 * it down so that the process-wide singletons can serve the next test. The constructor writes the
 * config files before the Init calls read them, and builds the scene before it runs the first
 * frame. The input helpers turn a widget or a point into a script for the backend and then run
 * frames, so a test can look at the result as soon as they return. One receive handler collects
 * the dispatched events, and the scene clock is carried from test to test in a static.
 */
#include "tests/support/ScreensFixture.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/assets/Resources.h"
#include "engine/backend/headless/InputScript.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/config/GlobalConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/CommonEventList.h"
#include "game/framework/EnterFrame.h"
#include "game/framework/GlobalData.h"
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
#include "tests/support/FrameRunner.h"
#include "tests/support/SceneRoots.h"
#include "tests/support/ScreenTap.h"

namespace {

// Ticks the shared timers from its per-frame Update, so running engine frames is what moves them
// on.
class TimerPump : public engine::Component {
public:
    void Update() override { EnterFrame::instance().Update(); }
};

}  // namespace

// The engine is built from the backend, so the backend must stay declared before it in the class:
// members are built in that order and destroyed in reverse.
ScreensFixture::ScreensFixture(int width, int height) : backend(width, height), engine(backend) {
    engine.AddSystem(std::make_unique<engine::UISystem>(), engine::UISystem::ORDER);
    engine.AddSystem(std::make_unique<engine::AnimationSystem>(), engine::EngineSystem::ORDER_ANIMATION);
    engine.AddSystem(std::make_unique<engine::TweenSystem>(), engine::EngineSystem::ORDER_ANIMATION);
    // The level loader is shared by all tests and its repeating timer runs on the scene clock:
    // the clock goes on from where the last test left it, or the timer would wait for it. The
    // timers are ticked as the game's first scene does, but they are all kept at the end (the
    // game's pump drops them, stranding the loader's); the others answer nothing once their
    // objects are gone.
    engine::Time::timeSinceLevelLoad = _sceneClock;
    // These statics outlive a fixture, so what an earlier test left in them is cleared before any
    // screen is built.
    CommonUI::Reset();
    UIProcessor::closeEvtList.clear();
    LevelUnlock::unlockCfg = nullptr;
    GlobalData::Instance()->Language = std::string(LanguageEnum::Chinese);

    assets.Write("config/localization.json", "[]");
    assets.Write("config/global.json", R"([{"key": "redoMaxPoint", "value": "5"},
        {"key": "redoRecoverTime", "value": "300"}, {"key": "resetMaxPoint", "value": "3"},
        {"key": "resetRecoverTime", "value": "180"}, {"key": "timeAD", "value": "180"}])");
    std::string levels = "[";
    // The comma goes before every entry but the first, since JSON allows none after the last.
    for (int i = 1; i <= 5; ++i)
        levels += std::string(i > 1 ? "," : "") + R"({"index": )" + std::to_string(i) + R"(, "name": "L)" +
                  std::to_string(i) + R"(", "icon": "x", "stage": 1, "lineColor": "", "scale": 1})";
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
    // Assets no longer in use are dropped before the tables are read, so that a copy an earlier
    // test loaded from the same path does not stand in for the file just written.
    engine::Resources::UnloadUnusedAssets();
    LocalizationConfig::Instance().Init();
    GlobalConfig::Instance().Init();
    LevelConfig::Instance().Init();
    LevelSubConfig::Instance().Init();

    engine::GameObject::Create("EnterFrame")->AddComponent<TimerPump>();
    MakeSceneRoots();
    LevelScreenTemplates::Register();
    HUDTemplates::Register();
    UIShellTemplates::Register();
    CommonEventList::Instance()->Init();

    // The handler captures `this`, so the destructor has to remove it before the lists are gone.
    // Both lists grow together: the same index in each is the same event.
    _recorder =
        ModuleEventManager::instance().AddReceiveHandler([this](const std::shared_ptr<ModuleEvent>& evt) {
            events.push_back(evt->ToString());
            // Keeping the shared pointer lets a test look into the event after its dispatch is
            // over.
            dispatched.push_back(evt);
        });
    // Run with the recorder already on, so what the first frame dispatches is recorded too.
    engine.RunFrame();
}

ScreensFixture::~ScreensFixture() {
    // Level files still in flight would hold the shared loader's queue past this engine.
    FrameRunner::RunUntil(
        engine, [] { return !PinboardDataLoadManager::instance().isRunning(); }, 5.0f);
    // Taken off after the wait above and while the lists still exist, as the handler writes to
    // both.
    ModuleEventManager::instance().RemoveReceiveHandler(_recorder);
    UIProcessor::closeEvtList.clear();
    LevelUnlock::unlockCfg = nullptr;
    // Read before the shutdown; the next fixture's constructor puts it back.
    _sceneClock = engine::Time::timeSinceLevelLoad;
    engine.Shutdown();
}

const LevelConfigData* ScreensFixture::Level(int id) {
    return LevelConfig::Instance().GetCfg(id);
}

const LevelSubConfigData* ScreensFixture::Sub(int id) {
    return LevelSubConfig::Instance().GetCfg(id);
}

PlayerData& ScreensFixture::player() {
    return *PlayerData::Instance();
}

// Besides the position this clears the unlock map and gives back 3 resets, the maximum in the
// config written above, so earlier steps of a test do not show through. The undo points are left
// as they are.
void ScreensFixture::StandAt(int level, int subLevel, bool isPass) {
    PlayerData& p = player();
    p.level = level;
    p.subLevel = subLevel;
    p.isPass = isPass;
    p.currentChallenge = -1;
    p.unlockMap.clear();
    p.resetPoint = 3;
}

// Each rope is four numbers, x1, y1, x2, y2, and needs all of them: {1, 1, 3, 1} runs from (1,1)
// to (3,1).
void ScreensFixture::WritePuzzle(const std::string& path, int width, int height,
                                 const std::vector<std::vector<int>>& ropes) {
    PinboardConfigData data;
    data.pinboardData.size = {width, height};
    for (const auto& r : ropes) {
        RopeRecord rope;
        rope.firstPos = {r[0], r[1]};
        rope.secondPos = {r[2], r[3]};
        data.ropes.push_back(rope);
        // Every rope goes into both lists, so the ropes and the end ropes in the file are equal.
        data.endRopes.push_back(rope);
    }
    // The path is the one in the sub-level table: p1001 gives level_byte/p1001.bytes.
    assets.Write("level_byte/" + path + ".bytes", data.ToText());
}

void ScreensFixture::Tap(const engine::Component* target) {
    // The target must sit on a RectTransform, whose world rectangle gives the point. If it does
    // not, the test is marked failed and no tap is sent, but the assertion returns from this
    // method only and the test body goes on.
    auto* rt = dynamic_cast<engine::RectTransform*>(target->transform());
    ASSERT_NE(rt, nullptr);
    TapAt(rt->worldRect().center());
}

void ScreensFixture::TapAt(engine::Vec2 point) {
    TapScreenPoint(engine, backend, point);
}

// The press falls in the next frame and the six moves in the frames after it, hence seven frames.
// Window y grows downwards, so going up subtracts: from y 600 with `up` 120 the script has 600,
// 580, 560, 540, 520, 500, 480. Multiplying before dividing makes the last step land exactly on y
// - up.
void ScreensFixture::PressAndDragUp(int x, int y, int up) {
    const int f = engine::Time::frameCount + 1;
    std::string script;
    for (int i = 0; i <= 6; ++i)
        script += std::to_string(f + i) + (i == 0 ? " press " : " move ") + std::to_string(x) + " " +
                  std::to_string(y - up * i / 6) + "\n";
    backend.SetScript(engine::InputScript::Parse(script, "test"));
    engine.RunFrames(7);
}

// Goes with PressAndDragUp, which leaves the finger held.
void ScreensFixture::ReleaseAt(int x, int y) {
    backend.SetScript(engine::InputScript::Parse(
        std::to_string(engine::Time::frameCount + 1) + " release " + std::to_string(x) + " " + std::to_string(y),
        "test"));
    engine.RunFrames(90);
}

// Toasts are looked for in the loading layer's list. Entries whose object is gone, which carry no
// Toast or whose toast has no text component are passed over.
std::vector<std::string> ScreensFixture::Toasts() {
    std::vector<std::string> texts;
    for (const auto& ref : LayerManager::instance().uiContainer()->loadingList())
        if (engine::GameObject* go = ref.get())
            if (auto* toast = go->GetComponent<Toast>(); toast && toast->textContent)
                texts.push_back(toast->textContent->text);
    return texts;
}

int ScreensFixture::Count(const std::string& name) const {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}
