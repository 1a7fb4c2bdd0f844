#pragma once

#include "game/rules/PinSolver.h"

// How hard a proven puzzle is for a person, from 1 to 10, out of its search:
//   x = 0.5 (par - 1) + 1.0 (chain - 1) + 4 traps + 1.0 (par > 1) / solutions
//       + 0.1 ropes + 0.3 positions / 81
//   score = 1 + 9 (1 - e^(-x / 8))
// where chain is the longest chain of moves that must stay in order, traps the share of legal
// first moves after which the puzzle can no longer be solved in par, solutions the count up to
// the order of independent moves, ropes the start ropes and positions the board's width times
// height. Ordering and traps weigh most; board size adds little on its own.
class Difficulty {
public:
    static constexpr const char* FORMULA =
        "x = 0.5 (par - 1) + 1.0 (chain - 1) + 4 traps + 1.0 (par > 1) / solutions + 0.1 ropes\n"
        "    + 0.3 positions / 81;  score = 1 + 9 (1 - e^(-x / 8))";

    // 0 when the result holds no solution.
    static double Score(const PinSolver::Result& result, int width, int height, int ropes);
    static double Traps(const PinSolver::Result& result);
};
