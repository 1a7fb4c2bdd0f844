#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/rules/GridRope.h"
#include "game/rules/Vector2Int.h"

// The rule core's answers a search asks again and again, memoised for one board size: ropes
// between positions get small ids, and each keeps itself as the crossing tests see it, its unit
// pieces, the positions on it, how pins there split it, and which bends and crossings the rules
// allow. Every answer comes from PinboardGrid and PinboardUtils on its first use. A rope's end
// order is kept: the rules' exact tests on a segment may differ with its direction.
class SegmentTable {
public:
    using Id = uint16_t;
    static constexpr size_t MAX_SEGMENTS = 65535;

    struct Segment {
        uint16_t a = 0;  // position indices: port1, port2
        uint16_t b = 0;
        GridRope rope;
        std::vector<uint32_t> pieces;     // unit pieces as PieceCode
        std::vector<uint16_t> splitters;  // positions exactly on it, ends excepted
        uint64_t key = 0;                 // random bits for the hash of a board
        bool covered = false;             // every piece is a target piece
    };

    // corners: the positions a search may bend ropes onto, as position indices; target: the
    // target's pieces as PieceCode.
    SegmentTable(Vector2Int size, std::vector<uint16_t> corners, std::unordered_set<uint32_t> target = {});

    int PointOf(Vector2Int pos) const { return (pos.x - 1) * _size.y + (pos.y - 1); }
    Vector2Int PosOf(int point) const { return {point / _size.y + 1, point % _size.y + 1}; }
    int Points() const { return _size.x * _size.y; }
    static uint32_t PieceCode(int a, int b) {
        return a < b ? static_cast<uint32_t>(a) << 16 | static_cast<uint32_t>(b)
                     : static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(a);
    }

    // The rope from position a to position b; false when the table is full.
    bool Find(int a, int b, Id& id);
    const Segment& Get(Id id) const { return _segments[id]; }
    size_t Size() const { return _segments.size(); }
    const std::vector<uint16_t>& Corners() const { return _corners; }
    size_t TargetPieces() const { return _target.size(); }

    // The halves of bending the segment onto corner number `corner`; false when the table is full.
    bool Halves(Id rope, size_t corner, Id& first, Id& second);
    // The corners (indices) whose halves both lie on the target; nullptr when the table is full.
    const std::vector<uint16_t>* CoveredCorners(Id rope);
    // The bend onto the corner folds onto itself (PinboardGrid::BendFolds).
    bool Folds(Id rope, size_t corner);
    // The rope `other` crosses the trimmed segment `half` (a half of a bend).
    bool Crosses(Id other, Id half);
    // The ropes it becomes when pins stand on the splitters selected by `mask` (the rules' split).
    const std::vector<Id>* Split(Id id, uint64_t mask);

    // Bytes held by the memo tables.
    size_t Bytes() const;

private:
    struct Memo {
        std::vector<int32_t> halves;  // per corner: first << 16 | second, -1 unknown
        std::vector<int8_t> folds;    // per corner: -1 unknown
        std::vector<int8_t> crossedBy;  // per other segment id: -1 unknown
        std::unordered_map<uint64_t, std::vector<Id>> splits;
        std::vector<uint16_t> coveredCorners;
        bool coveredCornersKnown = false;
    };

    Vector2Int _size;
    std::vector<uint16_t> _corners;
    std::unordered_set<uint32_t> _target;
    std::vector<Segment> _segments;
    std::vector<Memo> _memo;
    std::unordered_map<uint32_t, Id> _ids;
};
