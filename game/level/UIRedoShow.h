#pragma once

#include "game/level/UIChargeShow.h"

// The undo charges and their refill countdown.
class UIRedoShow : public UIChargeShow {
protected:
    Charge ReadCharge() const override;
};
