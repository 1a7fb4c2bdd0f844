/*
 * Gives each directed rope between two positions a small id and remembers what the rules say about
 * it. Find is the only place that adds a rope: it appends the segment and an empty memo at the
 * same index, so one id serves both vectors. The other queries compute an answer on first use and
 * keep it under the id. Halves, CoveredCorners and Split may add ropes through Find, which can
 * move both vectors, so references and returned pointers into them must not be held across such
 * calls.
 */
#include "game/rules/SegmentTable.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

#include "game/rules/LineCache.h"
#include "game/rules/PinboardGrid.h"
#include "game/rules/PinboardUtils.h"

using TolkLib::Utils::Line;

namespace {

// Each step is reversible, so two different codes never share a key.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

engine::Vec2 ToPoint(Vector2Int p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

Vector2Int ToPos(engine::Vec2 p) {
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

}  // namespace

SegmentTable::SegmentTable(Vector2Int size, std::vector<uint16_t> corners, std::unordered_set<uint32_t> target)
    : _size(size), _corners(std::move(corners)), _target(std::move(target)) {}

bool SegmentTable::Find(int a, int b, Id& id) {
    // End order is part of the code, unlike in PieceCode, so a-b and b-a get separate ids.
    const uint32_t code = static_cast<uint32_t>(a) << 16 | static_cast<uint32_t>(b);
    auto known = _ids.find(code);
    if (known != _ids.end()) {
        id = known->second;
        return true;
    }
    // Checked after the lookup, so ropes already known are still found in a full table.
    if (_segments.size() >= MAX_SEGMENTS) return false;
    Segment s;
    s.a = static_cast<uint16_t>(a);
    s.b = static_cast<uint16_t>(b);
    const Vector2Int pa = PosOf(a);
    const Vector2Int pb = PosOf(b);
    s.rope.port1 = pa;
    s.rope.port2 = pb;
    s.rope.soulLine = PinboardGrid::SoulLine(pa, pb);
    const Line full = LineCache::Full(ToPoint(pa), ToPoint(pb));
    for (const Line& piece : PinboardUtils::GetBreakRope(std::vector<Line>{full})) {
        s.pieces.push_back(PieceCode(PointOf(ToPos(piece.p1)), PointOf(ToPos(piece.p2))));
    }
    // Every position exactly on the segment may take part in a split; which ones do is the
    // rules' answer (Split), given the pins standing there.
    const int dx = pb.x - pa.x;
    const int dy = pb.y - pa.y;
    const int steps = std::gcd(std::abs(dx), std::abs(dy));
    // dx and dy divided by their gcd give the step between grid points on the segment: (1,1)-(5,3)
    // has gcd 2 and the single inner point (3,2). Equal ends give gcd 0, and the loop with its
    // division does not run.
    for (int k = 1; k < steps; ++k)
        s.splitters.push_back(static_cast<uint16_t>(PointOf({pa.x + dx / steps * k, pa.y + dy / steps * k})));
    s.key = Mix(code);
    s.covered = std::all_of(s.pieces.begin(), s.pieces.end(), [&](uint32_t p) { return _target.count(p) != 0; });
    id = static_cast<Id>(_segments.size());
    _segments.push_back(std::move(s));
    Memo memo;
    memo.halves.assign(_corners.size(), -1);
    memo.folds.assign(_corners.size(), -1);
    _memo.push_back(std::move(memo));
    _ids.emplace(code, id);
    return true;
}

bool SegmentTable::Halves(Id rope, size_t corner, Id& first, Id& second) {
    // This reference serves only the test: Find may grow _memo and move it, so the store and the
    // read below index it again. When the table is full nothing is stored.
    int32_t& known = _memo[rope].halves[corner];
    if (known < 0) {
        const int a = _segments[rope].a;
        const int b = _segments[rope].b;
        Id h1 = 0;
        Id h2 = 0;
        if (!Find(a, _corners[corner], h1) || !Find(_corners[corner], b, h2)) return false;
        _memo[rope].halves[corner] = static_cast<int32_t>(h1) << 16 | h2;
    }
    const int32_t value = _memo[rope].halves[corner];
    first = static_cast<Id>(value >> 16);
    second = static_cast<Id>(value & 0xFFFF);
    return true;
}

const std::vector<uint16_t>* SegmentTable::CoveredCorners(Id rope) {
    if (!_memo[rope].coveredCornersKnown) {
        std::vector<uint16_t> list;
        for (size_t ci = 0; ci < _corners.size(); ++ci) {
            Id h1 = 0;
            Id h2 = 0;
            if (!Halves(rope, ci, h1, h2)) return nullptr;
            if (_segments[h1].covered && _segments[h2].covered) list.push_back(static_cast<uint16_t>(ci));
        }
        // Stored only once complete, so a call cut short by a full table leaves no partial list.
        _memo[rope].coveredCorners = std::move(list);
        _memo[rope].coveredCornersKnown = true;
    }
    return &_memo[rope].coveredCorners;
}

bool SegmentTable::Folds(Id rope, size_t corner) {
    int8_t& known = _memo[rope].folds[corner];
    if (known < 0) {
        const Segment& s = _segments[rope];
        known = PinboardGrid::BendFolds(PinboardGrid::MakeBend(PosOf(s.a), PosOf(s.b), PosOf(_corners[corner])))
                    ? 1
                    : 0;
    }
    return known == 1;
}

bool SegmentTable::Crosses(Id other, Id half) {
    std::vector<int8_t>& row = _memo[half].crossedBy;
    // The row is as long as the table was when the row last grew; ids added since then start as
    // unknown.
    if (row.size() <= other) row.resize(_segments.size(), -1);
    int8_t& known = row[other];
    if (known < 0) known = _segments[other].rope.IsCrossLine(_segments[half].rope.soulLine) ? 1 : 0;
    return known == 1;
}

const std::vector<SegmentTable::Id>* SegmentTable::Split(Id id, uint64_t mask) {
    auto& splits = _memo[id].splits;
    auto known = splits.find(mask);
    if (known != splits.end()) return &known->second;
    // A copy, because Find in the loop below may move _segments.
    const Segment s = _segments[id];
    std::vector<Vector2Int> pins;
    for (size_t i = 0; i < s.splitters.size(); ++i) {
        // Bit i stands for splitter i, counted from port1: mask 2 on (1,1)-(4,1) puts a pin only
        // on (3,1).
        if ((mask >> i) & 1) pins.push_back(PosOf(s.splitters[i]));
    }
    std::vector<Id> parts;
    const Line full = LineCache::Full(ToPoint(PosOf(s.a)), ToPoint(PosOf(s.b)));
    for (const Line& piece : PinboardUtils::GetBreakRopeByPins(pins, full)) {
        Id part = 0;
        if (!Find(PointOf(ToPos(piece.p1)), PointOf(ToPos(piece.p2)), part)) return nullptr;
        parts.push_back(part);
    }
    return &_memo[id].splits.emplace(mask, std::move(parts)).first->second;
}

size_t SegmentTable::Bytes() const {
    // Capacities are counted, not sizes; hash entries go in at a flat rate.
    size_t bytes = _segments.capacity() * sizeof(Segment) + _memo.capacity() * sizeof(Memo) + _ids.size() * 32;
    for (size_t i = 0; i < _segments.size(); ++i) {
        bytes += _segments[i].pieces.capacity() * 4 + _segments[i].splitters.capacity() * 2;
        bytes += _memo[i].halves.capacity() * 4 + _memo[i].folds.capacity() + _memo[i].crossedBy.capacity();
        bytes += _memo[i].splits.size() * 48;
    }
    return bytes;
}
