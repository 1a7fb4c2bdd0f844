#include "game/rules/PinSolver.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/rules/PinboardUtils.h"

using TolkLib::Utils::Line;

namespace {

// One rope as four bytes (board sides are at most 50).
using RopeBytes = std::vector<uint8_t>;

struct State {
    RopeBytes ropes;  // in list order, so the board can be rebuilt exactly
    uint64_t paths = 0;
};

uint64_t AddSaturating(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

Vector2Int ToPos(engine::Vec2 p) {
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

RopeBytes Encode(const PinboardGrid& g) {
    RopeBytes out;
    out.reserve(g.ropeList().size() * 4);
    for (const GridRope& r : g.ropeList()) {
        out.insert(out.end(), {static_cast<uint8_t>(r.port1.x), static_cast<uint8_t>(r.port1.y),
                               static_cast<uint8_t>(r.port2.x), static_cast<uint8_t>(r.port2.y)});
    }
    return out;
}

// Rebuilding in list order accepts every rope again: each was checked at its creation against
// a superset of the ropes before it.
PinboardGrid Decode(const RopeBytes& ropes, Vector2Int size) {
    PinboardGrid g;
    g.SetSize(size.x, size.y);
    g.InitMap();
    for (size_t i = 0; i + 3 < ropes.size(); i += 4)
        g.SetRope(ropes[i], ropes[i + 1], ropes[i + 2], ropes[i + 3]);
    return g;
}

// A segment between grid positions as one number, its ends in order.
uint32_t SegmentCode(Vector2Int a, Vector2Int b) {
    if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
    return static_cast<uint32_t>(a.x) << 24 | static_cast<uint32_t>(a.y) << 16 |
           static_cast<uint32_t>(b.x) << 8 | static_cast<uint32_t>(b.y);
}

// Sorted pieces then pins (already in column order).
std::string Key(const std::vector<Line>& pieces, const std::vector<Vector2Int>& pins) {
    std::vector<uint32_t> parts;
    parts.reserve(pieces.size());
    for (const Line& l : pieces) parts.push_back(SegmentCode(ToPos(l.p1), ToPos(l.p2)));
    std::sort(parts.begin(), parts.end());
    std::string key;
    key.reserve(parts.size() * 4 + 1 + pins.size() * 2);
    for (uint32_t p : parts) {
        for (int shift = 24; shift >= 0; shift -= 8) key.push_back(static_cast<char>((p >> shift) & 0xFF));
    }
    key.push_back('\xFF');
    for (Vector2Int p : pins) {
        key.push_back(static_cast<char>(p.x));
        key.push_back(static_cast<char>(p.y));
    }
    return key;
}

// What every matching board must have, as lower bounds on the moves still needed.
//
// A pin is never removed and always ends a rope, and rope ends are piece ends: every corner of a
// move must be an end of a target piece, and every end or bend of the target needs a pin, while a
// move adds at most one. A matching board's ropes lie on the target's pieces; a rope that does
// not (as a set of points, which splitting at pins never changes) must itself be bent, and one
// move bends one rope.
class Target {
public:
    explicit Target(const std::vector<Line>& pieces) {
        std::map<std::pair<int, int>, std::vector<Vector2Int>> out;  // point -> directions of its pieces
        for (const Line& l : pieces) {
            Vector2Int a = ToPos(l.p1);
            Vector2Int b = ToPos(l.p2);
            _segments.push_back({a, b});
            out[{a.x, a.y}].push_back({b.x - a.x, b.y - a.y});
            out[{b.x, b.y}].push_back({a.x - b.x, a.y - b.y});
        }
        for (const auto& [point, dirs] : out) {
            corners.push_back({point.first, point.second});
            bool straight = dirs.size() == 2 && dirs[0].x * dirs[1].y == dirs[0].y * dirs[1].x &&
                            dirs[0].x * dirs[1].x + dirs[0].y * dirs[1].y < 0;
            if (!straight) _needed.push_back({point.first, point.second});
        }
    }

    std::vector<Vector2Int> corners;

    bool Needed(Vector2Int p) const { return std::find(_needed.begin(), _needed.end(), p) != _needed.end(); }

    int MissingPins(const PinboardGrid& board) const {
        int missing = 0;
        for (Vector2Int p : _needed) missing += board.GetHasPin(p) ? 0 : 1;
        return missing;
    }

    // The segment a-b lies on the target's pieces (exact, in integers).
    bool Covered(Vector2Int a, Vector2Int b) {
        const uint32_t code = SegmentCode(a, b);
        auto known = _covered.find(code);
        if (known != _covered.end()) return known->second;
        const int dx = b.x - a.x;
        const int dy = b.y - a.y;
        const int length = dx * dx + dy * dy;
        std::vector<std::pair<int, int>> spans;  // along a-b, in units of 1/|a-b|
        for (const auto& [c, e] : _segments) {
            auto cross = [&](Vector2Int p) { return dx * (p.y - a.y) - dy * (p.x - a.x); };
            if (cross(c) != 0 || cross(e) != 0) continue;
            int tc = dx * (c.x - a.x) + dy * (c.y - a.y);
            int te = dx * (e.x - a.x) + dy * (e.y - a.y);
            spans.push_back({std::min(tc, te), std::max(tc, te)});
        }
        std::sort(spans.begin(), spans.end());
        int reached = 0;
        for (const auto& [from, to] : spans) {
            if (from > reached) break;
            reached = std::max(reached, to);
        }
        const bool covered = reached >= length;
        _covered.emplace(code, covered);
        return covered;
    }

    int Uncovered(const PinboardGrid& board) {
        int n = 0;
        for (const GridRope& r : board.ropeList()) n += Covered(r.port1, r.port2) ? 0 : 1;
        return n;
    }

private:
    std::vector<std::pair<Vector2Int, Vector2Int>> _segments;
    std::vector<Vector2Int> _needed;
    std::unordered_map<uint32_t, bool> _covered;
};

}  // namespace

namespace {

// Breadth-first search for matching boards at most `bound` moves away; adds what it met to
// `result` and returns the number of shortest move sequences found (0 for none).
uint64_t SearchWithin(const LevelCheck& level, Target& target, int bound, size_t maxStates,
                      PinSolver::Result& result) {
    const Vector2Int size = level.start.GetSize();
    std::unordered_set<std::string> seen;
    seen.insert(Key(PinboardUtils::GetBreakRope(level.start.ropeList()), level.start.GetAllShowingPin()));
    std::vector<State> layer{{Encode(level.start), 1}};
    uint64_t goalPaths = 0;
    for (int depth = 0; depth < bound && !layer.empty() && goalPaths == 0 && result.complete; ++depth) {
        const int budget = bound - depth - 1;  // moves left after the next one
        std::vector<State> next;
        std::unordered_map<std::string, size_t> nextIndex;
        for (const State& state : layer) {
            const PinboardGrid board = Decode(state.ropes, size);
            const int missing = target.MissingPins(board);
            const int uncovered = target.Uncovered(board);
            for (size_t ri = 0; ri < board.ropeList().size() && result.complete; ++ri) {
                const GridRope rope = board.ropeList()[ri];
                const int othersUncovered = uncovered - (target.Covered(rope.port1, rope.port2) ? 0 : 1);
                for (Vector2Int corner : target.corners) {
                    if (corner == rope.port1 || corner == rope.port2) continue;
                    // The bounds the move would leave, before paying for it.
                    const int newPin = target.Needed(corner) && !board.GetHasPin(corner) ? 1 : 0;
                    const int halves = (target.Covered(rope.port1, corner) ? 0 : 1) +
                                       (target.Covered(corner, rope.port2) ? 0 : 1);
                    if (missing - newPin > budget || othersUncovered + halves > budget) continue;
                    if (!board.CanChangeRopeToPin(rope, corner)) continue;
                    PinboardGrid child = board;
                    child.SetSingleRopeChange(rope.port1, rope.port2, corner);
                    if (target.Uncovered(child) > budget) continue;
                    std::vector<Line> pieces = PinboardUtils::GetBreakRope(child.ropeList());
                    std::string key = Key(pieces, child.GetAllShowingPin());
                    if (seen.count(key) != 0) continue;
                    const bool goal = PinboardUtils::IsMatch(level.targetPieces, pieces);
                    auto found = nextIndex.find(key);
                    if (found != nextIndex.end()) {
                        State& s = next[found->second];
                        s.paths = AddSaturating(s.paths, state.paths);
                        if (goal) goalPaths = AddSaturating(goalPaths, state.paths);
                        continue;
                    }
                    if (result.states + seen.size() + next.size() >= maxStates) {
                        result.complete = false;
                        break;
                    }
                    if (goal) goalPaths = AddSaturating(goalPaths, state.paths);
                    nextIndex.emplace(std::move(key), next.size());
                    next.push_back({Encode(child), state.paths});
                }
            }
        }
        for (auto& entry : nextIndex) seen.insert(entry.first);
        if (goalPaths != 0) result.par = depth + 1;
        layer = std::move(next);
    }
    result.states += seen.size();
    return goalPaths;
}

}  // namespace

PinSolver::Result PinSolver::Solve(const LevelCheck& level, int bound) {
    const auto began = std::chrono::steady_clock::now();
    Result result;
    Target target(level.targetPieces);
    // Deepen the bound one move at a time: a bound close to the answer prunes far more, and the
    // shallower passes cost little next to the last.
    int first = std::max({1, target.MissingPins(level.start), target.Uncovered(level.start)});
    for (int b = first; b <= bound && result.par < 0 && result.complete; ++b) {
        result.paths = SearchWithin(level, target, b, MAX_STATES, result);
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}
