#include "game/save/PlayerProcessor.h"

#include "engine/core/Log.h"
#include "game/config/GlobalConfig.h"
#include "game/framework/CommonEventList.h"
#include "game/framework/GlobalData.h"
#include "game/framework/ModuleEventManager.h"
#include "game/framework/ModuleEvents.h"
#include "game/framework/TimeUtil.h"
#include "game/save/PlayerData.h"
#include "game/save/PlayerUtils.h"
#include "game/save/SaveFile.h"

namespace {

void Dispatch(const std::shared_ptr<ModuleEvent>& evt) {
    ModuleEventManager::instance().dispatchEvent(evt);
}

void DispatchChargeChanged() {
    CommonEventList* events = CommonEventList::Instance();
    Dispatch(events->pointEvt);
    Dispatch(events->flushEvt);
    Dispatch(events->saveEvt);
}

// One rule for both charge kinds: whole periods since lastTime are granted, and the period start
// moves on by whole periods even past the cap, so the part of a period already run is carried.
bool Refill(int& point, int maxPoint, std::int64_t& lastTime, std::int64_t recoverTime, std::int64_t now) {
    // While full the period does not run.
    if (point >= maxPoint || recoverTime <= 0) return false;
    const std::int64_t periods = (now - lastTime) / recoverTime;
    if (periods < 1) return false;
    point = static_cast<int>(std::min<std::int64_t>(point + periods, maxPoint));
    lastTime += recoverTime * periods;
    return true;
}

}  // namespace

std::vector<Processor::Handler> PlayerProcessor::handlers() {
    return {On<MEvent_SaveIsRead>([this] { HandleSaveRead(); }),
            On<MEvent_PlayerSendCostRedo>([this] { HandleSendRedoCost(); }),
            On<MEvent_PlayerSendCostReset>([this] { HandleSendResetCost(); }),
            On<MEvent_GameSaveFlushImmediately>([this] { HandleGameSaveFlush(); })};
}

void PlayerProcessor::HandleSaveRead() {
    PlayerData* player = PlayerData::Instance();
    const auto& dict = GlobalData::Instance()->saveDict;
    const std::string key(PLAYER_SAVE_KEY);
    if (dict && dict->contains(key)) {
        std::string why;
        // The loader has already refused saves whose record does not parse.
        if (auto record = PlayerSaveData::Parse(dict->at(key), why)) {
            player->saveData = std::move(record);
            player->Init();
            engine::Log::Write("Player save read!");
            return;
        }
        engine::Log::Write(why);
    }
    player->InitNew();
    HandleGameSaveFlush();
    engine::Log::Write("Player save created!");
}

void PlayerProcessor::HandleGameSaveFlush() {
    PlayerData* player = PlayerData::Instance();
    // Before the save is read there is nothing to copy, and the settings must keep their values.
    if (!player->isInited) return;
    player->Flush();
    auto& dict = GlobalData::Instance()->saveDict;
    if (dict) SaveFile::Instance().SetEntry(*dict, std::string(PLAYER_SAVE_KEY), player->saveData->ToJson());
}

void PlayerProcessor::HandleSendRedoCost() {
    PlayerData* player = PlayerData::Instance();
    if (player->redoPoint <= 0) {
        // No undo now: after the reward the player presses the button again.
        PlayerUtils::OfferRefillAdvert(PlayerUtils::REDO_EMPTY_TEXT, PlayerUtils::REDO_PLACEMENT, [] {
            PlayerData* p = PlayerData::Instance();
            p->redoPoint = GlobalConfig::Instance().maxRedoTimes();
            p->lastRedoTime = TimeUtil::GetCurrentSec2019();
            DispatchChargeChanged();
        });
        return;
    }
    if (player->redoPoint >= GlobalConfig::Instance().maxRedoTimes()) {
        player->lastRedoTime = TimeUtil::GetCurrentSec2019();
    }
    --player->redoPoint;
    Dispatch(CommonEventList::Instance()->redoEvt);
    DispatchChargeChanged();
}

void PlayerProcessor::HandleSendResetCost() {
    PlayerUtils::CheckPopupReset([] { Dispatch(CommonEventList::Instance()->resetEvt); }, true);
}

void PlayerProcessor::Update() {
    const float clock = TimeUtil::shareRealTimeSincePlay;
    if (!(clock - _lastOnlineTime > _CHECK_ONLINE_INTERVAL)) return;
    _lastOnlineTime = clock;
    PlayerData* player = PlayerData::Instance();
    if (!player->isInited) return;
    const GlobalConfig& config = GlobalConfig::Instance();
    const std::int64_t now = TimeUtil::GetCurrentSec2019();
    if (Refill(player->redoPoint, config.maxRedoTimes(), player->lastRedoTime, config.redoRecoverTime(),
               now)) {
        DispatchChargeChanged();
    }
    if (Refill(player->resetPoint, config.maxResetTimes(), player->lastResetTime, config.resetRecoverTime(),
               now)) {
        DispatchChargeChanged();
    }
}
