// The prover against the rule core it is built on, against the breadth-first solver it replaced,
// and its count of solutions up to the order of independent moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/rules/LevelCheck.h"
#include "game/rules/PinSolver.h"
#include "game/rules/PinboardGrid.h"
#include "game/rules/PinboardUtils.h"

using TolkLib::Utils::Line;

namespace {

using RopeSet = std::vector<std::array<int, 4>>;

// Puts the end with the smaller x first, and the smaller y on a tie, so a rope has one form
// whichever way it was laid: (3,1)-(1,2) and (1,2)-(3,1) both give {1,2,3,1}.
std::array<int, 4> Ends(Vector2Int a, Vector2Int b) {
    if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
    return {a.x, a.y, b.x, b.y};
}

// A board as a plain value. Sorting removes the order in which ropes were added, so two boards
// reached by different moves compare equal when they hold the same ropes, and the result can serve
// as a map key.
RopeSet Ropes(const PinboardGrid& g) {
    RopeSet out;
    for (const GridRope& r : g.ropeList()) out.push_back(Ends(r.port1, r.port2));
    std::sort(out.begin(), out.end());
    return out;
}

// The ropes with their own end order: the rules' exact tests on a segment may differ with it.
RopeSet OrientedRopes(const PinboardGrid& g) {
    RopeSet out;
    // Only the list is sorted here; each rope keeps its first end first, unlike in Ropes.
    for (const GridRope& r : g.ropeList()) out.push_back({r.port1.x, r.port1.y, r.port2.x, r.port2.y});
    std::sort(out.begin(), out.end());
    return out;
}

// A small deterministic stream, so the boards are the same on every run.
struct Stream {
    uint64_t state;
    // Gives a number from 0 to n - 1, so n must be above zero. The unsigned product is meant to
    // wrap. The result is taken from the upper bits because the low bits of such a generator
    // repeat quickly.
    int Next(int n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
    }
};

PinboardGrid RandomBoard(Stream& rng, int w, int h, int ropes) {
    PinboardGrid g;
    g.SetSize(w, h);
    g.InitMap();
    // SetRope may refuse a random rope, so the loop counts tries as well as ropes. A crowded board
    // then ends with fewer ropes than asked for instead of looping for ever.
    for (int tries = 0; tries < 200 && static_cast<int>(g.ropeList().size()) < ropes; ++tries) {
        // Positions count from 1, while Next starts at 0.
        g.SetRope(rng.Next(w) + 1, rng.Next(h) + 1, rng.Next(w) + 1, rng.Next(h) + 1);
    }
    g.OrderAllRopes();
    return g;
}

// Every rope bent onto every position: a target whose corners are all positions.
std::vector<Line> AllPositionsTarget(int w, int h) {
    std::vector<Line> pieces;
    // Unit pieces along each row, so that each position is the end of some piece: a 3x3 board
    // gives 6 pieces that touch all 9 positions. The width must be at least 2, or there are no
    // pieces at all.
    for (int x = 1; x < w; ++x) {
        for (int y = 1; y <= h; ++y) pieces.push_back(Line({float(x), float(y)}, {float(x + 1), float(y)}));
    }
    return pieces;
}

// par is the fewest moves and paths the number of move sequences of that length, with each order
// counted separately.
struct Level {
    const char* text;
    int par;
    uint64_t paths;
};

// par and move sequences as the breadth-first solver this prover replaced found them: the
// shipped levels of the time and small generated ones.
const Level FORMER_SOLVER[] = {
    {"[5,5,3,2,1,5,1,4,5,3,3,5,3,4,3,3,2,1,5,1,1,4,4,5,3,3,2,4,5,3,4,3,5,5,6,2,1,1,4,1,4,5,1,4,5,2,4,2,4,3,3,5,3,5,5,5,5,4,3]", 3, 6},
    {"[5,5,3,3,2,3,5,4,5,5,2,1,3,3,5,4,4,5,5,2,4,3,4,3,5,2,3,3,3,3,3,5,1,1,3,2,3,3,4,1,8,1,3,3,5,4,5,4,3,4,3,3,3,3,3,5,2,3,3,1,1,1,1,3,5,3,2,4,1,4,1,3,3]", 4, 8},
    {"[5,5,4,3,4,4,4,5,2,4,4,3,1,5,2,3,3,3,4,5,5,2,4,4,1,1,3,4,4,4,1,5,1,1,3,3,2,4,2,4,3,3,2,3,2,4,2,3,4,2,11,3,1,5,2,3,3,3,4,5,2,1,1,3,3,4,4,3,4,1,5,1,5,4,4,1,1,2,4,2,3,3,3,4,2,2,3,3,3,4,2,2,4,3,3]", 5, 20},
    {"[6,6,4,6,5,5,2,3,4,1,2,5,6,2,4,6,4,6,3,6,6,5,5,2,5,3,5,6,2,4,1,5,6,4,6,3,5,1,1,5,2,4,4,4,5,6,1,5,5,5,3,4,1,2,3,2,11,6,5,5,3,5,3,5,2,6,4,5,1,5,1,6,3,1,5,4,4,3,4,2,4,4,4,3,4,5,6,5,5,5,5,1,5,3,4,3,2,3,2,1,2]", 6, 720},
    {"[6,6,5,5,3,3,6,5,1,6,1,2,6,1,6,6,2,4,3,1,2,4,3,5,5,3,3,6,5,6,6,2,4,3,2,5,5,1,6,1,2,2,2,6,1,6,3,5,2,5,4,3,2,4,10,1,2,4,3,5,3,5,6,5,6,3,6,6,2,2,5,5,1,2,2,2,2,6,1,2,6,3,5,3,5,1,6,2,5,2,4,2,4,4,3]", 5, 60},
    {"[7,7,6,1,3,3,1,5,7,3,6,7,6,5,5,1,5,3,4,4,2,1,5,5,3,5,1,7,1,5,3,4,6,6,1,5,6,6,3,5,5,3,5,1,6,1,5,7,3,6,6,7,6,6,3,4,4,5,6,1,5,1,5,4,5,3,5,1,4,4,14,1,3,3,1,7,6,5,5,4,2,1,5,1,5,3,5,3,5,6,6,5,3,6,1,5,7,6,7,6,7,3,6,6,6,4,5,4,5,3,4,6,1,5,4,5,4,5,3,5,3,4,4,4,4,5,1]", 7, 840},
    {"[4,4,2,2,3,3,3,4,4,3,2,4,4,4,3,2,1,4,2,3,3,2,1,2,2,3,1,2,4,1,3,2,4,1,3,4,10,2,3,3,3,1,4,2,3,1,2,3,2,4,1,1,2,2,3,3,2,3,4,4,1,3,4,1,4,4,4,3,4,3,3,3,4,3,2,3,3]", 4, 5},
    {"[7,5,5,4,3,6,2,4,4,2,1,3,5,5,3,7,2,5,5,2,5,1,2,6,4,4,5,3,4,5,4,3,6,2,6,3,2,5,1,2,2,4,5,3,6,3,5,1,3,5,4,4,3,3,2,4,1,2,1,3,13,4,4,2,1,7,2,5,5,4,4,4,5,4,5,5,3,6,3,6,2,4,3,5,3,2,5,2,4,5,3,5,1,5,1,6,3,3,5,3,3,3,3,4,4,2,4,1,3,1,3,1,2]", 6, 360},
    {"[3,2,1,1,1,3,1,1,1,1,3,1,2,2,2,1,1,2,2,2,2,3,1]", 1, 1},
    {"[3,3,1,1,1,3,1,2,1,1,3,1,2,3,1,1,2,3,1,3,3,2,3,3,1,1,1,1,3,1,3,2,3]", 2, 2},
    {"[3,3,2,1,1,3,1,1,2,3,2,2,1,2,3,2,2,3,1,1,3,1,2,2,4,1,2,2,3,2,3,3,2,1,1,2,2,2,2,3,1]", 2, 1},
    {"[4,3,1,1,3,4,3,3,1,3,4,3,2,1,2,1,4,3,3,3,3,3,4,3,4,1,4,1,3,2,1,2,1,3,3,3,3,4,1,4,1,4,3]", 3, 6},
    {"[4,4,2,1,1,4,1,1,4,4,4,3,1,1,4,1,2,2,1,4,4,4,3,3,2,2,4,1,3,2,5,1,1,2,2,1,4,3,3,3,3,4,4,2,2,3,2,3,2,4,1]", 3, 6},
    {"[4,5,2,2,2,3,1,1,1,4,5,2,1,1,4,5,2,4,2,4,4,5,3,2,4,2,2,3,1,1,1,2,4,2,4,3,2,3,2,4,5]", 2, 1},
    {"[5,5,3,1,1,5,1,3,5,4,4,1,1,5,4,2,1,1,5,4,4,2,1,1,4,2,2,4,5,1,1,5,1,3,5,4,4,1,1,2,4,2,4,4,2,4,2,5,4]", 2, 1},
    {"[5,5,2,1,1,2,2,1,2,5,3,2,1,2,5,3,2,4,2,4,5,3,3,1,4,1,1,2,2,1,2,2,4,2,4,3,1,3,1,5,3]", 2, 1},
    {"[5,5,3,2,2,3,1,1,1,4,5,3,1,4,4,3,1,1,4,5,2,4,2,4,4,5,3,2,3,1,4,4,5,3,6,2,2,3,1,1,1,2,4,2,4,3,2,3,2,4,5,3,1,5,3,5,3,4,4]", 3, 3},
    {"[6,5,3,1,1,6,1,1,1,3,2,3,2,6,1,2,1,1,3,2,2,4,3,2,6,1,5,5,5,1,1,6,1,1,1,2,4,2,4,3,2,3,2,5,5,5,5,6,1]", 2, 2},
    {"[6,6,2,3,5,4,4,1,1,6,3,3,1,1,6,3,4,2,1,1,4,2,2,5,4,2,6,3,5,6,5,3,5,4,4,1,1,2,5,2,5,4,2,4,2,5,6,5,6,6,3]", 3, 2},
    {"[6,6,2,1,1,4,6,4,1,6,2,3,1,1,4,6,3,2,1,1,3,2,2,4,4,1,6,2,5,4,5,1,1,2,4,2,4,3,2,3,2,4,6,4,1,5,4,5,4,6,2]", 3, 6},
    {"[6,6,2,2,6,3,5,1,3,6,5,4,1,3,6,5,2,6,2,6,6,5,3,4,3,4,6,5,4,6,4,6,6,5,5,3,6,2,6,3,5,1,3,2,6,2,6,3,4,3,4,4,6,4,6,5,3,5,3,6,5]", 4, 12},
    {"[7,7,2,1,6,7,1,1,1,2,5,3,1,6,7,1,6,7,6,7,7,1,2,2,1,1,2,5,3,4,5,1,6,6,7,6,7,2,2,2,2,7,1,1,1,3,4,3,4,2,5]", 3, 3},
    {"[7,7,1,1,1,7,2,3,1,1,7,2,4,3,1,1,4,3,2,7,4,3,7,2,6,7,4,1,1,2,7,2,7,4,3,4,3,6,7,6,7,7,2]", 3, 6},
    {"[7,7,1,1,7,7,6,3,1,7,7,6,4,5,1,7,4,5,2,1,4,5,7,6,6,1,4,1,7,2,1,2,1,4,5,4,5,6,1,6,1,7,6]", 3, 6},
    {"[7,7,2,1,1,7,6,3,2,5,1,3,1,1,7,6,2,7,2,7,7,6,6,2,3,2,5,1,4,4,5,1,1,2,7,2,7,6,2,6,2,7,6,3,2,4,4,4,4,5,1]", 3, 2},
    {"[7,7,1,1,1,7,6,4,1,1,7,6,2,5,2,5,7,6,5,7,2,5,5,7,3,2,5,7,7,6,6,3,5,1,1,2,5,2,5,3,2,3,2,5,7,5,7,6,3,6,3,7,6]", 4, 24},
    {"[7,7,1,1,7,7,2,4,1,7,7,2,6,5,1,7,6,5,2,2,2,2,6,5,3,6,3,6,6,5,5,1,5,1,7,2,2,2,2,3,6,3,6,5,1,5,1,6,5,6,5,7,2]", 4, 24},
    {"[7,7,5,1,1,7,1,1,1,3,2,3,2,5,3,5,3,7,2,2,6,4,7,4,1,1,3,2,2,4,3,2,5,3,4,6,5,3,7,2,6,7,2,6,4,7,3,5,9,1,1,7,1,1,1,2,4,2,4,3,2,3,2,4,6,4,6,5,3,5,3,6,7,6,7,7,2,2,6,3,5,3,5,4,7]", 4, 24},
    {"[7,7,3,5,6,7,7,1,1,7,6,5,1,6,3,5,1,1,7,6,5,2,1,1,5,2,2,6,2,6,5,2,3,3,3,3,5,2,4,7,5,1,6,3,7,2,8,5,6,7,7,1,1,2,6,2,6,3,3,3,3,4,7,4,7,5,2,5,2,7,6,5,1,7,2,7,2,6,3]", 5, 45},
};

// Uses EXPECT because the ASSERT macros can't be used in a function that returns a value. After a
// failure the level is returned all the same, with the text and the problem already in the log.
LevelCheck Checked(const std::string& text) {
    LevelCheck level = LevelCheck::FromText(text);
    EXPECT_TRUE(level.ok()) << text << ": " << level.problem.English();
    return level;
}

// One level from start ropes and moves, as the editor would save it.
std::string LevelText(int w, int h, const std::vector<std::array<int, 4>>& ropes,
                      const std::vector<std::array<int, 6>>& moves) {
    PinboardConfigData config;
    config.pinboardData.size = {w, h};
    for (const auto& r : ropes) config.ropes.push_back({{r[0], r[1]}, {r[2], r[3]}});
    for (const auto& m : moves) config.changeRopes.push_back({{m[0], m[1]}, {m[2], m[3]}, {m[4], m[5]}});
    // The end ropes are found by playing the moves on a real grid, because a level whose end ropes
    // differ from what its solution gives is refused. The size and the map have to be set before
    // any rope is laid, and the ropes are read only after the last move.
    PinboardGrid g;
    g.SetSize(w, h);
    g.InitMap();
    g.SetStartRopes(config.ropes);
    g.SetRopeChange(config.changeRopes);
    for (const GridRope& r : g.ropeList()) config.endRopes.push_back({{r.port1.x, r.port1.y}, {r.port2.x, r.port2.y}});
    return config.ToText();
}

// All shortest solutions by brute force on the rule core, as move lists, grouped into classes of
// sequences that differ by swapping neighbouring moves that give the same board either way.
uint64_t SolutionClassesByBruteForce(const LevelCheck& level, int par) {
    struct Step {
        std::array<int, 4> rope;
        Vector2Int corner;
    };
    std::vector<std::vector<Step>> found;
    // Runs parallel to `found`. boards[i][k] is the board before move k of solution i, so [0] is
    // the start and each entry is one longer than its move list.
    std::vector<std::vector<RopeSet>> boards;  // boards along each solution
    std::vector<Step> path;
    std::vector<RopeSet> along{Ropes(level.start)};
    // The end points of the target's pieces, each listed once. These are the only positions the
    // search tries to bend a rope onto.
    std::vector<Vector2Int> corners;
    for (const Line& l : level.targetPieces) {
        for (engine::Vec2 p : {l.p1, l.p2}) {
            Vector2Int v{static_cast<int>(p.x), static_cast<int>(p.y)};
            if (std::find(corners.begin(), corners.end(), v) == corners.end()) corners.push_back(v);
        }
    }
    // Only failures are remembered. A board that can be finished has to be searched again each
    // time it is reached, because every way to it is a solution of its own to record.
    std::map<std::pair<RopeSet, int>, bool> dead;  // boards that cannot finish in `left` moves
    // A lambda can't name itself, so it is passed to itself as `self`. It returns whether at least
    // one solution was found from this board.
    auto search = [&](auto& self, const PinboardGrid& board, int left) -> bool {
        // The target is tested only once all the moves are used. As `par` is the smallest number
        // that works, no shorter sequence can be missed this way.
        if (left == 0) {
            if (!PinboardUtils::IsMatch(level.targetPieces, PinboardUtils::GetBreakRope(board.ropeList())))
                return false;
            found.push_back(path);
            boards.push_back(along);
            return true;
        }
        const auto key = std::make_pair(along.back(), left);
        if (dead.count(key) != 0) return false;
        bool any = false;
        for (const GridRope& rope : board.ropeList()) {
            for (Vector2Int c : corners) {
                if (c == rope.port1 || c == rope.port2 || !board.CanChangeRopeToPin(rope, c)) continue;
                // Works on a copy, so the rope list being looped over stays valid and the next
                // choice starts from the same board.
                PinboardGrid next = board;
                next.SetSingleRopeChange(rope.port1, rope.port2, c);
                path.push_back({Ends(rope.port1, rope.port2), c});
                along.push_back(Ropes(next));
                // The call must come first. With `any ||` in front, the search would stop after
                // the first success and the other solutions would never be recorded.
                any = self(self, next, left - 1) || any;
                path.pop_back();
                along.pop_back();
            }
        }
        if (!any) dead.emplace(key, true);
        return any;
    };
    search(search, level.start, par);
    // Groups the solutions with a union-find: each starts as its own parent, and two that differ
    // by an allowed swap are joined. Chains of swaps then end up in one class even if their ends
    // differ by more than one.
    std::vector<size_t> parent(found.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    // Flattens a solution into six numbers per move, rope ends and corner, so that a swapped
    // sequence can be looked up directly instead of being compared with all the others.
    auto key = [](const std::vector<Step>& s) {
        std::vector<int> k;
        for (const Step& st : s) k.insert(k.end(), {st.rope[0], st.rope[1], st.rope[2], st.rope[3], st.corner.x, st.corner.y});
        return k;
    };
    std::map<std::vector<int>, size_t> index;
    for (size_t i = 0; i < found.size(); ++i) index[key(found[i])] = i;
    for (size_t i = 0; i < found.size(); ++i) {
        for (size_t k = 0; k + 1 < found[i].size(); ++k) {
            std::vector<Step> swapped = found[i];
            // If the second move bends a half the first one made, the swapped order names a rope
            // that isn't there yet. No such solution was found, so the lookup fails and the two
            // are not joined.
            std::swap(swapped[k], swapped[k + 1]);
            auto other = index.find(key(swapped));
            // Same board after the pair either way: the two moves are independent there.
            if (other != index.end() && boards[other->second][k + 2] == boards[i][k + 2])
                parent[root(i)] = root(other->second);
        }
    }
    uint64_t classes = 0;
    // Each class has exactly one member that is its own root, so counting roots counts classes.
    for (size_t i = 0; i < found.size(); ++i) classes += root(i) == i ? 1 : 0;
    return classes;
}

class Prover : public ::testing::Test {
protected:
    // Log output is silenced while these tests run. TearDown switches it on again without looking
    // at how it was set before.
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }
};

}  // namespace

// Each move the search generates is one PinboardGrid allows, with the board PinboardGrid makes
// of it (rope end order included), and no allowed move is missing.
TEST_F(Prover, MovesAreTheRuleCoresOwn) {
    // A fixed seed starts the stream in the same place each time.
    Stream rng{7};
    int compared = 0;
    for (int round = 0; round < 24; ++round) {
        // Sides run from 3 to 9, and the board is asked for 2 to w + h + 1 ropes, though it may
        // get fewer.
        const int w = 3 + rng.Next(7);
        const int h = 3 + rng.Next(7);
        PinboardGrid board = RandomBoard(rng, w, h, 2 + rng.Next(w + h));
        // Walk a few moves so pins stand inside ropes' reach and ropes get split.
        for (int step = 0; step < 4; ++step) {
            std::vector<PinSolver::Successor> moves = PinSolver::Successors(board, AllPositionsTarget(w, h));
            // Keyed by the rope in position order plus the corner, so a move is found whichever
            // way round the search names the rope. The boards stored under the keys keep each
            // rope's own end order.
            std::map<std::array<int, 6>, RopeSet> byMove;
            for (const PinSolver::Successor& s : moves) {
                RopeSet ropes;
                for (const auto& [a, b] : s.ropes) ropes.push_back({a.x, a.y, b.x, b.y});
                std::sort(ropes.begin(), ropes.end());
                const auto e = Ends(s.move.port1, s.move.port2);
                byMove[{e[0], e[1], e[2], e[3], s.move.corner.x, s.move.corner.y}] = ropes;
            }
            size_t allowed = 0;
            for (const GridRope& rope : board.ropeList()) {
                for (int x = 1; x <= w; ++x) {
                    for (int y = 1; y <= h; ++y) {
                        const Vector2Int c{x, y};
                        if (c == rope.port1 || c == rope.port2 || !board.CanChangeRopeToPin(rope, c)) continue;
                        ++allowed;
                        PinboardGrid next = board;
                        next.SetSingleRopeChange(rope.port1, rope.port2, c);
                        const auto e = Ends(rope.port1, rope.port2);
                        auto seen = byMove.find({e[0], e[1], e[2], e[3], x, y});
                        // Has to stop the test here, since the next line reads through the
                        // iterator.
                        ASSERT_NE(seen, byMove.end()) << "missing move onto " << x << "," << y;
                        EXPECT_EQ(seen->second, OrientedRopes(next));
                        ++compared;
                    }
                }
            }
            // Each allowed move was found among the generated ones, so equal counts mean that the
            // search made no extra ones either.
            EXPECT_EQ(allowed, moves.size());
            // Next can't choose from zero moves. Only this walk ends; the next round starts on a
            // fresh board.
            if (moves.empty()) break;
            const PinSolver::Move& m = moves[rng.Next(static_cast<int>(moves.size()))].move;
            board.SetSingleRopeChange(m.port1, m.port2, m.corner);
        }
    }
    // Shows that the random boards really offered moves; with hardly any, the comparisons above
    // would prove little.
    EXPECT_GT(compared, 500);
}

// The search takes a rope's ends in position order; the rules' bend test must not depend on it.
TEST_F(Prover, BendTestsIgnoreTheRopesEndOrder) {
    // Goes through every ordered choice of three different positions on a 5x5 board, 25 * 24 * 23
    // = 13800 in all. A number stands for a position: 7 is (2,3), as 7 / 5 + 1 = 2 and 7 % 5 + 1 =
    // 3.
    for (int a = 0; a < 25; ++a) {
        for (int b = 0; b < 25; ++b) {
            for (int c = 0; c < 25; ++c) {
                if (a == b || b == c || a == c) continue;
                const Vector2Int pa{a / 5 + 1, a % 5 + 1};
                const Vector2Int pb{b / 5 + 1, b % 5 + 1};
                const Vector2Int pc{c / 5 + 1, c % 5 + 1};
                ASSERT_EQ(PinboardGrid::BendFolds(PinboardGrid::MakeBend(pa, pb, pc)),
                          PinboardGrid::BendFolds(PinboardGrid::MakeBend(pb, pa, pc)));
            }
        }
    }
}

TEST_F(Prover, AgreesWithTheFormerSolver) {
    for (const Level& l : FORMER_SOLVER) {
        SCOPED_TRACE(l.text);
        LevelCheck level = Checked(l.text);
        // The stored solution's length is the limit for the search, so a shorter par can still be
        // found below it.
        const PinSolver::Result r = PinSolver::Solve(level, static_cast<int>(level.config.changeRopes.size()));
        EXPECT_TRUE(r.complete);
        EXPECT_EQ(r.par, l.par);
        EXPECT_EQ(r.paths, l.paths);
        ASSERT_EQ(static_cast<int>(r.solution.size()), r.par);
        // The reported solution solves it.
        PinboardGrid board = level.start;
        for (const PinSolver::Move& m : r.solution) {
            const GridRope* rope = board.TryGetRope(m.port1, m.port2);
            // Stops before the rope is used. A null here means the solution names a rope that the
            // moves before it did not leave on the board.
            ASSERT_NE(rope, nullptr);
            ASSERT_TRUE(board.CanChangeRopeToPin(*rope, m.corner));
            board.SetSingleRopeChange(m.port1, m.port2, m.corner);
        }
        EXPECT_TRUE(PinboardUtils::IsMatch(level.targetPieces, PinboardUtils::GetBreakRope(board.ropeList())));
    }
}

TEST_F(Prover, CountsSolutionsUpToTheOrderOfIndependentMoves) {
    struct Case {
        const char* what;
        std::string text;
        uint64_t paths;
        uint64_t solutions;
        // 1 where the moves don't depend on each other, however many there are, and 2 where one
        // has to follow another or bends what the other made.
        int chain;
    };
    // Three ropes apart can be bent in 3 * 2 * 1 = 6 orders, all one solution. The rope bent twice
    // has two orders that stay apart: onto (2,2) first, the second move bends (2,2)-(5,1); onto
    // (4,2) first, it bends (1,1)-(4,2). The moves differ, so swapping one sequence does not give
    // the other.
    const Case cases[] = {
        {"two ropes apart, each bent once", LevelText(7, 3, {{1, 1, 3, 1}, {5, 1, 7, 1}}, {{1, 1, 3, 1, 2, 2}, {5, 1, 7, 1, 6, 2}}),
         2, 1, 1},
        {"three ropes apart", LevelText(9, 3, {{1, 1, 3, 1}, {4, 1, 6, 1}, {7, 1, 9, 1}},
                                        {{1, 1, 3, 1, 2, 2}, {4, 1, 6, 1, 5, 2}, {7, 1, 9, 1, 8, 2}}),
         6, 1, 1},
        {"one rope bent twice: each order leaves another board between",
         LevelText(5, 3, {{1, 1, 5, 1}}, {{1, 1, 5, 1, 2, 2}, {2, 2, 5, 1, 4, 2}}), 2, 2, 2},
        {"a bend that needs the other first", LevelText(3, 3, {{1, 1, 3, 1}, {1, 2, 3, 2}}, {{1, 2, 3, 2, 2, 3}, {1, 1, 3, 1, 2, 2}}),
         1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelCheck level = Checked(c.text);
        const PinSolver::Result r = PinSolver::Solve(level, static_cast<int>(level.config.changeRopes.size()));
        EXPECT_EQ(r.paths, c.paths);
        EXPECT_EQ(r.solutions, c.solutions);
        EXPECT_TRUE(r.solutionsExact);
        EXPECT_EQ(r.unique(), c.solutions == 1);
        EXPECT_EQ(r.chain, c.chain);
    }
    // The same count as grouping every shortest sequence by hand.
    for (const Level& l : FORMER_SOLVER) {
        LevelCheck level = Checked(l.text);
        // The brute force keeps every sequence in memory and tries them without the prover's
        // shortcuts, so it is held to the levels of at most 4 moves.
        if (l.par > 4) continue;
        SCOPED_TRACE(l.text);
        const PinSolver::Result r = PinSolver::Solve(level, l.par);
        EXPECT_EQ(r.solutions, SolutionClassesByBruteForce(level, l.par));
    }
}

TEST_F(Prover, ReportsDeadEndsTrapsAndBranching) {
    // Two ropes stacked: bending the lower one first blocks the upper one for good.
    LevelCheck level = Checked(LevelText(3, 3, {{1, 1, 3, 1}, {1, 2, 3, 2}}, {{1, 2, 3, 2, 2, 3}, {1, 1, 3, 1, 2, 2}}));
    const PinSolver::Result r = PinSolver::Solve(level, 2);
    ASSERT_EQ(r.par, 2);
    // One entry for the start and one after each move, so a par of 2 gives three.
    ASSERT_EQ(r.depths.size(), 3u);
    EXPECT_EQ(r.depths[0].states, 1u);
    // At least one first move keeps the puzzle solvable, and the next line asks for at least one
    // that does not: bending the lower rope.
    EXPECT_GT(r.firstMoves, r.firstDeadEnds);
    EXPECT_GT(r.firstDeadEnds, 0);
    size_t dead = 0;
    for (const PinSolver::Depth& d : r.depths) dead += d.deadEnds;
    // The total must be the sum over the depths, so no dead end is counted twice or left out.
    EXPECT_EQ(dead, r.deadEnds);
    // The start board can be solved, so it is not a dead end itself.
    EXPECT_EQ(r.depths[0].deadEnds, 0u);
}

TEST_F(Prover, AMemoryBoundStopsTheSearchAndProvesNothing) {
    const Level& big = FORMER_SOLVER[5];  // 7x7, 7 moves
    LevelCheck level = Checked(big.text);
    // The last argument is the memory bound. At 1 it is used up at once, long before the seven
    // moves this level needs.
    const PinSolver::Result r = PinSolver::Solve(level, big.par, 1);
    EXPECT_FALSE(r.complete);
    EXPECT_FALSE(r.unique());
    // A search that was cut short reports no par at all instead of a guess, and unique() is false
    // because nothing was proven. The bound and the memory used are still filled in, so a caller
    // can tell why it stopped.
    EXPECT_EQ(r.par, -1);
    EXPECT_EQ(r.memoryBound, 1u);
    EXPECT_GT(r.memoryBytes, 0u);
}
