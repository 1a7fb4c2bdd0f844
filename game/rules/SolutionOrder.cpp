/*
 * Counts the solutions of a move graph, taking those that differ only in the order of independent
 * moves as one, and finds the fewest rounds that reach a goal, where a round is a set of pairwise
 * independent moves. Both walk the graph from its root by memoised recursion and ask Independent
 * whether two moves commute on a board. The recursion needs a graph in which no moves lead back to
 * an earlier board.
 */
#include "game/rules/SolutionOrder.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

constexpr uint32_t NONE = 0xFFFFFFFF;
constexpr size_t MAX_ROUND_MOVES = 12;  // beyond this, a round is one move or every move at once

uint64_t AddSaturating(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

uint32_t Next(const SolutionOrder::Graph& g, uint32_t board, uint32_t move) {
    for (const auto& [m, to] : g.moves[board]) {
        if (m == move) return to;
    }
    return NONE;
}

class Counter {
public:
    explicit Counter(const SolutionOrder::Graph& g) : _g(g) {}

    // sleep holds moves whose solutions were already counted from a sibling. If A and B commute
    // and both are needed, A-B counts 1; B is then entered with A asleep and adds 0.
    uint64_t Count(uint32_t board, const std::vector<uint32_t>& sleep) {
        if (_g.goal[board]) return 1;
        auto key = std::make_pair(board, sleep);
        auto known = _memo.find(key);
        if (known != _memo.end()) return known->second;
        // Past the limit a branch counts 0, so the total becomes a lower bound and exact stays
        // false.
        if (_memo.size() >= SolutionOrder::MAX_WORK) {
            exact = false;
            return 0;
        }
        uint64_t total = 0;
        std::vector<uint32_t> done = sleep;
        for (const auto& [move, to] : _g.moves[board]) {
            if (std::find(sleep.begin(), sleep.end(), move) != sleep.end()) continue;
            std::vector<uint32_t> below;
            for (uint32_t x : done) {
                if (SolutionOrder::Independent(_g, board, x, move)) below.push_back(x);
            }
            // Sorted so that the same set gives the same memo key.
            std::sort(below.begin(), below.end());
            total = AddSaturating(total, Count(to, below));
            done.push_back(move);
        }
        _memo.emplace(std::move(key), total);
        return total;
    }

    bool exact = true;

private:
    const SolutionOrder::Graph& _g;
    std::map<std::pair<uint32_t, std::vector<uint32_t>>, uint64_t> _memo;
};

class Rounds {
public:
    explicit Rounds(const SolutionOrder::Graph& g) : _g(g), _memo(g.moves.size(), -1) {}

    int Of(uint32_t board) {
        if (_g.goal[board]) return 0;
        if (_memo[board] >= 0) return _memo[board];
        const auto& moves = _g.moves[board];
        // Half of the maximum marks that no goal was found and leaves room for adding 1 below.
        int best = std::numeric_limits<int>::max() / 2;
        auto tryRound = [&](const std::vector<uint32_t>& set) {
            for (size_t i = 0; i < set.size(); ++i) {
                for (size_t j = i + 1; j < set.size(); ++j) {
                    if (!SolutionOrder::Independent(_g, board, set[i], set[j])) return;
                }
            }
            uint32_t at = board;
            for (uint32_t m : set) {
                at = Next(_g, at, m);
                if (at == NONE) return;
            }
            // A round ending on a board with neither goal nor moves is dropped.
            if (!_g.goal[at] && _g.moves[at].empty()) return;
            best = std::min(best, 1 + Of(at));
        };
        if (moves.size() <= MAX_ROUND_MOVES) {
            // At the limit of 12 moves this tries 4095 subsets; 13 moves get 14 tries instead,
            // each alone and all together.
            for (uint32_t subset = 1; subset < (1u << moves.size()); ++subset) {
                std::vector<uint32_t> set;
                for (size_t i = 0; i < moves.size(); ++i) {
                    if ((subset >> i) & 1) set.push_back(moves[i].first);
                }
                tryRound(set);
            }
        } else {
            std::vector<uint32_t> all;
            for (const auto& m : moves) {
                tryRound({m.first});
                all.push_back(m.first);
            }
            tryRound(all);
        }
        _memo[board] = best;
        return best;
    }

private:
    const SolutionOrder::Graph& _g;
    std::vector<int> _memo;
};

}  // namespace

bool SolutionOrder::Independent(const Graph& g, uint32_t board, uint32_t a, uint32_t b) {
    if (a == b) return false;
    const uint32_t afterA = Next(g, board, a);
    const uint32_t afterB = Next(g, board, b);
    if (afterA == NONE || afterB == NONE) return false;
    const uint32_t ab = Next(g, afterA, b);
    // Each move must still be possible after the other, and both orders must end on the same
    // board.
    return ab != NONE && ab == Next(g, afterB, a);
}

SolutionOrder::Counts SolutionOrder::Analyse(const Graph& g) {
    Counts counts;
    // Without boards there is no root to look at, so the default counts stand.
    if (g.moves.empty()) return counts;
    Counter counter(g);
    counts.solutions = counter.Count(g.root, {});
    counts.exact = counter.exact;
    counts.chain = Rounds(g).Of(g.root);
    return counts;
}
