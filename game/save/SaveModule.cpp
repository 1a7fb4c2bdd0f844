/*
 * Registers SaveProcessor, which does the saving, with the module framework.
 */
#include "game/save/SaveModule.h"

#include "game/save/SaveProcessor.h"

void SaveModule::listProcessors() {
    RegistProcessor<SaveProcessor>();
}
