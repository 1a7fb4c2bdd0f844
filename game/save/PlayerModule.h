/*
 * A module that names its processors by overriding listProcessors.
 */
#pragma once

#include <string_view>

#include "game/framework/Module.h"

class PlayerModule : public Module {
public:
    static constexpr std::string_view CLASS_NAME = "PlayerModule";

protected:
    void listProcessors() override;
};
