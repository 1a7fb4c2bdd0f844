/*
 * Registers the two start-up processors and, in Init, dispatches the event that StartMenuProcessor
 * answers by showing the start page.
 */
#include "game/startup/StartModule.h"

#include <memory>

#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/startup/StartMenuProcessor.h"
#include "game/startup/StartProcessor.h"

void StartModule::Init() {
    ModuleEventManager::instance().dispatchEvent(std::make_shared<MEvent_StartEnterMenu>());
}

void StartModule::listProcessors() {
    RegistProcessor<StartProcessor>();
    RegistProcessor<StartMenuProcessor>();
}
