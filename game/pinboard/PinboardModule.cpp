/*
 * Registers the module's two processors, the board one before the UI one.
 */
#include "game/pinboard/PinboardModule.h"

#include "game/pinboard/PinboardProcessor.h"
#include "game/pinboard/PinboardUIProcessor.h"

void PinboardModule::listProcessors() {
    RegistProcessor<PinboardProcessor>();
    RegistProcessor<PinboardUIProcessor>();
}
