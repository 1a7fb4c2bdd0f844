/*
 * Moves the rope on to RopeNormalStatus as soon as it starts.
 */
#include "game/pinboard/RopeTouchUpStatus.h"

#include "game/pinboard/PinRope.h"
#include "game/pinboard/RopeNormalStatus.h"

void RopeTouchUpStatus::Start() {
    if (PinRope* r = rope.get()) r->GoStatus<RopeNormalStatus>();
}
