#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/platform/SystemLanguage.h"
#include "game/framework/ModuleEventManager.h"
#include "tests/game/save/SaveTestFolder.h"
#include "tests/support/FrameRunner.h"

// The game from its first scene, headless on the virtual clock (1/60 s a frame) with the game's
// engine systems, scenes and templates, the shipped assets, a storage folder of its own, no
// stored settings, a device in English on a 540x960 screen unless told, and every dispatched
// event recorded by name.
class StartupRun : public ::testing::Test {
protected:
    StartupRun() : StartupRun(540, 960, engine::SystemLanguage::English) {}
    StartupRun(int width, int height, engine::SystemLanguage language);
    ~StartupRun() override;

    void StartGame();

    Ran RunUntil(const std::function<bool()>& done, float seconds = 10.0f) {
        return FrameRunner::RunUntil(engine, done, seconds);
    }
    void RunSeconds(float seconds);

    // Input in the frame after the current one (script lines without their frame number).
    void Next(const std::string& command);
    // A tap in the middle of the screen.
    void Tap() { Next("tap " + std::to_string(backend.width() / 2) + " " + std::to_string(backend.height() / 2)); }
    void BackKey() { Next("key Escape"); }

    // From the start page, one tap after its first second: runs until the save is ready.
    void StartToSaveReady() {
        StartToStartPage();
        TapToSaveReady();
    }
    void StartToStartPage();
    void TapToSaveReady();

    int Count(const std::string& event) const;
    // Position of the first such event, or -1.
    int IndexOf(const std::string& event) const;
    // Frame of the first such event, or -1.
    int FrameOf(const std::string& event) const;
    std::string Lines() const;

    SaveTestFolder folder;
    engine::LogCapture log;
    engine::HeadlessBackend backend;
    engine::Engine engine;
    std::vector<std::string> events;
    std::vector<int> eventFrames;

private:
    ModuleEventManager::WaitingHandle _recorder = 0;
};
