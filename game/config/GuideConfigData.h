#pragma once

#include <string>

#include "game/config/JsonAdapter.h"

// A row of "config/guide.json": one tutorial tip, a localisation source string.
struct GuideConfigData {
    int index = 0;
    std::string desc;
};
JSON_FIELDS(GuideConfigData, index, desc)
