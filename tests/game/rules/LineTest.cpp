/*
 * Checks line geometry: intersections, slope and intercept, distances, ranges and trimmed
 * segments. A line is built either straight from its end points or through the trimming helper,
 * which pulls both ends in so that neighbours sharing an end no longer touch. The expected slopes
 * and intercepts are exact doubles, because whether a grid point counts as lying on a line depends
 * on their last bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/rules/Line.h"
#include "game/rules/PinboardUtils.h"
#include "tests/game/rules/LineOf.h"

using engine::Vec2;
using TolkLib::Utils::Line;

namespace {

// With cut set, the meeting point must lie on both segments; without it the lines are endless. An
// empty expected value means that the result must be the invalid point.
struct ItCase {
    const char* what;
    Line a;
    Line b;
    bool cut;
    std::optional<Vec2> expected;
};

Line T(float x1, float y1, float x2, float y2) {
    return PinboardUtils::GetTrimLine({x1, y1}, {x2, y2});
}

}  // namespace

TEST(Line, IntersectionTable) {
    // Collinear segments that overlap meet in the middle of the shared part: x from 0 to 2 and
    // from 1 to 3 share 1 to 2, giving 1.5. Trimming by 0.01 turns the touching pair into segments
    // ending at 1.99 and starting at 2.01, so they miss each other.
    const ItCase cases[] = {
        {"segments touching at an end meet", L(0, 0, 2, 0), L(2, 0, 4, 0), true, Vec2(2, 0)},
        {"their trimmed segments do not", T(0, 0, 2, 0), T(2, 0, 4, 0), true, std::nullopt},
        {"overlapping segments meet mid-overlap", L(0, 0, 2, 0), L(1, 0, 3, 0), true, Vec2(1.5f, 0)},
        {"and so do their trimmed segments", T(0, 0, 2, 0), T(1, 0, 3, 0), true, Vec2(1.5f, 0)},
        {"crossing diagonals", L(0, 0, 2, 2), L(0, 2, 2, 0), true, Vec2(1, 1)},
        {"vertical through horizontal", L(1, 0, 1, 5), L(0, 2, 3, 2), true, Vec2(1, 2)},
        {"vertical short of horizontal", L(1, 0, 1, 1), L(0, 2, 3, 2), true, std::nullopt},
        {"parallel on different lines", L(0, 0, 2, 1), L(0, 1, 2, 2), true, std::nullopt},
        {"parallel lines, no cut", L(0, 0, 2, 1), L(0, 1, 2, 2), false, std::nullopt},
        {"infinite lines meet beyond the segments", L(0, 0, 1, 1), L(3, 0, 4, -1), false, Vec2(1.5f, 1.5f)},
        {"but the segments do not", L(0, 0, 1, 1), L(3, 0, 4, -1), true, std::nullopt},
        {"collinear sloped overlap", L(0, 0, 2, 2), L(1, 1, 3, 3), true, Vec2(1.5f, 1.5f)},
        {"collinear sloped touching", L(0, 0, 1, 1), L(1, 1, 2, 2), true, Vec2(1, 1)},
        {"collinear sloped apart", L(0, 0, 1, 1), L(2, 2, 3, 3), true, std::nullopt},
        // The double intersection is 1.0000000000000004: only the 15-digit range test sees the touch.
        {"touching at an end through rounding", L(0, 0, 1, 1), L(1, 1, 4, 2), true, Vec2(1, 1)},
        {"a point within tolerance of a point", L(1, 1, 1, 1), L(1, 1.000001f, 1, 1.000001f), true,
         Vec2(1, 1)},
        {"a point apart from a point", L(1, 1, 1, 1), L(1, 1.0001f, 1, 1.0001f), true, std::nullopt},
        {"a point on a sloped segment", L(2, 2, 2, 2), L(1, 1, 3, 3), true, Vec2(2, 2)},
        {"a point off a sloped segment", L(2, 2.5f, 2, 2.5f), L(1, 1, 3, 3), true, std::nullopt},
    };
    for (const ItCase& c : cases) {
        Vec2 p = c.a.GetItPoint(c.b, c.cut);
        // A miss comes back as a special point, not as an optional, so callers have to ask
        // CheckInvalid before using the coordinates.
        if (!c.expected) {
            EXPECT_TRUE(Line::CheckInvalid(p)) << c.what << ": got " << p.x << ", " << p.y;
        } else {
            EXPECT_EQ(p, *c.expected) << c.what << ": got " << p.x << ", " << p.y;
        }
    }
}

TEST(Line, SlopeAndInterceptComeFromDecimalArithmetic) {
    // 2/6 as a 28-digit decimal converts to the double just above one third; b = 1 - k with k
    // rounded to 15 digits. The grid point (4,2) is then not exactly on the line.
    Line l = L(1, 1, 7, 3);
    EXPECT_EQ(l.k, std::nextafter(1.0 / 3.0, 1.0));
    EXPECT_EQ(l.b, 0.666666666666667);
    // Slope and intercept are both slightly too large here, and the errors add up to the next
    // double above 2.
    EXPECT_GT(l.GetFy(4), 2.0);
    // 4/6 rounds up; b = 1/3 to 15 digits; here (4,3) lies exactly on the line.
    Line m = L(1, 1, 7, 5);
    EXPECT_EQ(m.k, std::nextafter(2.0 / 3.0, 1.0));
    EXPECT_EQ(m.b, 0.333333333333333);
    // Here the errors cancel: four times the slope is about 3.0e-16 too large and the intercept
    // about 3.3e-16 too small, so the sum rounds to exactly 3.
    EXPECT_EQ(m.GetFy(4), 3.0);
    // A piece of the same line gets the same slope, but its intercept comes from its own p1 and
    // the 15-digit slope: 3 - 4 * 0.666666666666667.
    Line piece = L(4, 3, 7, 5);
    EXPECT_EQ(piece.k, m.k);
    EXPECT_EQ(piece.b, 0.333333333333332);
}

TEST(Line, VerticalAndHorizontalLines) {
    Line v = L(2, 1, 2, 3);
    // A vertical line has an infinite slope, so y cannot be computed from x. GetFx and GetDistance
    // still give finite results, taken from the fixed x of 2.
    EXPECT_TRUE(std::isinf(v.k));
    EXPECT_TRUE(std::isinf(v.GetFy(2)));
    EXPECT_EQ(v.GetFx(7), 2.0);
    EXPECT_EQ(v.GetDistance({4.5f, 0}), 2.5f);
    EXPECT_TRUE(std::isnan(L(0, 1, 0, 3).b));  // 1 - inf * 0

    Line h = L(3, 2, 1, 2);
    EXPECT_EQ(h.k, 0.0);
    EXPECT_EQ(h.GetFy(10), 2.0);
    EXPECT_TRUE(std::isinf(h.GetFx(2)));
    EXPECT_EQ(h.GetDistance({0, -1}), 3.0f);
    // minX and bigX are ordered by value, although this line was given from right to left.
    EXPECT_EQ(h.minX, 1.0);
    EXPECT_EQ(h.bigX, 3.0);

    // The line is y = 4x/3, so the distance is |4 * 3 - 3 * 0| / 5 = 2.4.
    EXPECT_FLOAT_EQ(L(0, 0, 3, 4).GetDistance({3, 0}), 2.4f);
    // The ends of the range belong to it: x = 1 is accepted, 0.5 is not.
    EXPECT_TRUE(h.IsInRange(1, 2));
    EXPECT_FALSE(h.IsInRange(0.5, 2));
}

TEST(Line, TrimmedSegmentsRunFromTheirLowerEnd) {
    const float lo = 1.0f + PinboardUtils::TRIM;
    const float hi = 3.0f - PinboardUtils::TRIM;
    // The ends are given in reverse, yet p1 comes out as the lower one. On the diagonal below, the
    // trim is taken off x and y alike.
    Line h = T(3, 1, 1, 1);
    EXPECT_EQ(h.p1, Vec2(lo, 1));
    EXPECT_EQ(h.p2, Vec2(hi, 1));
    Line v = T(2, 3, 2, 1);
    EXPECT_EQ(v.p1, Vec2(2, lo));
    EXPECT_EQ(v.p2, Vec2(2, hi));
    Line d = T(3, 3, 1, 1);
    EXPECT_EQ(d.p1, Vec2(lo, lo));
    EXPECT_EQ(d.p2, Vec2(hi, hi));
    // Two equal points give a vertical segment 0.02 long, start above end.
    Line p = T(1, 1, 1, 1);
    EXPECT_EQ(p.p1, Vec2(1, 1.0f + PinboardUtils::TRIM));
    EXPECT_EQ(p.p2, Vec2(1, 1.0f - PinboardUtils::TRIM));
}

TEST(Line, FarOutOfDecimalRangeStillGivesAUsableLine) {
    // 1e30 is beyond the decimal limit of about 7.9e28, where decimal conversion throws. Building
    // the line must not let that exception out, and the slope must still be 1.
    Line l = L(0, 0, 1e30f, 1e30f);
    EXPECT_DOUBLE_EQ(l.k, 1.0);
    EXPECT_FALSE(Line::CheckInvalid(l.GetItPoint(L(0, 1e29f, 1e29f, 0))));
}
