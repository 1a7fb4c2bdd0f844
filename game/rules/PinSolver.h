#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/rules/LevelCheck.h"

// Finds the fewest moves from a start board to a board that matches a target, how many move
// sequences of that length there are, and how many solutions when the order of independent
// moves does not count. Breadth-first over boards (each the set of its ropes, which decides its
// pieces and pins), in passes of a growing move bound; every move and its result come from the
// rule core (PinboardGrid, PinboardUtils) through SegmentTable's memo.
//
// Exact prunings keep it small: a pin is never removed and always ends a rope, so every corner
// must be an end of a target piece; every point where the target bends or ends needs a pin,
// while a move adds at most one; and every rope holding a piece the target lacks needs a move
// of its own.
class PinSolver {
public:
    static constexpr size_t DEFAULT_MEMORY_BYTES = size_t(2) << 30;

    struct Move {
        Vector2Int port1;
        Vector2Int port2;
        Vector2Int corner;
    };

    struct Depth {
        size_t states = 0;    // boards first met at this depth
        size_t moves = 0;     // moves tried from them that passed the prunings
        size_t deadEnds = 0;  // of the boards, those that cannot reach the target within the bound
    };

    struct Result {
        int par = -1;              // fewest moves; -1 when none within the bound
        uint64_t paths = 0;        // move sequences of that length (saturating)
        uint64_t solutions = 0;    // the same up to the order of independent moves
        bool solutionsExact = true;  // false when counting them stopped early (a lower bound)
        size_t states = 0;         // distinct boards met, summed over the passes
        size_t deadEnds = 0;       // boards of the last pass from which the target is out of reach
        std::vector<Depth> depths;  // the last pass, depth by depth
        int firstMoves = 0;        // legal first moves onto target corners
        int firstDeadEnds = 0;     // of those, the ones after which par - 1 moves cannot solve it
        int chain = 0;             // longest chain of moves that must stay in order
        std::vector<Move> solution;  // one shortest solution
        bool complete = true;      // false when the search stopped: memory bound, or below
        bool modelled = true;      // false when a move left a pin without ropes (not followed)
        size_t memoryBytes = 0;    // the most the search held
        size_t memoryBound = 0;
        double seconds = 0.0;
        bool unique() const { return par > 0 && solutions == 1 && solutionsExact; }
    };

    // A move the search sees from a board onto a target corner, with the ropes it leaves (in no
    // particular order): what PinboardGrid would do, through the search's memo.
    struct Successor {
        Move move;
        std::vector<std::pair<Vector2Int, Vector2Int>> ropes;
    };
    static std::vector<Successor> Successors(const PinboardGrid& board,
                                             const std::vector<TolkLib::Utils::Line>& targetPieces);

    // The level must have passed its check. Searches at most `bound` moves deep, holding at
    // most about `memoryBytes`.
    static Result Solve(const LevelCheck& level, int bound, size_t memoryBytes = DEFAULT_MEMORY_BYTES);
    static Result Solve(const PinboardGrid& start, const std::vector<TolkLib::Utils::Line>& targetPieces,
                        int bound, size_t memoryBytes = DEFAULT_MEMORY_BYTES);
};
