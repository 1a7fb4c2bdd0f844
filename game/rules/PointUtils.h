#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "game/rules/Vector2Int.h"

namespace TolkLib::Utils {

// Small point helpers.
class PointUtils {
public:
    static double GetDistance(engine::Vec2 p, engine::Vec2 p2);
    // Degrees between +x and the offset (0 to 180), negative unless the offset turns
    // counter-clockwise from +x.
    static float GetAngleByOffset(float offsetX, float offsetY);
    // "x,y" as integers; (0,0) when there are fewer than two parts or one is not an integer.
    static Vector2Int ParseStringToPoint(const std::string& str);
    // "x,y" as floats; (0,0) when there are fewer than two parts or one is not a number.
    static engine::Vec2 ParseStringToVector2(const std::string& str);
};

}  // namespace TolkLib::Utils
