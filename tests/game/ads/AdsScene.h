/*
 * Gives the advert tests a small running game: an engine on a headless backend, a simulated
 * advertising SDK, dialog templates and a component that feeds the game's clock. The constructor
 * wires these together, InitManager then starts the advert manager, and RunSeconds or RunUntil
 * move the frames forward. Dialogs, Content, MaskOpen and Loads read the outcome. Dialog state,
 * language and the clock are static to the game, so they are set for each test and the dialog
 * state is reset again at the end.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/platform/SimulatedAdvertisingSdk.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/ads/RewardADProxy.h"
#include "game/framework/GlobalData.h"
#include "game/framework/LanguageEnum.h"
#include "game/framework/LiveComponent.h"
#include "game/framework/TimeUtil.h"
#include "game/ui/ADConfirm.h"
#include "game/ui/AlertBox.h"
#include "game/ui/CommonUI.h"
#include "game/ui/Confirm.h"
#include "tests/support/FrameRunner.h"

// Keeps the game's shared clock on the engine's real-time clock, as start-up does.
class SharedClock : public engine::Component {
public:
    void Update() override { TimeUtil::shareRealTimeSincePlay = engine::Time::realtimeSinceStartup; }
};

// A headless run with the simulated advertising SDK, the shared clock and the common dialogs as
// bare templates (texts and actions, no art). Each frame is frameSeconds of real time.
class AdsScene : public ::testing::Test {
protected:
    // The backend is made in the initializer list because the engine built in the body takes it by
    // reference.
    explicit AdsScene(double frameSeconds = 0.1) : _backend(std::make_unique<engine::HeadlessBackend>()) {
        _backend->SetFrameDelta(frameSeconds);
        engine = std::make_unique<engine::Engine>(*_backend);
        sdk = engine->AddSystem(std::make_unique<engine::SimulatedAdvertisingSdk>(),
                                engine::EngineSystem::ORDER_OVERLAY);
        CommonUI::Reset();
        GlobalData::Instance()->Language = LanguageEnum::Chinese;
        // SharedClock overwrites this only once a frame updates it, so until then a time left by
        // an earlier test would be seen.
        TimeUtil::shareRealTimeSincePlay = 0.0f;
        RegisterDialog<Confirm>(CommonUI::CONFIRM_PATH);
        RegisterDialog<ADConfirm>(CommonUI::AD_CONFIRM_PATH);
        engine::Resources::RegisterPrefab(std::string(CommonUI::ALERT_PATH), [](engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::Create("Alert", parent);
            auto* alert = go->AddComponent<AlertBox>();
            alert->textContent = engine::Ref<engine::Text>(Label(go, "content"));
            return go;
        });
        engine::GameObject::Create("clock")->AddComponent<SharedClock>();
    }
    ~AdsScene() override {
        // Members are destroyed in reverse order of declaration, which would take _backend before
        // engine. Resetting here ends the engine while the backend it refers to still exists.
        engine.reset();
        CommonUI::Reset();
    }

    // The manager after start-up's Init, with its proxy through its first frame.
    ADManager* InitManager() {
        ADManager* manager = ADManager::Instance();
        manager->Init();
        engine->RunFrame();
        return manager;
    }

    void RunSeconds(float seconds) {
        // The tolerance in the loop absorbs float rounding: at 0.1 s a frame, one second should
        // take ten frames, and a clock at 0.99999 must not cost an eleventh.
        const float end = engine::Time::realtimeSinceStartup + seconds;
        while (engine::Time::realtimeSinceStartup + 1e-4f < end) engine->RunFrame();
    }

    Ran RunUntil(const std::function<bool()>& done, float seconds = 10.0f) {
        return FrameRunner::RunUntil(*engine, done, seconds);
    }

    // The dialogs of exactly this class on screen.
    template <class T>
    static std::vector<T*> Dialogs() {
        std::vector<T*> out;
        // The search may also return classes derived from T; comparing typeid drops them, so a
        // test that expects no plain T is not upset by a subclass on screen.
        for (T* dialog : engine::SceneManager::FindObjectsOfType<T>())
            if (typeid(*dialog) == typeid(T) && IsLiveComponent(dialog)) out.push_back(dialog);
        return out;
    }
    template <class T>
    static std::string Content(T* dialog) {
        return dialog->textContent ? dialog->textContent->text : "";
    }

    static bool MaskOpen() { return !CommonUI::loadingIds().empty(); }
    int Loads() const { return int(sdk->loads().size()); }

    std::unique_ptr<engine::Engine> engine;
    // Ownership went to the engine through AddSystem, so this pointer must not be used after the
    // engine is reset.
    engine::SimulatedAdvertisingSdk* sdk = nullptr;
    engine::LogCapture log;

private:
    static engine::Text* Label(engine::GameObject* parent, const char* name) {
        return engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
    }
    template <class T>
    static void RegisterDialog(std::string_view path) {
        // The builder captures nothing and Label is static, so the registered prefab holds no
        // reference to this fixture.
        engine::Resources::RegisterPrefab(std::string(path), [](engine::GameObject* parent) {
            engine::GameObject* go = engine::GameObject::Create("Dialog", parent);
            auto* dialog = go->AddComponent<T>();
            dialog->textContent = engine::Ref<engine::Text>(Label(go, "content"));
            dialog->textConfirm = engine::Ref<engine::Text>(Label(go, "confirm"));
            dialog->textCancel = engine::Ref<engine::Text>(Label(go, "cancel"));
            return go;
        });
    }

    std::unique_ptr<engine::HeadlessBackend> _backend;
};
