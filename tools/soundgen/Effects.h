#pragma once

#include <vector>

#include "tools/soundgen/Wave.h"

namespace soundgen {

// The one-shot sound effects, each a short recipe over the instruments.
class Effects {
public:
    static std::vector<Recipe> All();

private:
    static Wave OpenUi();
    static Wave Click();
    static Wave Line();
    static Wave Anchor();
    static Wave Springs();
    static Wave Success();
    static Wave Finish();
};

}  // namespace soundgen
