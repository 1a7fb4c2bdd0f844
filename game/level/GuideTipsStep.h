#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/level/IGuideStep.h"

// The step of the first levels after the tutorial: every puzzle start shows a random tip on the
// HUD's tips line.
class GuideTipsStep : public engine::Component, public IGuideStep {
public:
    bool isPlaying = false;

    engine::GameObject* GetStepObject() override { return gameObject(); }
    void OnModuleEvent(const std::shared_ptr<ModuleEvent>& evt) override;
    void Dispose() override;
};
