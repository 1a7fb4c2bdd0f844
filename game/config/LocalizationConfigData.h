#pragma once

#include <string>

#include "game/config/JsonAdapter.h"

// A row of "config/localization.json". In both fields a backslash followed by "n" is a line break.
struct LocalizationConfigData {
    std::string src_string;
    std::string text;
};
JSON_FIELDS(LocalizationConfigData, src_string, text)
