#pragma once

#include <string>

#include "game/config/JsonAdapter.h"

// A row of "config/global.json": one tuning value, kept as text.
struct GlobalConfigData {
    std::string key;
    std::string value;
};
JSON_FIELDS(GlobalConfigData, key, value)
