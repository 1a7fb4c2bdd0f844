#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// Plays the click sound when the button on its object is clicked.
class UIButtonEffect : public engine::Component {
public:
    void Start() override;

private:
    engine::Ref<engine::Button> _btn;
};
