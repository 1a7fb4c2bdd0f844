#pragma once

#include <string_view>

#include "game/framework/Module.h"

// Puzzle play and its clear screens.
class PinboardModule : public Module {
public:
    static constexpr std::string_view CLASS_NAME = "PinboardModule";

protected:
    void listProcessors() override;
};
