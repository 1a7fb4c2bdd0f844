#include "game/rules/Difficulty.h"

#include <algorithm>
#include <cmath>

double Difficulty::Traps(const PinSolver::Result& result) {
    return result.firstMoves > 0 ? static_cast<double>(result.firstDeadEnds) / result.firstMoves : 0.0;
}

double Difficulty::Score(const PinSolver::Result& result, int width, int height, int ropes) {
    if (result.par <= 0 || result.solutions == 0) return 0.0;
    const double x = 0.5 * (result.par - 1) + 1.0 * std::max(0, result.chain - 1) + 4.0 * Traps(result) +
                     (result.par > 1 ? 1.0 / static_cast<double>(result.solutions) : 0.0) + 0.1 * ropes +
                     0.3 * width * height / 81.0;
    return std::clamp(1.0 + 9.0 * (1.0 - std::exp(-x / 8.0)), 1.0, 10.0);
}
