/*
 * Builds the position list once, behind a flag so that an empty path counts as built too.
 */
#include "game/util/WayPoints.h"

namespace TolkLib::Utils {

const std::vector<engine::Vec3>& WayPoints::GetPosList() {
    if (!_cached) {
        _cached = true;
        for (const auto& point : wayPoints) _posList.push_back(point ? point->position() : engine::Vec3{});
    }
    return _posList;
}

}  // namespace TolkLib::Utils
