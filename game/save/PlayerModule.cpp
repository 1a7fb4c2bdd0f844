/*
 * Registers PlayerProcessor as the one processor of this module.
 */
#include "game/save/PlayerModule.h"

#include "game/save/PlayerProcessor.h"

void PlayerModule::listProcessors() {
    RegistProcessor<PlayerProcessor>();
}
