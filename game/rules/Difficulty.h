#pragma once

#include "game/rules/PinSolver.h"

// How hard a proven puzzle is for a person, from 1 to 10, out of its search:
//   x = (par - 1) + 0.6 (chain - 1) + 2 traps min(1, (par - 1) / 3) + 0.4 log2(first moves)
//       + 0.5 (par > 1) / solutions + 0.05 ropes
//   score = 1 + 9 (1 - e^(-x / 10))
// where chain is the longest chain of moves that must stay in order (ropes in each other's
// way), traps the share of legal first moves after which the puzzle can no longer be solved in
// par, first moves how many the player can choose from at the start, solutions the count up to
// the order of independent moves and ropes the start ropes. Depth weighs most: every move of
// par adds a step, ordering adds more; a wrong first move only counts as a trap once there is
// something to plan (with one move every other move is merely wrong).
class Difficulty {
public:
    static constexpr const char* FORMULA =
        "x = (par - 1) + 0.6 (chain - 1) + 2 traps min(1, (par - 1) / 3) + 0.4 log2(first moves)\n"
        "    + 0.5 (par > 1) / solutions + 0.05 ropes;  score = 1 + 9 (1 - e^(-x / 10))";

    // 0 when the result holds no solution.
    static double Score(const PinSolver::Result& result, int ropes);
    static double Traps(const PinSolver::Result& result);
};
