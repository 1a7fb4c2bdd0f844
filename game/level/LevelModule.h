#pragma once

#include <string_view>

#include "game/framework/Module.h"

// The level and sub-level lists, and the way between them and the puzzles.
class LevelModule : public Module {
public:
    static constexpr std::string_view CLASS_NAME = "LevelModule";

protected:
    void listProcessors() override;
};
