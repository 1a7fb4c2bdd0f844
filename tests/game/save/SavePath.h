#pragma once

#include <string>

#include "game/save/SaveFile.h"

// The save's own file name, as the save tests spell it.
inline const std::string SAVE(SaveFile::SAVE_PATH);
