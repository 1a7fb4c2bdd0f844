#pragma once

#include <string_view>

#include "engine/core/Component.h"

// Keeps its (root) scene object alive across scene changes, from the moment it is attached.
class DonotDestroy : public engine::Component {
public:
    static constexpr std::string_view CLASS_NAME = "DonotDestroy";

    void Awake() override;
};
