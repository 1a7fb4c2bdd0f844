#pragma once

#include <string_view>

#include "game/framework/Module.h"

// The tutorial of the first puzzles and the tips of the first levels.
class GuideModule : public Module {
public:
    static constexpr std::string_view CLASS_NAME = "GuideModule";

protected:
    void listProcessors() override;
};
