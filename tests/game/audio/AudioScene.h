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

    // Runs frames until `done` holds; the number of frames run, or -1 after `limit`.
    template <class F>
    int RunUntil(F done, int limit = 300) {
        return FrameRunner::RunUntil(engine, done, limit);
    }

    engine::HeadlessEngine engine;
};
