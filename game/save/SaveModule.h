/*
 * Declares the module that brings the save's processor into the framework.
 */
#pragma once

#include <string_view>

#include "game/framework/Module.h"

class SaveModule : public Module {
public:
    static constexpr std::string_view CLASS_NAME = "SaveModule";

protected:
    void listProcessors() override;
};
