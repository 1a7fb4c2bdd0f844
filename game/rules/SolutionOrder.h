#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The shortest solutions of a search as a graph of boards, and what a designer asks of them:
// how many solutions there are when moves whose order does not matter are not told apart, and
// the longest chain of moves that must come one after another.
//
// Two moves are independent on a board when each can follow the other as the same move (same
// rope, same corner) and both orders give the same board. Counting uses sleep sets: a move
// independent of one already tried beside it is not tried again below it, so each class of
// sequences that differ only by swapping neighbouring independent moves is counted once.
class SolutionOrder {
public:
    // Past this many counted (board, sleeping moves) pairs the count stops, as a lower bound.
    static constexpr size_t MAX_WORK = 1 << 21;

    struct Graph {
        // Per board: (move, next board), sorted by move; only moves that stay on a shortest
        // solution.
        std::vector<std::vector<std::pair<uint32_t, uint32_t>>> moves;
        std::vector<uint8_t> goal;
        uint32_t root = 0;
    };

    struct Counts {
        uint64_t solutions = 0;  // saturating
        bool exact = true;
        // Fewest rounds to the target when each round plays any set of moves independent of
        // each other: the length of the longest chain of moves that must stay in order.
        int chain = 0;
    };

    static Counts Analyse(const Graph& graph);
    // Both moves leave `board` and each can follow the other into one board.
    static bool Independent(const Graph& graph, uint32_t board, uint32_t a, uint32_t b);
};
