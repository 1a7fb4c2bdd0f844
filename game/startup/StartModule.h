#pragma once

#include <string_view>

#include "game/framework/Module.h"

// Start-up: the start page and the loading of the configuration tables.
class StartModule : public Module {
public:
    static constexpr std::string_view CLASS_NAME = "StartModule";

    // Shows the start page.
    void Init() override;

protected:
    void listProcessors() override;
};
