#pragma once

#include "game/ui/Confirm.h"

// The confirmation shown before a reward video: a Confirm on its own template.
class ADConfirm : public Confirm {};
