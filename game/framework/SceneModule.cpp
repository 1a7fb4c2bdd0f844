/*
 * Sets up a module whose one listed processor is SceneProcessor.
 */
#include "game/framework/SceneModule.h"

#include "game/framework/SceneProcessor.h"

void SceneModule::listProcessors() {
    RegistProcessor<SceneProcessor>();
}
