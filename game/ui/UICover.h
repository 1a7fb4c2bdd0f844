#pragma once

#include "engine/core/Component.h"

// Keeps the Image on its object covering the parent's rectangle with the sprite's proportions,
// centred: a full-screen picture is never stretched on a window of another shape, and what
// reaches past the parent is cut off by the screen.
class UICover : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    void Fit();
};
