/*
 * Holds the rules for spending a reset charge, finding the sub-level that follows another, and
 * offering an advert that refills charges. CheckPopupReset either spends a charge and runs the
 * caller's action, or makes the offer and returns without running it. Changes to charges are
 * announced through the shared events, after the fields are set.
 */
#include "game/save/PlayerUtils.h"

#include "engine/core/Log.h"
#include "game/config/GlobalConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/framework/CommonEventList.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/TimeUtil.h"
#include "game/save/PlayerData.h"

namespace {

// The point event goes out first, then flush, then save; callers change the player's fields before
// calling, so listeners see the new values.
void DispatchChargeChanged() {
    CommonEventList* events = CommonEventList::Instance();
    ModuleEventManager& bus = ModuleEventManager::instance();
    bus.dispatchEvent(events->pointEvt);
    bus.dispatchEvent(events->flushEvt);
    bus.dispatchEvent(events->saveEvt);
}

}  // namespace

void PlayerUtils::CheckPopupReset(const std::function<void()>& resetAction, bool inGame) {
    PlayerData* player = PlayerData::Instance();
    const int maxResetTimes = GlobalConfig::Instance().maxResetTimes();
    if (player->resetPoint <= 0) {
        // The reward refills the charges but does not run resetAction, so the player has to ask
        // for the reset again. The player is fetched anew because the callback may run later.
        OfferRefillAdvert(inGame ? RESET_EMPTY_IN_GAME_TEXT : RESET_EMPTY_ENTER_TEXT, RESET_PLACEMENT, [] {
            PlayerData* p = PlayerData::Instance();
            p->resetPoint = GlobalConfig::Instance().maxResetTimes();
            p->lastResetTime = TimeUtil::GetCurrentSec2019();
            DispatchChargeChanged();
        });
        return;
    }
    // The first charge spent from full starts a fresh refill period.
    if (player->resetPoint >= maxResetTimes) player->lastResetTime = TimeUtil::GetCurrentSec2019();
    // From a maximum of 3, a reset leaves 2 and the period starts now; the next leaves 1 and keeps
    // that start.
    --player->resetPoint;
    // A challenge is in progress; the reset action sets the id of the sub-level it enters.
    player->currentChallenge = 1;
    DispatchChargeChanged();
    // Runs last, so the action can overwrite the currentChallenge set above.
    if (resetAction) resetAction();
}

// Returns true only when cfg belongs to the last level and no sub-level follows it there. False
// comes with next set to the successor, or with next null when cfg is null, its level is unknown
// or the following level has no rows.
bool PlayerUtils::TryGetNextLevelSubConfig(const LevelSubConfigData* cfg, const LevelSubConfigData*& next) {
    next = nullptr;
    if (!cfg) return false;
    const LevelSubConfig& subs = LevelSubConfig::Instance();
    if (const LevelSubConfig::Rows* group = subs.GetGroupCfgs(cfg->level)) {
        // Stops before the last row, which has no successor in its group: with 3 rows, rows 0 and
        // 1 are compared and the third falls through to the level search. Writing i + 1 also keeps
        // an empty group from wrapping below zero.
        for (std::size_t i = 0; i + 1 < group->size(); ++i) {
            if ((*group)[i]->index == cfg->index) {
                next = (*group)[i + 1];
                return false;
            }
        }
    }
    const LevelConfig::Rows& levels = LevelConfig::Instance().levelCfgs();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i]->index != cfg->level) continue;
        if (i + 1 == levels.size()) return true;
        // The next level is the next row of the config, not the level index plus one, so indices
        // may have gaps.
        const LevelSubConfig::Rows* nextGroup = subs.GetGroupCfgs(levels[i + 1]->index);
        if (nextGroup && !nextGroup->empty()) next = nextGroup->front();
        return false;
    }
    return false;
}

void PlayerUtils::OfferRefillAdvert(std::string_view text, std::string_view placement,
                                    std::function<void()> onReward) {
    const std::string localised = LocalizationConfig::Instance().GetStringWithSelf(std::string(text));
    // Without a handler the offer is only logged; onReward is dropped and the charges stay as they
    // are.
    if (!refillAdvertHandler) {
        engine::Log::Write("refill advert not available : " + std::string(placement));
        return;
    }
    // The handler takes ownership of onReward and decides when it runs.
    refillAdvertHandler(localised, std::string(placement), std::move(onReward));
}
