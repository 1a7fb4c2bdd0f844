/*
 * Gives the module its single processor, SceneProcessor, which does the work.
 */
#include "game/startup/SceneModule.h"

#include "game/startup/SceneProcessor.h"

void SceneModule::listProcessors() {
    RegistProcessor<SceneProcessor>();
}
