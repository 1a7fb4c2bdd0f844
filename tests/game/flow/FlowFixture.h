#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Vec2.h"
#include "engine/loop/Engine.h"
#include "game/framework/LiveComponent.h"
#include "game/framework/ModuleEventManager.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerSaveData.h"
#include "tests/engine/assets/TempAssets.h"
#include "tests/game/save/SaveTestFolder.h"
#include "tests/support/FrameRunner.h"
#include "tests/support/TestBoards.h"
#include "tests/support/TouchBackend.h"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class SimulatedAdvertisingSdk;
}  // namespace engine
class Pinboard;
class PinboardSingleGame;

// The game scene's play on the headless engine (1/60 s a frame): the save, player, level and
// pinboard modules, the UI layers with the clear-screen and dialog templates, the simulated
// advertising SDK, and a controller with its two boards on "CoreGame". The configuration is
// small and the test's own:
//   stage 1: level 1 (sub-levels 1001, 1002 advert-marked), level 2 (1003)
//   stage 2: level 3 (1004, 1005)
// Every sub-level is the one-move puzzle "one_move" except 1002, the two-move "two_moves". The
// four lowest ids have their hints open from the start (the tutorial's), 1005 does not. The test
// moves finger 0 in grid coordinates of the player's board; every dispatched event is recorded
// by name with the scene time.
class FlowFixture : public ::testing::Test, public TestBoards {
protected:
    struct Recorded {
        std::string name;
        float time;
    };

    // Notes each sound effect as it starts, with the scene time.
    class SoundProbe : public engine::Component {
    public:
        std::vector<Recorded> started;
        void LateUpdate() override;

    private:
        std::map<engine::AudioSource*, const engine::AudioClip*> _playing;
    };

    FlowFixture();
    ~FlowFixture() override;

    static void ResetStatics();
    // Sounds and art come from the shipped assets; configuration and levels are the test's.
    void LinkShippedArt();
    static std::string Level(int width, int height, const std::vector<RopeRecord>& ropes,
                             const std::vector<RopeChangeRecord>& solution);
    void WriteConfig();
    void BuildScene();

    static void Dispatch(const std::shared_ptr<ModuleEvent>& evt) {
        ModuleEventManager::instance().dispatchEvent(evt);
    }
    template <class T>
    static void DispatchNew() {
        Dispatch(std::make_shared<T>());
    }

    // Asks for the sub-level and runs until it is playable.
    bool Play(int index);

    engine::Vec2 ScreenOf(engine::Vec2 gridPos) const;
    void Feed(std::function<void()> feed);
    // Picks the rope up at `from` and lets it go over `to`, as a finger would.
    void Drag(engine::Vec2 from, engine::Vec2 to);
    // The solution moves of "two_moves" (the first alone solves "one_move"), and a move off it.
    void FirstMove() { Drag({2.0f, 1.0f}, {2.0f, 3.0f}); }
    void SecondMove() { Drag({2.5f, 2.0f}, {3.0f, 3.0f}); }
    void OtherSecondMove() { Drag({1.5f, 2.0f}, {1.0f, 3.0f}); }
    // Replays the sub-level's solution by touch.
    void Solve(int index);

    Ran RunUntil(const std::function<bool()>& done, float seconds = 20.0f) {
        return FrameRunner::RunUntil(_engine, done, seconds);
    }
    void RunSeconds(float seconds);

    int Count(const std::string& name) const;
    // Scene time of the first such event, or -1.
    float TimeOf(const std::string& name) const;
    std::vector<std::string> Names() const;

    // The player record in the save file, waiting up to two seconds for the background writer.
    std::optional<PlayerSaveData> SavedPlayer(const std::function<bool(const PlayerSaveData&)>& until) const;

    PlayerData& player() { return *PlayerData::Instance(); }

    // The live one of the scene's components of this class, or nullptr.
    template <class T>
    static T* Live() {
        for (T* c : engine::SceneManager::FindObjectsOfType<T>())
            if (IsLiveComponent(c)) return c;
        return nullptr;
    }

    // Where the shipped assets are, before the test's root replaces them.
    std::string _shippedRoot;
    SaveTestFolder folder;
    TempAssets _assets;
    engine::LogCapture log;
    TouchBackend _backend;
    engine::Engine _engine;
    engine::SimulatedAdvertisingSdk* sdk = nullptr;
    engine::Camera* camera = nullptr;
    Pinboard* game = nullptr;
    Pinboard* target = nullptr;
    PinboardSingleGame* controller = nullptr;
    SoundProbe* sounds = nullptr;
    std::vector<Recorded> events;

private:
    ModuleEventManager::WaitingHandle _recorder = 0;
};
