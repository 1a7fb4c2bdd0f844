/*
 * Registers GuideProcessor as the one processor of the tutorial module.
 */
#include "game/level/GuideModule.h"

#include "game/level/GuideProcessor.h"

void GuideModule::listProcessors() {
    RegistProcessor<GuideProcessor>();
}
