/*
 * Registers the HUD's one processor when the module lists its processors.
 */
#include "game/level/HUDModule.h"

#include "game/level/HUDProcessor.h"

void HUDModule::listProcessors() {
    RegistProcessor<HUDProcessor>();
}
