/*
 * Runs the caller's action at once when the effect, its animation or the clip name is absent,
 * since the effect would drop the action; otherwise the effect calls it.
 */
#include "game/ui/PanelAnimation.h"

#include "game/ui/UIAnimationEffect.h"

void PanelAnimation::Open(UIAnimationEffect* effect, Action onOpen) {
    if (!effect || !effect->animObj || effect->animOpenName.empty()) {
        if (onOpen) onOpen();
        return;
    }
    effect->CallOpen(std::move(onOpen));
}

void PanelAnimation::Close(UIAnimationEffect* effect, Action onClose) {
    if (!effect || !effect->animObj || effect->animCloseName.empty()) {
        if (onClose) onClose();
        return;
    }
    effect->CallClose(std::move(onClose));
}
