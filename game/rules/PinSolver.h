#pragma once

#include <cstddef>
#include <cstdint>

#include "game/rules/LevelCheck.h"

// Finds the fewest moves from a level's start board to a board that matches its target, and
// how many move sequences of that length there are. Breadth-first over canonical states (the
// set of unit pieces and the set of pins, which together decide every later move), with the
// game's own rules generating the moves, in passes of a growing move bound.
//
// Exact prunings keep it small: a pin is never removed and always ends a rope, so every corner
// must be an end of a target piece; every point where the target bends or ends needs a pin,
// while a move adds at most one; and every rope holding a piece the target lacks needs a move
// of its own.
class PinSolver {
public:
    static constexpr size_t MAX_STATES = 1000000;

    struct Result {
        int par = -1;          // fewest moves; -1 when none within the bound
        uint64_t paths = 0;    // move sequences of that length (saturating)
        size_t states = 0;     // distinct states met, summed over the passes
        bool complete = true;  // false when MAX_STATES stopped the search
        double seconds = 0.0;
        bool unique() const { return paths == 1; }
    };

    // The level must have passed its check. Searches at most `bound` moves deep.
    static Result Solve(const LevelCheck& level, int bound);
};
