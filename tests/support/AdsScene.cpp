/*
 * Builds a headless engine with a simulated advertising SDK, registers bare prefabs for the common
 * dialogs, and steps frames for a test. The constructor puts the shared UI state, language and
 * play time to fixed values before it registers the prefabs, so tests do not inherit them from one
 * another. A test then usually calls InitManager, runs frames, and reads back the open dialogs,
 * the loading mask and the number of SDK loads.
 */
#include "tests/support/AdsScene.h"

#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/SimulatedAdvertisingSdk.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/framework/GlobalData.h"
#include "game/framework/LanguageEnum.h"
#include "game/framework/TimeUtil.h"
#include "game/ui/ADConfirm.h"
#include "game/ui/AlertBox.h"
#include "game/ui/CommonUI.h"
#include "game/ui/Confirm.h"
#include "tests/support/SharedClock.h"

namespace {

engine::Text* Label(engine::GameObject* parent, const char* name) {
    return engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
}

// T must have textContent, textConfirm and textCancel. The prefab is a builder function: each call
// makes a new object with its own three labels as children.
template <class T>
void RegisterDialog(std::string_view path) {
    engine::Resources::RegisterPrefab(std::string(path), [](engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create("Dialog", parent);
        auto* dialog = go->AddComponent<T>();
        dialog->textContent = engine::Ref<engine::Text>(Label(go, "content"));
        dialog->textConfirm = engine::Ref<engine::Text>(Label(go, "confirm"));
        dialog->textCancel = engine::Ref<engine::Text>(Label(go, "cancel"));
        return go;
    });
}

}  // namespace

AdsScene::AdsScene(double frameSeconds) : _backend(std::make_unique<engine::HeadlessBackend>()) {
    _backend->SetFrameDelta(frameSeconds);
    engine = std::make_unique<engine::Engine>(*_backend);
    sdk = engine->AddSystem(std::make_unique<engine::SimulatedAdvertisingSdk>(),
                            engine::EngineSystem::ORDER_OVERLAY);
    CommonUI::Reset();
    GlobalData::Instance()->Language = LanguageEnum::Chinese;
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

AdsScene::~AdsScene() {
    // Members are destroyed in reverse order of declaration, so _backend would go before the
    // engine that was built on it. Resetting the engine here ends it first.
    engine.reset();
    CommonUI::Reset();
}

ADManager* AdsScene::InitManager() {
    ADManager* manager = ADManager::Instance();
    manager->Init();
    engine->RunFrame();
    return manager;
}

void AdsScene::RunSeconds(float seconds) {
    // The end is fixed once, from the clock at the call. The 1e-4 margin absorbs float rounding:
    // if ten frames of 0.1 s add up to 0.99999, a one-second run still stops there and not after
    // an eleventh.
    const float end = engine::Time::realtimeSinceStartup + seconds;
    while (engine::Time::realtimeSinceStartup + 1e-4f < end) engine->RunFrame();
}

Ran AdsScene::RunUntil(const std::function<bool()>& done, float seconds) {
    return FrameRunner::RunUntil(*engine, done, seconds);
}

bool AdsScene::MaskOpen() {
    return !CommonUI::loadingIds().empty();
}

int AdsScene::Loads() const {
    return int(sdk->loads().size());
}
