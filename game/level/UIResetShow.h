#pragma once

#include "game/level/UIChargeShow.h"

// The reset charges and their refill countdown.
class UIResetShow : public UIChargeShow {
protected:
    Charge ReadCharge() const override;
};
