/*
 * Turns a puzzle into a flat list of integers, so that comparing two puzzles becomes comparing two
 * vectors. Encode writes the board size, the start ropes and the target pieces, with each point
 * first moved by the chosen turn and each segment list sorted, so neither the order of ropes nor
 * the order of a rope's ends shows in the key. Canonical keeps the smallest key over the eight
 * turns, and TurnName words a turn for messages.
 */
#include "tools/pinsolve/PuzzleShape.h"

#include <algorithm>
#include <array>

#include "game/rules/PinboardUtils.h"

namespace {

// Transform t of position p on a w x h board: bit 0 mirrors x, bit 1 mirrors y, bit 2 swaps x
// and y (applied last).
Vector2Int Apply(int t, Vector2Int p, Vector2Int size) {
    // Positions count from 1, hence the + 1: on a 4 x 3 board, turn 5 takes (1, 2) to (4, 2) and
    // then swaps it to (2, 4).
    int x = (t & 1) ? size.x + 1 - p.x : p.x;
    int y = (t & 2) ? size.y + 1 - p.y : p.y;
    return (t & 4) ? Vector2Int{y, x} : Vector2Int{x, y};
}

void AddSegments(std::vector<int>& out, const std::vector<std::array<Vector2Int, 2>>& segments, int t,
                 Vector2Int size) {
    std::vector<std::array<int, 4>> moved;
    for (const auto& s : segments) {
        Vector2Int a = Apply(t, s[0], size);
        Vector2Int b = Apply(t, s[1], size);
        if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
        moved.push_back({a.x, a.y, b.x, b.y});
    }
    std::sort(moved.begin(), moved.end());
    // The count marks where the ropes end and the pieces begin, so a segment moved from one list
    // to the other changes the key.
    out.push_back(static_cast<int>(moved.size()));
    for (const auto& m : moved) out.insert(out.end(), m.begin(), m.end());
}

}  // namespace

std::vector<int> PuzzleShape::Encode(const PinboardGrid& start, const PinboardGrid& target, int turn) {
    const Vector2Int size = start.GetSize();
    std::vector<std::array<Vector2Int, 2>> ropes;
    for (const GridRope& r : start.ropeList()) ropes.push_back({r.port1, r.port2});
    std::vector<std::array<Vector2Int, 2>> pieces;
    for (const TolkLib::Utils::Line& l : PinboardUtils::GetBreakRope(target.ropeList())) {
        pieces.push_back({Vector2Int{static_cast<int>(l.p1.x), static_cast<int>(l.p1.y)},
                          Vector2Int{static_cast<int>(l.p2.x), static_cast<int>(l.p2.y)}});
    }
    std::vector<int> key;
    // Turns 4 to 7 swap the axes, so a 4 x 3 board is written as 3 x 4.
    key.push_back((turn & 4) ? size.y : size.x);
    key.push_back((turn & 4) ? size.x : size.y);
    AddSegments(key, ropes, turn, size);
    AddSegments(key, pieces, turn, size);
    return key;
}

std::vector<int> PuzzleShape::Canonical(const PinboardGrid& start, const PinboardGrid& target) {
    std::vector<int> best;
    for (int t = 0; t < TURNS; ++t) {
        std::vector<int> key = Encode(start, target, t);
        // A key holds at least two sizes and two counts, so best is empty only before the first
        // turn.
        if (best.empty() || key < best) best = std::move(key);
    }
    return best;
}

std::string PuzzleShape::TurnName(int turn) {
    static const char* const NAMES[TURNS] = {"as is",
                                             "mirrored left to right",
                                             "mirrored top to bottom",
                                             "turned 180 degrees",
                                             "mirrored along the rising diagonal",
                                             "turned 90 degrees clockwise",
                                             "turned 90 degrees anticlockwise",
                                             "mirrored along the falling diagonal"};
    return NAMES[turn & 7];
}
