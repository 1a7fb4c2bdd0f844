#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"

namespace TolkLib::Utils {

// A path of scene points.
class WayPoints : public engine::Component {
public:
    static constexpr std::string_view CLASS_NAME = "TolkLib.Utils.WayPoints";

    std::vector<engine::Ref<engine::Transform>> wayPoints;

    // World positions of wayPoints, taken on the first call and kept; a point whose object is
    // gone counts as the origin.
    const std::vector<engine::Vec3>& GetPosList();

private:
    std::vector<engine::Vec3> _posList;
    bool _cached = false;
};

}  // namespace TolkLib::Utils
