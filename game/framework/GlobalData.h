#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/framework/LanguageEnum.h"
#include "game/framework/MonoSingleton.h"

// Process-wide state of the game.
class GlobalData : public MonoSingleton<GlobalData> {
public:
    static constexpr std::string_view CLASS_NAME = "GlobalData";

    // Keys of the stored settings.
    static constexpr std::string_view PLAYERPREFS_LANGUAGE = "language";
    static constexpr std::string_view PLAYERPREFS_SFX = "sfxVolumn";
    static constexpr std::string_view PLAYERPREFS_BGM = "bgmVolumn";
    // First tutorial group of a new player.
    static constexpr int DEFAULT_GUIDE_GROUP = 1001;

    // The save dictionary; none until the save has been read. Guarded by the save's dictionary lock.
    std::optional<std::map<std::string, std::string>> saveDict;
    // The display language, chosen once at start-up.
    std::string Language{LanguageEnum::English};
};
