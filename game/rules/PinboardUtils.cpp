/*
 * Prepares rope segments for the crossing tests and for comparing boards. Both cutting routines
 * share one scheme: take a segment off a stack, look for a grid point lying exactly on it other
 * than its ends, and push back the two halves or, if there is none, keep the segment as a result.
 * They differ in the candidates, which are the given pins or every grid point in the segment's
 * box. The resulting pieces can then be matched against another board's without regard to
 * direction.
 */
#include "game/rules/PinboardUtils.h"

#include <cmath>

#include "game/rules/LineCache.h"

using TolkLib::Utils::Line;

namespace {

// n distinct pins strictly inside a rope take 2n + 1 pops, so 200 pops cover 99 of them.
constexpr int MAX_BREAK_POPS = 200;

// A coordinate taken through an integer (truncation), without the undefined cases of a cast.
engine::Vec2 ThroughInt(engine::Vec2 v) {
    return {std::trunc(v.x), std::trunc(v.y)};
}

bool IsEnd(const Line& q, float x, float y) {
    return (x == q.p1.x && y == q.p1.y) || (x == q.p2.x && y == q.p2.y);
}

// The exact lattice test: on the segment's line (or vertical) and within its box.
bool LiesOn(const Line& q, double x, double y) {
    // The comparison has no tolerance: on (1,1)-(3,2) the line is at y = 1.5 for x = 2, so no grid
    // point matches there. An infinite fy means a vertical segment, where the range test alone
    // decides.
    double fy = q.GetFy(x);
    if (std::isinf(fy)) return q.IsInRange(x, y);
    return fy == y && q.IsInRange(x, y);
}

// The half at p2 goes on last and is popped first, so pieces come out from the p2 end: (1,1)-(5,1)
// with pins at x = 2 and x = 4 gives 4-5, 2-4, 1-2.
void PushSplit(std::vector<Line>& stack, const Line& q, engine::Vec2 at) {
    stack.push_back(LineCache::Full(ThroughInt(q.p1), at));
    stack.push_back(LineCache::Full(at, ThroughInt(q.p2)));
}

bool Near(engine::Vec2 a, engine::Vec2 b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    // The tolerance is held against the squared distance, so it is not itself a length.
    return dx * dx + dy * dy < Line::POINT_TOLERANCE;
}

}  // namespace

namespace {

// Trims along x and takes y from the line, so a sloped segment keeps its slope: (3,2)-(1,1)
// becomes (1.01,1.005)-(2.99,1.995).
Line BuildTrimLine(engine::Vec2 pos1, engine::Vec2 pos2) {
    const Line l = LineCache::Full(pos1, pos2);
    engine::Vec2 start;
    engine::Vec2 end;
    if (l.k == 0.0) {
        start = {static_cast<float>(l.minX) + PinboardUtils::TRIM, l.p1.y};
        end = {static_cast<float>(l.bigX) - PinboardUtils::TRIM, l.p2.y};
    } else if (std::isinf(l.k)) {
        start = {l.p1.x, static_cast<float>(l.minY) + PinboardUtils::TRIM};
        end = {l.p2.x, static_cast<float>(l.bigY) - PinboardUtils::TRIM};
    } else {
        start = {static_cast<float>(l.minX) + PinboardUtils::TRIM,
                 static_cast<float>(l.GetFy(l.minX + static_cast<double>(PinboardUtils::TRIM)))};
        end = {static_cast<float>(l.bigX) - PinboardUtils::TRIM,
               static_cast<float>(l.GetFy(l.bigX - static_cast<double>(PinboardUtils::TRIM)))};
    }
    return Line(start, end);
}

}  // namespace

Line PinboardUtils::GetTrimLine(engine::Vec2 pos1, engine::Vec2 pos2) {
    return LineCache::Trimmed(pos1, pos2, BuildTrimLine);
}

std::vector<Line> PinboardUtils::GetBreakRopeByPins(const std::vector<Vector2Int>& pins,
                                                    const Line& ropeLine) {
    std::vector<Line> stack{ropeLine};
    std::vector<Line> result;
    for (int popped = 0; !stack.empty() && popped < MAX_BREAK_POPS; ++popped) {
        Line q = stack.back();
        stack.pop_back();
        bool split = false;
        for (Vector2Int pin : pins) {
            auto px = static_cast<float>(pin.x);
            auto py = static_cast<float>(pin.y);
            if (IsEnd(q, px, py) || !LiesOn(q, px, py)) continue;
            PushSplit(stack, q, {px, py});
            split = true;
            break;
        }
        if (!split) result.push_back(q);
    }
    return result;
}

std::vector<Line> PinboardUtils::GetBreakRope(const std::vector<GridRope>& ropes) {
    std::vector<Line> lines;
    lines.reserve(ropes.size());
    for (const GridRope& r : ropes) {
        lines.push_back(LineCache::Full({static_cast<float>(r.port1.x), static_cast<float>(r.port1.y)},
                                        {static_cast<float>(r.port2.x), static_cast<float>(r.port2.y)}));
    }
    return GetBreakRope(std::move(lines));
}

std::vector<Line> PinboardUtils::GetBreakRope(std::vector<Line> lines) {
    std::vector<Line>& stack = lines;
    std::vector<Line> result;
    while (!stack.empty()) {
        Line q = stack.back();
        stack.pop_back();
        bool split = false;
        const auto iEnd = static_cast<int>(std::ceil(q.bigX));
        const auto jBegin = static_cast<int>(std::floor(q.minY));
        const auto jEnd = static_cast<int>(std::ceil(q.bigY));
        for (auto i = static_cast<int>(std::floor(q.minX)); i <= iEnd && !split; ++i) {
            for (int j = jBegin; j <= jEnd; ++j) {
                auto px = static_cast<float>(i);
                auto py = static_cast<float>(j);
                // Skipping the ends is what makes the loop finish: a cut at an end would push the
                // same segment back again.
                if (IsEnd(q, px, py) || !LiesOn(q, i, j)) continue;
                PushSplit(stack, q, {px, py});
                split = true;
                break;
            }
        }
        if (!split) result.push_back(q);
    }
    return result;
}

bool PinboardUtils::IsMatch(const std::vector<Line>& srcLines, const std::vector<Line>& curLines) {
    if (srcLines.size() != curLines.size()) return false;
    for (const Line& c : curLines) {
        bool found = false;
        for (const Line& s : srcLines) {
            if ((Near(c.p1, s.p1) && Near(c.p2, s.p2)) || (Near(c.p1, s.p2) && Near(c.p2, s.p1))) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}
