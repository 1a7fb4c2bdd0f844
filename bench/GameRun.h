#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/platform/Storage.h"
#include "engine/platform/SystemInfo.h"
#include "game/framework/ModuleEventManager.h"
#include "game/level/UILevelSelect.h"
#include "game/scenes/GameScenes.h"

// Headless, with a hook that feeds input at the start of each frame.
// Without `draw`, the engine gets no renderer: frame logic and draw lists only.
class FeedBackend : public engine::HeadlessBackend {
public:
    std::function<void()> feed;
    bool draw = true;
    SDL_Renderer* renderer() override { return draw ? HeadlessBackend::renderer() : nullptr; }
    void PumpEvents(engine::Engine& engine) override {
        HeadlessBackend::PumpEvents(engine);
        if (feed) feed();
    }
};

// The whole game as it starts, headless, in a storage folder of its own (a new player, English):
// taps the start page until it lets the player in, then runs until the level list is interactive
// (the loading screen has faded out over it).
class GameRun {
public:
    explicit GameRun(FeedBackend& backend) : _backend(backend) {
        _data = std::filesystem::temp_directory_path() / ("pinboard-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_data);
        engine::Storage::Init(_data.string());
        engine::SystemInfo::OverrideLanguage(engine::SystemLanguage::English);
        engine = std::make_unique<engine::Engine>(backend);
        GameScenes::AddSystems(*engine);
        GameScenes::RegisterAll();
        ModuleEventManager::instance().AddReceiveHandler([this](const std::shared_ptr<ModuleEvent>& evt) {
            if (evt->ToString() == "MEvent_StartLoadingCloseOver") _listShown = true;
        });
    }
    ~GameRun() {
        engine->Shutdown();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(_data, ec);
    }

    // Frames run until the level list took touches, with no finger left on the screen, or -1
    // after `limit` frames.
    int ToLevelList(int limit = 2000) {
        engine::SceneManager::LoadScene(GameScenes::FirstScene());
        const engine::Vec2 middle{_backend.width() * 0.5f, _backend.height() * 0.5f};
        int frame = 0;
        bool down = false;
        // A tap every other frame: the start page takes the first one after its guard time.
        // Loading takes as many frames as the machine's speed makes it (its work is budgeted by
        // the real clock), so the list may come in while the finger is down: it is lifted then,
        // or the caller's next touch would only move it.
        _backend.feed = [&] {
            if (_listShown && !down) return;
            if (down)
                engine::Input::FeedPointerUp(0, middle);
            else
                engine::Input::FeedPointerDown(0, middle);
            down = !down;
        };
        for (; frame < limit; ++frame) {
            if (_listShown && !down && engine::SceneManager::FindObjectOfType<UILevelSelect>()) break;
            engine->RunFrame();
        }
        _backend.feed = nullptr;
        return frame < limit ? frame : -1;
    }

    std::unique_ptr<engine::Engine> engine;

private:
    FeedBackend& _backend;
    std::filesystem::path _data;
    bool _listShown = false;
};
