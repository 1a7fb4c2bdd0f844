#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/framework/MonoSingleton.h"
#include "game/save/PlayerSaveData.h"

// The player's progress and charges in memory. Times are whole seconds on the
// TimeUtil::GetCurrentSec2019 scale.
class PlayerData : public MonoSingleton<PlayerData> {
public:
    static constexpr std::string_view CLASS_NAME = "PlayerData";

    // From saveData, the record just read.
    void Init();
    void InitNew();
    // saveData becomes the record of the current fields (saveTime now); the volumes and the
    // language go to the settings store, which is saved.
    void Flush();
    // The hints of the tutorial sub-levels are open from the start.
    std::map<int, int> GetNewHintMap() const;

    // Setting a volume also tells its listener (the audio layer follows them: SfxUtils).
    static inline std::function<void(float)> sfxVolumeChanged;
    static inline std::function<void(float)> bgmVolumeChanged;
    float sfxVolumn() const { return _sfxVolumn; }
    void SetSfxVolumn(float value);
    float bgmVolumn() const { return _bgmVolumn; }
    void SetBgmVolumn(float value);
    const std::string& language() const { return _language; }
    // Also the display language of the run.
    void SetLanguage(const std::string& value);
    std::int64_t lastSaveTime() const { return _saveTime; }

    std::optional<PlayerSaveData> saveData;
    int level = 0;
    int subLevel = 0;
    int redoPoint = 0;
    std::int64_t lastRedoTime = 0;
    int resetPoint = 0;
    std::int64_t lastResetTime = 0;
    std::map<int, int> hintMap;
    std::map<int, int> unlockMap;
    bool isPass = false;
    int adPlayTimes = 0;
    bool isPayAD = false;
    bool isInStep = false;
    int guide = 0;
    int currentChallenge = 0;
    bool isInited = false;

private:
    std::int64_t _createTime = 0;
    std::int64_t _saveTime = 0;
    // -1 until initialised: the audio then takes the stored settings.
    float _sfxVolumn = -1.0f;
    float _bgmVolumn = -1.0f;
    std::string _language;
};
