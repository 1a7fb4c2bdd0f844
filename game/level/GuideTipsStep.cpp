/*
 * Shows one random tip when a puzzle becomes ready, then ignores further ready events until the
 * end event arms it again; disposal empties the tips line.
 */
#include "game/level/GuideTipsStep.h"

#include "game/config/GuideConfig.h"
#include "game/config/LocalizationConfig.h"

void GuideTipsStep::OnModuleEvent(const std::shared_ptr<ModuleEvent>& evt) {
    if (isPlaying) {
        if (evt->Is<MEvent_PinboardSingleGameEnd>()) isPlaying = false;
    } else if (evt->Is<MEvent_PinboardSingleGameReady>()) {
        isPlaying = true;
        SetHUDTips(LocalizationConfig::Instance().GetStringWithSelf(GuideConfig::Instance().GetRandomDesc()));
    }
}

void GuideTipsStep::Dispose() {
    SetHUDTips("");
}
