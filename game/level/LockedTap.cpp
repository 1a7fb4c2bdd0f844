/*
 * Shakes the tapped item on every call but limits the toast by one deadline shared among all
 * callers.
 */
#include "game/level/LockedTap.h"

#include <string>

#include "game/config/LocalizationConfig.h"
#include "game/framework/TimeUtil.h"
#include "game/ui/CommonUI.h"
#include "game/ui/UIShake.h"

void LockedTap::Answer(engine::Transform* shaken, std::string_view textSource) {
    UIShake::Play(shaken);
    const float now = TimeUtil::shareRealTimeSincePlay;
    // A toast shown at second 10 holds back others until second 12 (1.4 + 0.6).
    if (now >= 0.0f && now < _toastUntil) return;
    _toastUntil = now + TOAST_SEC + FADE_SEC;
    CommonUI::ShowToast(LocalizationConfig::Instance().GetStringWithSelf(std::string(textSource)), TOAST_SEC,
                        FADE_SEC);
}
