#pragma once

#include <string>
#include <vector>

#include "game/rules/PinboardGrid.h"

// What makes two puzzles the same: the board size, the start ropes (as the board holds them,
// split at pins) and the target pieces, taken under the board's rotations and mirrors.
class PuzzleShape {
public:
    static constexpr int TURNS = 8;

    // The puzzle under turn t (0 = as is; bit 0 mirrors x, bit 1 mirrors y, bit 2 swaps the axes).
    static std::vector<int> Encode(const PinboardGrid& start, const PinboardGrid& target, int turn);
    // The smallest encoding over the turns: equal for puzzles equal up to rotation and mirror.
    static std::vector<int> Canonical(const PinboardGrid& start, const PinboardGrid& target);
    // "as is", "turned 180 degrees", ...
    static std::string TurnName(int turn);
};
