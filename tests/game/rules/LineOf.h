#pragma once

#include "game/rules/Line.h"

// A line from two end points written out as numbers.
inline TolkLib::Utils::Line L(float x1, float y1, float x2, float y2) {
    return TolkLib::Utils::Line({x1, y1}, {x2, y2});
}
