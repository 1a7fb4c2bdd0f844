/*
 * Fills the base class's charge record from the save and the config, reading both anew on every
 * call.
 */
#include "game/level/UIRedoShow.h"

#include "game/config/GlobalConfig.h"
#include "game/save/PlayerData.h"

UIChargeShow::Charge UIRedoShow::ReadCharge() const {
    const PlayerData* player = PlayerData::Instance();
    const GlobalConfig& config = GlobalConfig::Instance();
    return {player->redoPoint, config.maxRedoTimes(), player->lastRedoTime, config.redoRecoverTime()};
}
