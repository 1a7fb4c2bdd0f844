#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "game/framework/LiveComponent.h"
#include "tests/support/FrameRunner.h"

namespace engine {
class HeadlessBackend;
class SimulatedAdvertisingSdk;
}  // namespace engine
class ADManager;

// A headless run with the simulated advertising SDK, the shared clock and the common dialogs as
// bare templates (texts and actions, no art). Each frame is frameSeconds of real time.
class AdsScene : public ::testing::Test {
protected:
    explicit AdsScene(double frameSeconds = 0.1);
    ~AdsScene() override;

    // The manager after start-up's Init, with its proxy through its first frame.
    ADManager* InitManager();

    void RunSeconds(float seconds);
    Ran RunUntil(const std::function<bool()>& done, float seconds = 10.0f);

    // The dialogs of exactly this class on screen.
    template <class T>
    static std::vector<T*> Dialogs() {
        std::vector<T*> out;
        for (T* dialog : engine::SceneManager::FindObjectsOfType<T>())
            if (typeid(*dialog) == typeid(T) && IsLiveComponent(dialog)) out.push_back(dialog);
        return out;
    }
    template <class T>
    static std::string Content(T* dialog) {
        return dialog->textContent ? dialog->textContent->text : "";
    }

    static bool MaskOpen();
    int Loads() const;

    std::unique_ptr<engine::Engine> engine;
    engine::SimulatedAdvertisingSdk* sdk = nullptr;
    engine::LogCapture log;

private:
    std::unique_ptr<engine::HeadlessBackend> _backend;
};
