/*
 * Ticks the shared EnterFrame and empties its list when destroyed.
 */
#include "game/framework/EnterFrameBehaviour.h"

#include "game/framework/EnterFrame.h"

void EnterFrameBehaviour::Update() {
    EnterFrame::instance().Update();
}

void EnterFrameBehaviour::OnDestroy() {
    EnterFrame::instance().removeAll();
}
