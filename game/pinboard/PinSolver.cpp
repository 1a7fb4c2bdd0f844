/*
 * Searches breadth first for the fewest rope moves that turn a level's start board into its
 * target, and counts how many move orders reach it in that number. Analyse first turns the
 * target's pieces into corners to try and pins that must exist. Solve then expands one layer of
 * boards at a time, storing each as bytes through Encode and rebuilding it through Decode. Key
 * names a board by its drawn shape, so boards that look alike count as one, and the search ends
 * after the layer in which a match turns up.
 */
#include "game/pinboard/PinSolver.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/pinboard/PinboardUtils.h"

using TolkLib::Utils::Line;

namespace {

// One rope as four bytes (board sides are at most 50).
using RopeBytes = std::vector<uint8_t>;

// Two states count as the same board when their keys match, even if their rope orders differ; the
// first one found keeps its bytes, and paths sums the move orders leading to it.
struct State {
    RopeBytes ropes;  // in list order, so the board can be rebuilt exactly
    uint64_t paths = 0;
};

// The test subtracts because a + b itself would wrap: with a = max - 1 and b = 2, a exceeds max -
// 2 and the result stays at max.
uint64_t AddSaturating(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max() : a + b;
}

Vector2Int ToPos(engine::Vec2 p) {
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

// Rope ids are not stored, so callers must identify ropes by their ends or list position. A rope
// from (1,2) to (3,4) becomes 1, 2, 3, 4.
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

// Sorted pieces (ends ordered) then sorted pins.
std::string Key(const std::vector<Line>& pieces, const std::vector<Vector2Int>& pins) {
    std::vector<uint32_t> parts;
    parts.reserve(pieces.size());
    for (const Line& l : pieces) {
        Vector2Int a = ToPos(l.p1);
        Vector2Int b = ToPos(l.p2);
        // Ordering the ends gives a piece the same number whichever way it was drawn.
        if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
        // One byte per coordinate: (1,2)-(3,4) packs to 0x01020304. A coordinate above 255 would
        // spill into its neighbour.
        parts.push_back(static_cast<uint32_t>(a.x) << 24 | static_cast<uint32_t>(a.y) << 16 |
                        static_cast<uint32_t>(b.x) << 8 | static_cast<uint32_t>(b.y));
    }
    std::sort(parts.begin(), parts.end());
    std::string key;
    key.reserve(parts.size() * 4 + 1 + pins.size() * 2);
    for (uint32_t p : parts) {
        for (int shift = 24; shift >= 0; shift -= 8) key.push_back(static_cast<char>((p >> shift) & 0xFF));
    }
    // No coordinate reaches 255, so this byte marks where the pieces end and the pins begin.
    key.push_back('\xFF');
    for (Vector2Int p : pins) {  // already in column order
        key.push_back(static_cast<char>(p.x));
        key.push_back(static_cast<char>(p.y));
    }
    return key;
}

struct Target {
    std::vector<Vector2Int> corners;       // every end of a target piece
    std::set<std::pair<int, int>> needed;  // ends and bends: any matching board has a pin there
};

Target Analyse(const std::vector<Line>& pieces) {
    std::map<std::pair<int, int>, std::vector<Vector2Int>> out;  // point -> directions of its pieces
    for (const Line& l : pieces) {
        Vector2Int a = ToPos(l.p1);
        Vector2Int b = ToPos(l.p2);
        out[{a.x, a.y}].push_back({b.x - a.x, b.y - a.y});
        out[{b.x, b.y}].push_back({a.x - b.x, a.y - b.y});
    }
    Target t;
    for (const auto& [point, dirs] : out) {
        t.corners.push_back({point.first, point.second});
        // A point needs no pin when exactly two pieces leave it in opposite directions, since one
        // straight rope may pass there. Directions (-1,-1) and (2,2) give equal products, -2 and
        // -2, and a dot product of -4, so the point is straight; (1,0) and (0,1) give 1 and 0, a
        // bend.
        bool straight = dirs.size() == 2 && dirs[0].x * dirs[1].y == dirs[0].y * dirs[1].x &&
                        dirs[0].x * dirs[1].x + dirs[0].y * dirs[1].y < 0;
        if (!straight) t.needed.insert(point);
    }
    return t;
}

// Solve uses this as a lower bound on the moves still to come, one for each missing pin.
int MissingPins(const Target& t, const std::vector<Vector2Int>& pins) {
    int have = 0;
    for (Vector2Int p : pins) have += t.needed.count({p.x, p.y}) != 0 ? 1 : 0;
    return static_cast<int>(t.needed.size()) - have;
}

}  // namespace

PinSolver::Result PinSolver::Solve(const LevelCheck& level, int bound) {
    const auto began = std::chrono::steady_clock::now();
    Result result;
    const Vector2Int size = level.start.GetSize();
    const Target target = Analyse(level.targetPieces);

    std::unordered_set<std::string> seen;
    seen.insert(Key(PinboardUtils::GetBreakRope(level.start.ropeList()), level.start.GetAllShowingPin()));
    std::vector<State> layer{{Encode(level.start), 1}};
    uint64_t goalPaths = 0;

    for (int depth = 0; depth < bound && !layer.empty() && goalPaths == 0 && result.complete; ++depth) {
        std::vector<State> next;
        // Holds indices, not pointers, because next reallocates as it grows.
        std::unordered_map<std::string, size_t> nextIndex;
        for (const State& state : layer) {
            const PinboardGrid board = Decode(state.ropes, size);
            for (size_t ri = 0; ri < board.ropeList().size() && result.complete; ++ri) {
                const GridRope rope = board.ropeList()[ri];
                for (Vector2Int corner : target.corners) {
                    if (corner == rope.port1 || corner == rope.port2) continue;
                    if (!board.CanChangeRopeToPin(rope, corner)) continue;
                    PinboardGrid child = board;
                    child.SetSingleRopeChange(rope.port1, rope.port2, corner);
                    std::vector<Vector2Int> pins = child.GetAllShowingPin();
                    // With bound 5 and depth 2, this move is the third; if three pins are still
                    // missing, 3 + 3 exceeds 5 and the board is dropped.
                    if (depth + 1 + MissingPins(target, pins) > bound) continue;
                    std::vector<Line> pieces = PinboardUtils::GetBreakRope(child.ropeList());
                    std::string key = Key(pieces, pins);
                    // Holds only earlier layers while a layer is expanded, so a board reached
                    // twice in the same layer gets past this test and has its paths added below.
                    if (seen.count(key) != 0) continue;
                    const bool goal = PinboardUtils::IsMatch(level.targetPieces, pieces);
                    auto found = nextIndex.find(key);
                    if (found != nextIndex.end()) {
                        State& s = next[found->second];
                        s.paths = AddSaturating(s.paths, state.paths);
                        if (goal) goalPaths = AddSaturating(goalPaths, state.paths);
                        continue;
                    }
                    // Stopping here clears complete, which also ends the rope loops and the depth
                    // loop; a path count from this layer may then be partial.
                    if (seen.size() + next.size() >= MAX_STATES) {
                        result.complete = false;
                        break;
                    }
                    if (goal) goalPaths = AddSaturating(goalPaths, state.paths);
                    // Recorded before the push, when next.size() is still the index the new state
                    // will get.
                    nextIndex.emplace(std::move(key), next.size());
                    next.push_back({Encode(child), state.paths});
                }
            }
        }
        for (auto& entry : nextIndex) seen.insert(entry.first);
        // depth counts from 0, so a match one move from the start gives par 1.
        if (goalPaths != 0) {
            result.par = depth + 1;
            result.paths = goalPaths;
        }
        layer = std::move(next);
    }
    result.states = seen.size();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}
