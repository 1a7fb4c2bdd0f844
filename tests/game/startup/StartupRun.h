#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/headless/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "game/framework/ModuleEventManager.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/save/SaveProcessor.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/GameInit.h"
#include "game/ui/CommonUI.h"
#include "tests/game/save/SaveTestFolder.h"
#include "tests/support/FrameRunner.h"

// The game from its first scene, headless on the virtual clock (1/60 s a frame) with the game's
// engine systems, scenes and templates, the shipped assets, a storage folder of its own, no
// stored settings, a device in English, and every dispatched event recorded by name.
class StartupRun : public ::testing::Test {
protected:
    StartupRun() : engine(backend) {
        SaveProcessor::IsInited = false;
        CommonUI::Reset();
        PinboardProcessor::isPlaying = false;
        PinboardProcessor::currentCfg = nullptr;
        engine::PlayerPrefs::DeleteAll();
        engine::SystemInfo::OverrideLanguage(engine::SystemLanguage::English);
        GameScenes::AddSystems(engine);
        GameScenes::RegisterAll();
        _recorder =
            ModuleEventManager::instance().AddReceiveHandler([this](const std::shared_ptr<ModuleEvent>& evt) {
                events.push_back(evt->ToString());
                eventFrames.push_back(engine::Time::frameCount);
            });
    }
    ~StartupRun() override {
        engine.Shutdown();
        // A start-up wait still open (its level list never opened) would go on receiving the next
        // test's events: drop every waiting handler added since this run began, the recorder's on.
        auto& manager = ModuleEventManager::instance();
        const ModuleEventManager::WaitingHandle last =
            manager.AddReceiveHandler([](const std::shared_ptr<ModuleEvent>&) {});
        for (auto handle = _recorder; handle <= last; ++handle) manager.RemoveReceiveHandler(handle);
        PinboardProcessor::isPlaying = false;
        PinboardProcessor::currentCfg = nullptr;
        engine::SystemInfo::Reset();
    }

    void StartGame() { engine::SceneManager::LoadScene(GameScenes::FirstScene()); }

    Ran RunUntil(const std::function<bool()>& done, float seconds = 10.0f) {
        return FrameRunner::RunUntil(engine, done, seconds);
    }
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Input in the frame after the current one (script lines without their frame number).
    void Next(const std::string& command) {
        backend.SetScript(
            engine::InputScript::Parse(std::to_string(engine::Time::frameCount + 1) + " " + command, "test"));
        engine.RunFrame();
    }
    void Tap() { Next("tap 270 480"); }
    void BackKey() { Next("key Escape"); }

    // From the start page, one tap after its first second: runs until the save is ready.
    void StartToSaveReady() {
        StartToStartPage();
        TapToSaveReady();
    }
    void StartToStartPage() {
        StartGame();
        ASSERT_GE(RunUntil([&] { return log.Contains("Enter start page"); }), 0);
    }
    void TapToSaveReady() {
        RunSeconds(1.1f);
        Tap();
        ASSERT_GE(RunUntil([] { return SaveProcessor::IsInited; }), 0) << Lines();
    }

    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    // Position of the first such event, or -1.
    int IndexOf(const std::string& event) const {
        auto found = std::find(events.begin(), events.end(), event);
        return found == events.end() ? -1 : static_cast<int>(found - events.begin());
    }
    // Frame of the first such event, or -1.
    int FrameOf(const std::string& event) const {
        const int index = IndexOf(event);
        return index < 0 ? -1 : eventFrames[index];
    }
    std::string Lines() const {
        std::string out;
        for (const auto& line : log.lines()) out += line + "\n";
        return out;
    }

    SaveTestFolder folder;
    engine::LogCapture log;
    engine::HeadlessBackend backend;
    engine::Engine engine;
    std::vector<std::string> events;
    std::vector<int> eventFrames;

private:
    ModuleEventManager::WaitingHandle _recorder = 0;
};
