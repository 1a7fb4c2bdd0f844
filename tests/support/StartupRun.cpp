/*
 * Drives a whole start of the game under test. The constructor clears stored settings and
 * process-wide state and installs an event recorder, StartGame loads the first scene, and the
 * stage methods run frames until a log line or a flag shows that the stage is reached. Event names
 * and the frames they came in are kept in two lists that the lookup methods search.
 */
#include "tests/support/StartupRun.h"

#include <algorithm>
#include <memory>

#include "engine/backend/headless/InputScript.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/save/SaveProcessor.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/CommonUI.h"

StartupRun::StartupRun(int width, int height, engine::SystemLanguage language)
    : backend(width, height), engine(backend) {
    SaveProcessor::IsInited = false;
    CommonUI::Reset();
    PinboardProcessor::isPlaying = false;
    PinboardProcessor::currentCfg = nullptr;
    engine::PlayerPrefs::DeleteAll();
    // Set before any scene is loaded, so start-up finds the chosen language; the destructor resets
    // it.
    engine::SystemInfo::OverrideLanguage(language);
    GameScenes::AddSystems(engine);
    GameScenes::RegisterAll();
    // Added before the first scene is loaded, because its handle marks the start of the range the
    // destructor removes.
    _recorder = ModuleEventManager::instance().AddReceiveHandler([this](const std::shared_ptr<ModuleEvent>& evt) {
        events.push_back(evt->ToString());
        eventFrames.push_back(engine::Time::frameCount);
    });
}

StartupRun::~StartupRun() {
    engine.Shutdown();
    // A start-up wait still open (its level list never opened) would go on receiving the next
    // test's events: drop every waiting handler added since this run began, the recorder's on.
    auto& manager = ModuleEventManager::instance();
    // This empty handler is added just to learn the latest handle given out; the loop relies on
    // handles rising one by one. With the recorder at 7 and this one at 10, it removes 7, 8, 9 and
    // 10, this one included.
    const ModuleEventManager::WaitingHandle last = manager.AddReceiveHandler([](const std::shared_ptr<ModuleEvent>&) {});
    for (auto handle = _recorder; handle <= last; ++handle) manager.RemoveReceiveHandler(handle);
    PinboardProcessor::isPlaying = false;
    PinboardProcessor::currentCfg = nullptr;
    engine::SystemInfo::Reset();
}

void StartupRun::StartGame() {
    engine::SceneManager::LoadScene(GameScenes::FirstScene());
}

void StartupRun::RunSeconds(float seconds) {
    // Adding a half rounds to the nearest frame: 1.1 s at 60 frames a second gives 66, even if the
    // float product falls just short of it.
    engine.RunFrames(static_cast<int>(seconds * FrameRunner::FRAMES_PER_SECOND + 0.5f));
}

void StartupRun::Next(const std::string& command) {
    backend.SetScript(
        engine::InputScript::Parse(std::to_string(engine::Time::frameCount + 1) + " " + command, "test"));
    // One frame is run, the one the command is due in; a test that waits for later effects has to
    // run more.
    engine.RunFrame();
}

void StartupRun::StartToStartPage() {
    StartGame();
    ASSERT_GE(RunUntil([&] { return log.Contains("Enter start page"); }), 0);
}

void StartupRun::TapToSaveReady() {
    RunSeconds(1.1f);
    Tap();
    ASSERT_GE(RunUntil([] { return SaveProcessor::IsInited; }), 0) << Lines();
}

int StartupRun::Count(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

int StartupRun::IndexOf(const std::string& event) const {
    auto found = std::find(events.begin(), events.end(), event);
    return found == events.end() ? -1 : static_cast<int>(found - events.begin());
}

// The recorder appends to both lists at once, so the index of the name is also the index of its
// frame.
int StartupRun::FrameOf(const std::string& event) const {
    const int index = IndexOf(event);
    return index < 0 ? -1 : eventFrames[index];
}

std::string StartupRun::Lines() const {
    std::string out;
    for (const auto& line : log.lines()) out += line + "\n";
    return out;
}
