#pragma once

#include "game/pinboard/RopeStatusBase.h"

// The rope at rest: the straight body shows, the halves are hidden and straightened.
class RopeNormalStatus : public RopeStatusBase {
public:
    void Start() override;
};
