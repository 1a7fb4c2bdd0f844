#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Vec2.h"
#include "engine/loop/Engine.h"
#include "game/framework/ModuleEventManager.h"
#include "tests/engine/assets/TempAssets.h"

namespace engine {
class Canvas;
}
class GuideProcessor;
class GuideSingleGameLayer;
class UIGuideForceTips;

// The guide module on the headless engine (1/60 s a frame) with the UI layers, the shell's, the
// level list's and the guide's templates, the game scene's overlay "GameGuide", and English
// texts. Seven levels, one stage: level 1 holds the tutorial sub-levels 1001-1004, levels 2 to 7
// one sub-level each (2001 ... 7001). Four tips, each translated. The test plays the play
// processor's part: it sets the puzzle in play and dispatches the events around it. Every
// dispatched event is recorded.
class GuideTest : public ::testing::Test {
protected:
    static constexpr const char* TIP_1001 = "按住绳子";
    static constexpr const char* TIP_1002 = "照着目标摆";
    static constexpr const char* TIP_1006 = "不能交叉";
    static constexpr const char* TIP_1010 = "可以撤销";

    GuideTest();
    ~GuideTest() override;

    static void ResetStatics();
    void WriteConfig();

    static std::vector<std::string> TranslatedTips() {
        return {"Hold a rope", "Copy the target", "No crossing", "Undo is free"};
    }

    // The player stands at the sub-level when the game scene is entered.
    void EnterGame(int frontier);
    // A puzzle becomes playable, or is closed, as the play processor reports it.
    void StartPuzzle();
    void EndPuzzle();
    // The frontier moves on: a sub-level was cleared.
    void MoveFrontier(int frontier);

    template <class T>
    static void Dispatch() {
        ModuleEventManager::instance().dispatchEvent(std::make_shared<T>());
    }

    static UIGuideForceTips* TipsPanel();
    // The panel once it has loaded, or nullptr after a second.
    UIGuideForceTips* WaitForTipsPanel();

    GuideProcessor* processor() const;
    bool overlayShown() const;

    // A tap at a point of the canvas's world space (screen pixels, origin bottom-left).
    void TapAt(engine::Vec2 point);
    void TapCentre();
    void RunSeconds(float seconds);

    int Count(const std::string& name) const;
    // The recorded events whose names are among `names`, in order.
    std::vector<std::string> Only(const std::vector<std::string>& names) const;

    std::string _shippedRoot = engine::Resources::root();
    TempAssets assets;
    engine::LogCapture log;
    engine::HeadlessBackend backend;
    engine::Engine engine;
    engine::Canvas* canvas = nullptr;
    GuideSingleGameLayer* overlay = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> hudTips;

private:
    ModuleEventManager::WaitingHandle _recorder = 0;
};
