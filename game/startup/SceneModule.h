#pragma once

#include <string_view>

#include "game/framework/Module.h"

// The change from the first scene to the main scene.
class SceneModule : public Module {
public:
    static constexpr std::string_view CLASS_NAME = "SceneModule";

protected:
    void listProcessors() override;
};
