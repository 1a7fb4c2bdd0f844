/*
 * Registers the one processor that serves both level lists.
 */
#include "game/level/LevelModule.h"

#include "game/level/LevelProcessor.h"

void LevelModule::listProcessors() {
    RegistProcessor<LevelProcessor>();
}
