#pragma once

#include "engine/core/Component.h"

// Pumps EnterFrame each frame. One lives in the first scene on an object that
// survives scene changes.
class EnterFrameBehaviour : public engine::Component {
public:
    void Update() override;
    void OnDestroy() override;
};
