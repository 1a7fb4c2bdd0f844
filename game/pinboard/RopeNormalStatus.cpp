/*
 * Shows a rope's body line, hides its halves and resets them on entry.
 */
#include "game/pinboard/RopeNormalStatus.h"

#include "engine/render/LineRenderer.h"
#include "game/pinboard/PinRope.h"

void RopeNormalStatus::Start() {
    PinRope* r = rope.get();
    if (r == nullptr) return;
    r->SetBodyVisible(true);
    r->SetPartsVisible(false);
    r->ResumePartLine();
}
