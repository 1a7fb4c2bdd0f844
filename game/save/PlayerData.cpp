/*
 * Moves the player's state between the live fields and the saved record. Init fills the fields
 * from saveData, or through InitNew when there is no record, and repairs what may be out of date;
 * Flush builds a new record from the fields. Both ways of starting set isInited last, after the
 * fields are filled. Volumes and language go through their setters, so the listeners and
 * GlobalData follow the loaded values.
 */
#include "game/save/PlayerData.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/config/GlobalConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelSubConfig.h"
#include "game/framework/GlobalData.h"
#include "game/framework/TimeUtil.h"
#include "game/save/PlayerUtils.h"

namespace {

// Absent and empty texts give the fallback. std::stoll throws on text that is no number;
// PlayerSaveData::Parse has already refused such records.
std::int64_t ParseTime(const std::optional<std::string>& text, std::int64_t fallback) {
    return text && !text->empty() ? std::stoll(*text) : fallback;
}

}  // namespace

void PlayerData::Init() {
    if (!saveData) {
        InitNew();
        return;
    }
    const PlayerSaveData& d = *saveData;
    const std::int64_t now = TimeUtil::GetCurrentSec2019();
    _createTime = ParseTime(d.createTime, now);
    // 0 stands for a record that was never stamped with a save time.
    _saveTime = ParseTime(d.saveTime, 0);
    SetSfxVolumn(d.sfxVolumn);
    SetBgmVolumn(d.bgmVolumn);
    // A record without a language keeps the one start-up chose.
    SetLanguage(d.language && !d.language->empty() ? *d.language : GlobalData::Instance()->Language);
    level = d.level;
    subLevel = d.subLevel;
    redoPoint = d.redoPoint;
    lastRedoTime = d.lastRedoTime;
    resetPoint = d.resetPoint;
    lastResetTime = d.lastResetTime;
    // A record without the map gets the starting hints; one with an empty map keeps it empty.
    hintMap = d.hintMap ? *d.hintMap : GetNewHintMap();
    unlockMap = d.unlockMap ? *d.unlockMap : std::map<int, int>();
    currentChallenge = d.currentChallenge;
    isPass = d.isPass;
    adPlayTimes = d.adPlayTimes;
    isPayAD = d.isPayAD;
    isInStep = d.isInStep;
    if (isInStep) {
        // Closed with moves made: the challenge is forfeit.
        currentChallenge = -1;
        // Cleared so that the next Flush does not record the forfeit again.
        isInStep = false;
    }
    if (isPass) {
        // Sub-levels added after the old last one open up.
        const LevelSubConfigData* next = nullptr;
        // False with next set means a sub-level now follows the stored one. True means it is still
        // the last, and false with a null next means no successor was found, so the position
        // stays.
        if (!PlayerUtils::TryGetNextLevelSubConfig(LevelSubConfig::Instance().GetCfg(subLevel), next) &&
            next) {
            level = next->level;
            subLevel = next->index;
        }
    }
    // 0 is the default of a record without the member, so it selects the default group.
    guide = d.guide != 0 ? d.guide : GlobalData::DEFAULT_GUIDE_GROUP;
    isInited = true;
}

void PlayerData::InitNew() {
    const std::int64_t now = TimeUtil::GetCurrentSec2019();
    _createTime = now;
    _saveTime = 0;
    SetBgmVolumn(1.0f);
    SetSfxVolumn(1.0f);
    level = 0;
    subLevel = 0;
    // Starts at the first sub-level of the first level; both ids stay 0 when the config has no
    // levels, and subLevel stays 0 when the level has no rows.
    if (const LevelConfigData* first = LevelConfig::Instance().GetFirstConfig()) {
        level = first->index;
        const LevelSubConfig::Rows* subs = LevelSubConfig::Instance().GetGroupCfgs(level);
        if (subs && !subs->empty()) subLevel = subs->front()->index;
    }
    const GlobalConfig& config = GlobalConfig::Instance();
    redoPoint = config.maxRedoTimes();
    // Charges start full, so no refill period is running yet; the first charge spent from full
    // sets this time again.
    lastRedoTime = now;
    resetPoint = config.maxResetTimes();
    lastResetTime = now;
    hintMap = GetNewHintMap();
    unlockMap.clear();
    isPass = false;
    adPlayTimes = 0;
    isPayAD = false;
    isInStep = false;
    // -1 means no challenge is open, the same value Init gives a forfeited one.
    currentChallenge = -1;
    guide = GlobalData::DEFAULT_GUIDE_GROUP;
    SetLanguage(GlobalData::Instance()->Language);
    isInited = true;
}

void PlayerData::Flush() {
    PlayerSaveData d;
    d.createTime = std::to_string(_createTime);
    // Only the record takes the new time; _saveTime keeps the value set at start, so lastSaveTime
    // does not move with each flush.
    d.saveTime = std::to_string(TimeUtil::GetCurrentSec2019());
    d.level = level;
    d.subLevel = subLevel;
    d.sfxVolumn = _sfxVolumn;
    d.bgmVolumn = _bgmVolumn;
    d.redoPoint = redoPoint;
    d.lastRedoTime = lastRedoTime;
    d.resetPoint = resetPoint;
    d.lastResetTime = lastResetTime;
    d.guide = guide;
    d.language = _language;
    d.adPlayTimes = adPlayTimes;
    d.hintMap = hintMap;
    d.unlockMap = unlockMap;
    d.currentChallenge = currentChallenge;
    d.isPass = isPass;
    d.isPayAD = isPayAD;
    d.isInStep = isInStep;
    // The record is replaced as a whole, so all optional members are present after a flush.
    saveData = std::move(d);
    engine::PlayerPrefs::SetFloat(std::string(GlobalData::PLAYERPREFS_SFX), _sfxVolumn);
    engine::PlayerPrefs::SetFloat(std::string(GlobalData::PLAYERPREFS_BGM), _bgmVolumn);
    engine::PlayerPrefs::SetString(std::string(GlobalData::PLAYERPREFS_LANGUAGE), _language);
    engine::PlayerPrefs::Save();
}

std::map<int, int> PlayerData::GetNewHintMap() const {
    std::map<int, int> map;
    // 1 is stored under the id of each sub-level in the set; other ids are absent from the map.
    for (int id : LevelSubConfig::Instance().forceGuideSet()) map[id] = 1;
    return map;
}

void PlayerData::SetSfxVolumn(float value) {
    // Stored before the listener runs, so a listener that reads the volume back gets the new one.
    _sfxVolumn = value;
    if (sfxVolumeChanged) sfxVolumeChanged(value);
}

void PlayerData::SetBgmVolumn(float value) {
    _bgmVolumn = value;
    if (bgmVolumeChanged) bgmVolumeChanged(value);
}

void PlayerData::SetLanguage(const std::string& value) {
    _language = value;
    GlobalData::Instance()->Language = value;
}
