#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace TolkLib::Utils {

// Reports the destruction of its object: every handler of `callback` runs once, when it is destroyed.
class DestroyCallback : public engine::Component {
public:
    static constexpr std::string_view CLASS_NAME = "TolkLib.Utils.DestroyCallback";

    std::vector<std::function<void()>> callback;

    void OnDestroy() override;
};

}  // namespace TolkLib::Utils
