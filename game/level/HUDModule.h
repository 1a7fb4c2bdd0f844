/*
 * Declares the module that brings the HUD's processor into the framework.
 */
#pragma once

#include <string_view>

#include "game/framework/Module.h"

// The in-game HUD.
class HUDModule : public Module {
public:
    static constexpr std::string_view CLASS_NAME = "HUDModule";

protected:
    void listProcessors() override;
};
