/*
 * Runs the guide module against small config tables written for the test, and records the events
 * it exchanges with the rest of the game. The constructor prepares statics, assets, tables,
 * templates and the overlay in that order, and adds the module last, since it relies on them.
 * Tests then act as the player and the play processor: they set the shared state first and
 * dispatch the matching event after it. Results are read from the recorded events, the tips panel
 * and the overlay.
 */
#include "tests/support/GuideFixture.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/UISystem.h"
#include "game/config/GuideConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/EnterFrame.h"
#include "game/framework/EnterFrameBehaviour.h"
#include "game/framework/GlobalData.h"
#include "game/framework/LanguageEnum.h"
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
#include "game/ui/UIProcessor.h"
#include "tests/support/FrameRunner.h"
#include "tests/support/SceneRoots.h"
#include "tests/support/ScreenTap.h"
#include "tests/support/SharedClock.h"

GuideTest::GuideTest() : engine(backend) {
    engine.AddSystem(std::make_unique<engine::UISystem>(), engine::UISystem::ORDER);
    engine.AddSystem(std::make_unique<engine::AnimationSystem>(), engine::EngineSystem::ORDER_ANIMATION);
    engine.AddSystem(std::make_unique<engine::TweenSystem>(), engine::EngineSystem::ORDER_ANIMATION);
    ResetStatics();
    // The art comes from the shipped assets; the tables are the test's.
    for (const char* dir : {"UI", "display", "sfx"})
        if (std::filesystem::exists(std::filesystem::path(_shippedRoot) / dir))
            std::filesystem::create_directory_symlink(std::filesystem::path(_shippedRoot) / dir,
                                                      assets.path() / dir);
    WriteConfig();

    engine::GameObject::Create("clock")->AddComponent<SharedClock>();
    engine::GameObject::Create("frame")->AddComponent<EnterFrameBehaviour>();
    canvas = MakeSceneRoots();
    UIShellTemplates::Register();
    LevelScreenTemplates::Register();
    GuideTemplates::Register();
    overlay = GuideTemplates::BuildGameGuide(nullptr)->GetComponent<GuideSingleGameLayer>();

    // The recorder is in place before the module is added, so events dispatched during the
    // module's start are kept too. HUD tips are also stored by content, because the text of a tip
    // is checked apart from the event's name.
    _recorder =
        ModuleEventManager::instance().AddReceiveHandler([this](const std::shared_ptr<ModuleEvent>& evt) {
            events.push_back(evt->ToString());
            if (evt->Is<MEvent_HUDSetTips>())
                hudTips.push_back(static_cast<MEvent_HUDSetTips*>(evt.get())->content);
        });
    ModuleHost::Instance().AddModule<GuideModule>();
    engine.RunFrames(2);  // the module registers its processor, then the processor its panel
}

// The recorder captures this, so it is removed before anything is torn down, and events sent
// during shutdown are not recorded. The statics are reset last, once the engine has stopped using
// them.
GuideTest::~GuideTest() {
    ModuleEventManager::instance().RemoveReceiveHandler(_recorder);
    engine.Shutdown();
    EnterFrame::instance().removeAll();
    ResetStatics();
}

// These values outlive a single test, so they are reset both before the scene is built and after
// it is gone.
void GuideTest::ResetStatics() {
    CommonUI::Reset();
    UIProcessor::closeEvtList.clear();
    PinboardProcessor::isPlaying = false;
    TimeUtil::shareRealTimeSincePlay = 0.0f;
    GlobalData::Instance()->Language = std::string(LanguageEnum::English);
}

void GuideTest::WriteConfig() {
    std::string levels = "[", subs = "[";
    for (int i = 1; i <= 7; ++i) {
        levels += std::string(i > 1 ? "," : "") + R"({"index": )" + std::to_string(i) + R"(, "name": "L)" +
                  std::to_string(i) + R"(", "icon": "1", "stage": 1, "lineColor": "", "scale": 1})";
        // Level 1 is skipped because its four sub-levels are written separately below. The others
        // get one each, with index level * 1000 + 1, so level 2 has 2001.
        if (i > 1)
            subs += R"(,{"index": )" + std::to_string(i * 1000 + 1) + R"(, "name": "s", "level": )" +
                    std::to_string(i) + R"(, "path": "p", "AD": 0})";
    }
    assets.Write("config/level.json", levels + "]");
    std::string tutorial;
    for (int id = 1001; id <= 1004; ++id)
        tutorial +=
            R"({"index": )" + std::to_string(id) + R"(, "name": "s", "level": 1, "path": "p", "AD": 0},)";
    // subs begins with "[," because each of its records starts with a comma. substr(2) cuts those
    // two characters, and the comma that ends the last tutorial record joins the halves: records
    // 1001 to 1004, then 2001 to 7001.
    assets.Write("config/level_sub.json", "[" + tutorial + subs.substr(2) + "]");
    assets.Write("config/guide.json", std::string(R"([{"index": 1001, "desc": ")") + TIP_1001 +
                                          R"("}, {"index": 1002, "desc": ")" + TIP_1002 +
                                          R"("}, {"index": 1006, "desc": ")" + TIP_1006 +
                                          R"("}, {"index": 1010, "desc": ")" + TIP_1010 + R"("}])");
    // The source strings are the tips themselves, so each desc in the guide table finds its
    // English text here. The closing text of the forced hint is translated as well.
    assets.Write("config/localization.json",
                 std::string(R"([{"src_string": ")") + TIP_1001 +
                     R"(", "text": "Hold a rope"}, {"src_string": ")" + TIP_1002 +
                     R"(", "text": "Copy the target"}, {"src_string": ")" + TIP_1006 +
                     R"(", "text": "No crossing"}, {"src_string": ")" + TIP_1010 +
                     R"(", "text": "Undo is free"}, {"src_string": ")" +
                     std::string(GuideForceHintStep::END_TEXT) + R"(", "text": "Enjoy the game"}])");
    // Unused assets are dropped before the tables load, so that a config file cached earlier is
    // not read in place of the one just written.
    engine::Resources::UnloadUnusedAssets();
    LocalizationConfig::Instance().Init();
    LevelConfig::Instance().Init();
    LevelSubConfig::Instance().Init();
    GuideConfig::Instance().Init();
}

void GuideTest::EnterGame(int frontier) {
    // The frontier is stored before the event goes out, so a handler that reads it sees the new
    // sub-level.
    PlayerData::Instance()->subLevel = frontier;
    auto enter = std::make_shared<MEvent_StartEnterGameScene>();
    enter->sceneName = "Scene/MainGame";
    ModuleEventManager::instance().dispatchEvent(enter);
    engine.RunFrame();
}

void GuideTest::StartPuzzle() {
    // The flag changes before the event, here and in EndPuzzle, so handlers find the state that
    // the event announces.
    PinboardProcessor::isPlaying = true;
    Dispatch<MEvent_PinboardSingleGameReady>();
}

void GuideTest::EndPuzzle() {
    PinboardProcessor::isPlaying = false;
    Dispatch<MEvent_PinboardSingleGameEnd>();
}

// Closes the puzzle first, so the end event is recorded ahead of the level change. Unlike
// EnterGame it runs no frame; the caller does that.
void GuideTest::MoveFrontier(int frontier) {
    EndPuzzle();
    PlayerData::Instance()->subLevel = frontier;
    Dispatch<MEvent_LevelDataChange>();
}

UIGuideForceTips* GuideTest::TipsPanel() {
    return UIProcessor::GetPanel<UIGuideForceTips>();
}

// The outcome of the wait is not used: the panel is looked up again, which gives nullptr if it
// never came.
UIGuideForceTips* GuideTest::WaitForTipsPanel() {
    FrameRunner::RunUntil(
        engine, [] { return TipsPanel() != nullptr; }, 1.0f);
    return TipsPanel();
}

// Looks the module up by its object's name on every call, and gives nullptr while no such object
// exists.
GuideProcessor* GuideTest::processor() const {
    auto* module = engine::GameObject::Find(GuideModule::CLASS_NAME);
    return module ? module->GetComponent<GuideModule>()->GetProcessor<GuideProcessor>() : nullptr;
}

bool GuideTest::overlayShown() const {
    return overlay->objPinboardLoad->activeSelf();
}

void GuideTest::TapAt(engine::Vec2 point) {
    TapScreenPoint(engine, backend, point);
}

void GuideTest::TapCentre() {
    TapAt({engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f});
}

void GuideTest::RunSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames, which becomes 20, where plain
    // truncation would give 19.
    engine.RunFrames(static_cast<int>(seconds * FrameRunner::FRAMES_PER_SECOND + 0.5f));
}

int GuideTest::Count(const std::string& name) const {
    return static_cast<int>(std::count(events.begin(), events.end(), name));
}

// Repeats are kept: from A, B, A, C the names C and A give A, A, C. The order of names has no
// effect, and a name must match an event's whole text.
std::vector<std::string> GuideTest::Only(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (std::find(names.begin(), names.end(), e) != names.end()) out.push_back(e);
    return out;
}
