#pragma once

#include <memory>
#include <string>

#include "game/framework/ModuleEvent.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"

namespace engine {
class GameObject;
}

// One guide step: a component on a scene object of its own, below the guide processor's object,
// that receives the module events the processor forwards to it.
class IGuideStep {
public:
    virtual ~IGuideStep() = default;

    virtual engine::GameObject* GetStepObject() = 0;
    virtual void OnModuleEvent(const std::shared_ptr<ModuleEvent>& evt) = 0;
    // Undoes what the step shows, before its object is destroyed.
    virtual void Dispose() = 0;

protected:
    // The HUD's tips line; empty clears it.
    static void SetHUDTips(const std::string& content) {
        auto evt = std::make_shared<MEvent_HUDSetTips>();
        evt->content = content;
        ModuleEventManager::instance().dispatchEvent(evt);
    }
};
