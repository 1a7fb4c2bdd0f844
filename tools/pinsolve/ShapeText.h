#pragma once

#include <string>

#include "game/rules/PinboardGrid.h"

// A target to build puzzles towards: a level file (its end board) or a drawing in the text form
// `pinsolve show` prints (see `pinsolve --help`). The board it gives holds the drawing as ropes:
// one straight rope between each two points where the lines end, bend or meet.
class ShapeText {
public:
    // False with the reason (one line, with the line number for a drawing) when the text is
    // neither.
    static bool Parse(const std::string& text, PinboardGrid& board, std::string& error);
};
