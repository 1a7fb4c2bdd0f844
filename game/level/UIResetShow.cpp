/*
 * Fills the base class's charge record with the reset figures from the save and config, anew on
 * every call.
 */
#include "game/level/UIResetShow.h"

#include "game/config/GlobalConfig.h"
#include "game/save/PlayerData.h"

UIChargeShow::Charge UIResetShow::ReadCharge() const {
    const PlayerData* player = PlayerData::Instance();
    const GlobalConfig& config = GlobalConfig::Instance();
    return {player->resetPoint, config.maxResetTimes(), player->lastResetTime, config.resetRecoverTime()};
}
