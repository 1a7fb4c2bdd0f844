#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenSystem.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SvgPalette.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/EnterFrameBehaviour.h"
#include "game/framework/GlobalData.h"
#include "game/framework/TimeUtil.h"
#include "game/templates/UIShellTemplates.h"
#include "game/ui/CommonUI.h"
#include "game/ui/LayerManager.h"
#include "tests/support/FrameRunner.h"

// Keeps the shared real-time clock on the engine's clock, first thing each frame (start-up's
// job in the game).
class ShellClock : public engine::Component {
public:
    void Awake() override { TimeUtil::shareRealTimeSincePlay = engine::Time::realtimeSinceStartup; }
    void Update() override { TimeUtil::shareRealTimeSincePlay = engine::Time::realtimeSinceStartup; }
};

// A headless run (1/60 s a frame) with the first scene's roots: "__Background", "__Map",
// "__Container" and the canvas "__UIContainer" with its four layers ("PopUp" one level deeper,
// as a scene may nest it), the shell's templates, the translations, the display language English
// and the timers ticking.
class UIShellTest : public ::testing::Test {
protected:
    UIShellTest() {
        engine.AddSystem(std::make_unique<engine::UISystem>(), engine::UISystem::ORDER);
        engine.AddSystem(std::make_unique<engine::AnimationSystem>(), engine::EngineSystem::ORDER_ANIMATION);
        engine.AddSystem(std::make_unique<engine::TweenSystem>(), engine::EngineSystem::ORDER_ANIMATION);
        engine.AddSystem(std::make_unique<engine::AudioSystem>(), engine::EngineSystem::ORDER_AUDIO);
        // Sprites load, with the palette, but nothing is drawn.
        engine::RenderSystem::RegisterLoaders();
        if (auto palette = engine::Resources::Load<engine::TextAsset>(engine::RenderSystem::PALETTE_PATH))
            engine::SvgPalette::LoadJson(palette->text());
        engine::GameObject::Create("clock")->AddComponent<ShellClock>();
        engine::GameObject::Create("frame")->AddComponent<EnterFrameBehaviour>();
        CommonUI::Reset();
        UIShellTemplates::Register();
        GlobalData::Instance()->Language = "English";
        LocalizationConfig::Instance().Init();

        engine::GameObject::Create("__Background");
        engine::GameObject::Create("__Map");
        engine::GameObject::Create("__Container")->AddComponent<engine::SpriteRenderer>()->sortingLayerName =
            "Board";
        canvas = engine::GameObject::Create("__UIContainer")->AddComponent<engine::Canvas>();
        AddLayer("World", canvas->transform());
        AddLayer("Menu", canvas->transform());
        AddLayer("PopUp", AddLayer("layers", canvas->transform()));
        AddLayer("Loading", canvas->transform());
        LayerManager::instance().Init();
        container = LayerManager::instance().uiContainer();
    }
    ~UIShellTest() override { CommonUI::Reset(); }

    static engine::Transform* AddLayer(const std::string& name, engine::Transform* parent) {
        engine::RectTransform* layer = engine::RectTransform::Create(name, parent);
        layer->Stretch();
        return layer;
    }

    Ran RunUntil(const std::function<bool()>& done, float seconds = 5.0f) {
        return FrameRunner::RunUntil(engine, done, seconds);
    }

    // The live children of a layer, by name, bottom first.
    static std::vector<std::string> Children(const engine::GameObject* layer) {
        std::vector<std::string> names;
        engine::Transform* t = layer->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (!t->GetChild(i)->gameObject()->isDestroyPending())
                names.push_back(t->GetChild(i)->gameObject()->name);
        return names;
    }

    engine::HeadlessEngine engine;
    engine::Canvas* canvas = nullptr;
    UIContainer* container = nullptr;
};
