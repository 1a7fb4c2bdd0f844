/*
 * Routes entry to a sub-level through a chain of callbacks: a free one is entered at once, a gated
 * one passes the confirm dialog, the reward video and the unlock mark in the save.
 */
#include "game/pinboard/LevelUtils.h"

#include <string>

#include "game/ads/ADManager.h"
#include "game/config/GlobalConfig.h"
#include "game/config/LevelSubConfigData.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/TimeUtil.h"
#include "game/pinboard/PinboardProcessor.h"
#include "game/save/PlayerData.h"
#include "game/ui/CommonUI.h"

bool LevelUtils::PlayNextLevel(const LevelSubConfigData* nextCfg, Action enterGameCall, Action cancelCall) {
    if (!LevelHasAD(nextCfg)) {
        if (enterGameCall) enterGameCall();
        return false;
    }
    // Copied out so the callbacks, which run later, hold no pointer to the config.
    const int index = nextCfg->index;
    CommonUI::ShowADConfirm(
        "", LocalizationConfig::Instance().GetStringWithSelf(std::string(UNLOCK_TEXT)), true,
        [index, enterGameCall, cancelCall] {
            ADManager::Instance()->PlayAD(
                [index, enterGameCall] {
                    // Reaches the save with the next flush.
                    PlayerData::Instance()->unlockMap[index] = 1;
                    if (enterGameCall) enterGameCall();
                },
                std::string(UNLOCK_PLACEMENT), cancelCall);
        },
        cancelCall);
    return true;
}

bool LevelUtils::LevelHasAD(const LevelSubConfigData* cfg) {
    // Null counts as free, so PlayNextLevel may read nextCfg->index past this test. A key in
    // unlockMap is enough; its value is not looked at.
    return cfg && cfg->AD == 1 && !PlayerData::Instance()->unlockMap.contains(cfg->index);
}

bool LevelUtils::NeedInterstitialAD(const LevelSubConfigData*) {
    return TimeUtil::shareRealTimeSincePlay - PinboardProcessor::ADNoPlayTimeSec >
           static_cast<float>(GlobalConfig::Instance().adInterstitialTime());
}
