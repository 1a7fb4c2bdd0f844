#pragma once

#include "engine/core/Component.h"

// Keeps the element on its object stretched across its parent with `margin` on either side, but
// no wider than `maxWidth`, centred: rows laid out for a phone keep their proportions on a wide
// window.
class UIMaxWidth : public engine::Component {
public:
    float maxWidth = 0.0f;
    float margin = 0.0f;

    void Start() override;
    void LateUpdate() override;

private:
    void Fit();
};
