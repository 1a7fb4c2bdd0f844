/*
 * Squeezes a weighted sum of a search result's figures into the range 1 to 10 with an exponential
 * that flattens out.
 */
#include "game/rules/Difficulty.h"

#include <algorithm>
#include <cmath>

double Difficulty::Traps(const PinSolver::Result& result) {
    return result.firstMoves > 0 ? static_cast<double>(result.firstDeadEnds) / result.firstMoves : 0.0;
}

double Difficulty::Score(const PinSolver::Result& result, int ropes) {
    if (result.par <= 0 || result.solutions == 0) return 0.0;
    const int par = result.par;
    // Traps count for nothing at par 1, a third at par 2 and in full from par 4.
    const double planning = std::min(1.0, (par - 1) / 3.0);
    const double x = (par - 1) + 0.6 * std::max(0, result.chain - 1) + 2.0 * Traps(result) * planning +
                     0.4 * std::log2(std::max(1, result.firstMoves)) +
                     (par > 1 ? 0.5 / static_cast<double>(result.solutions) : 0.0) + 0.05 * ropes;
    return std::clamp(1.0 + 9.0 * (1.0 - std::exp(-x / 10.0)), 1.0, 10.0);
}
