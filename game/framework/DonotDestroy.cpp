/*
 * Marks its object as kept in Awake, ahead of Start.
 */
#include "game/framework/DonotDestroy.h"

#include "engine/core/Object.h"

void DonotDestroy::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}
