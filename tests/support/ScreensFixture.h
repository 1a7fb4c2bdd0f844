#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Vec2.h"
#include "engine/loop/Engine.h"
#include "game/framework/ModuleEventManager.h"
#include "tests/engine/assets/TempAssets.h"
#include "tests/support/SceneRoots.h"

class ModuleEvent;
class PlayerData;
struct LevelConfigData;
struct LevelSubConfigData;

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
    // The screen in pixels: a phone in portrait unless told.
    explicit ScreensFixture(int width = 540, int height = 960);
    ~ScreensFixture() override;

    static const LevelConfigData* Level(int id);
    static const LevelSubConfigData* Sub(int id);
    static PlayerData& player();

    // The player's frontier; no challenge in progress.
    static void StandAt(int level, int subLevel, bool isPass = false);

    // A puzzle file for the sub-level's path: its target ropes and the board size.
    void WritePuzzle(const std::string& path, int width, int height,
                     const std::vector<std::vector<int>>& ropes);

    // A panel template, instantiated and put on the pop-up layer as the panel binder does.
    template <class T>
    T* Open(const char* path) {
        return OpenOnPopUpLayer(path)->GetComponent<T>();
    }

    void Tap(const engine::Component* target);
    // A tap at a point in screen pixels from the bottom-left, as rectangles are.
    void TapAt(engine::Vec2 point);
    // A finger put down at (x, y) in window pixels from the top-left, as in screenshots, and moved
    // `up` pixels upwards over six frames, still held.
    void PressAndDragUp(int x, int y, int up);
    // The finger let go there, and the list left to settle.
    void ReleaseAt(int x, int y);

    // The texts of the toasts now shown.
    static std::vector<std::string> Toasts();

    int Count(const std::string& name) const;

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
