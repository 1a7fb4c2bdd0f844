#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessEngine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/audio/SfxUtils.h"
#include "game/framework/EnterFrameBehaviour.h"
#include "tests/support/FrameRunner.h"

// A headless run with sound on the virtual clock (1/60 s a frame), the frame services that tick
// timers, no stored settings, and the first-use volume rules pending.
class AudioScene : public ::testing::Test {
protected:
    AudioScene() {
        engine.AddSystem(std::make_unique<engine::AudioSystem>(), engine::EngineSystem::ORDER_AUDIO);
        engine::GameObject::Create("frame")->AddComponent<EnterFrameBehaviour>();
        engine::PlayerPrefs::DeleteAll();
        SfxUtils::Reset();
    }
    ~AudioScene() override { SfxUtils::Reset(); }

    Ran RunUntil(const std::function<bool()>& done, float seconds = 5.0f) {
        return FrameRunner::RunUntil(engine, done, seconds);
    }

    engine::HeadlessEngine engine;
};
