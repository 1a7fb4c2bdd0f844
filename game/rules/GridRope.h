#pragma once

#include "game/rules/Line.h"
#include "game/rules/Vector2Int.h"

// One rope of the board rules: a straight piece between two pins. A rope bent around pins is
// several of these meeting at the corners.
struct GridRope {
    // Next rope id: 1 at program start, never reset, shared by every board of the run.
    static int MAX_ID;

    int ropeID = 0;
    Vector2Int port1;  // ends in placing order
    Vector2Int port2;
    TolkLib::Utils::Line soulLine;       // trimmed grid segment port1-port2: all crossing tests use it
    TolkLib::Utils::Line worldSoulLine;  // untrimmed board-space segment between the ends

    // The line meets this rope's trimmed segment.
    bool IsCrossLine(const TolkLib::Utils::Line& line) const;
};
