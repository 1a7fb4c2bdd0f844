#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The player record as saved under "Player" in the save dictionary. Members are written in this
// order; none marks a member the record did not hold.
class PlayerSaveData {
public:
    std::optional<std::string> createTime;
    std::optional<std::string> saveTime;
    int level = 0;
    int subLevel = 0;
    float sfxVolumn = 1.0f;
    float bgmVolumn = 1.0f;
    int redoPoint = 0;
    std::int64_t lastRedoTime = 0;
    int resetPoint = 0;
    std::int64_t lastResetTime = 0;
    int guide = 0;
    std::optional<std::string> language;
    int adPlayTimes = 0;
    std::optional<std::map<int, int>> hintMap;
    std::optional<std::map<int, int>> unlockMap;
    int currentChallenge = 0;
    bool isPass = false;
    bool isPayAD = false;
    bool isInStep = false;

    // The JSON text of the record.
    std::string ToJson() const;
    // The record in text, read with the game's lenient adapters (numbers as texts and back);
    // none with the reason when it is no valid record.
    static std::optional<PlayerSaveData> Parse(const std::string& text, std::string& why);
};
