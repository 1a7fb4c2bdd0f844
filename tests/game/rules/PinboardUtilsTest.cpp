/*
 * Checks the helpers that cut ropes into pieces and compare two sets of pieces. Cutting happens
 * either at the grid points on a rope or at a given list of pins. Matching works on ropes already
 * cut, so a run laid as one rope equals the same run laid as several. Pieces are compared here as
 * text with ordered ends, because neither their order nor their direction matters for the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/rules/PinboardUtils.h"
#include "tests/game/rules/LineOf.h"

using TolkLib::Utils::Line;

namespace {

std::string Text(const Line& l) {
    // The cast drops any fraction, so this text suits only lines that end on grid points.
    auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    return n(l.p1.x) + "," + n(l.p1.y) + "-" + n(l.p2.x) + "," + n(l.p2.y);
}

// Pieces as text with their ends in order, sorted, so sets can be compared.
std::vector<std::string> Pieces(const std::vector<Line>& lines) {
    std::vector<std::string> out;
    for (const Line& l : lines) {
        // The end with the smaller x comes first, and for equal x the one with the smaller y.
        bool ordered = l.p1.x < l.p2.x || (l.p1.x == l.p2.x && l.p1.y <= l.p2.y);
        out.push_back(Text(ordered ? l : Line(l.p2, l.p1)));
    }
    std::sort(out.begin(), out.end());
    return out;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(PinboardUtils, CuttingIntoUnitPiecesTable) {
    struct Case {
        const char* what;
        std::vector<Line> ropes;
        Strings pieces;
    };
    // Points are tested with the computed slope and intercept, without tolerance. On (1,1)-(7,3)
    // the height at x = 4 comes out just above 2, so the rope stays whole; on (1,1)-(7,5) it is
    // exactly 3 and the rope is cut.
    const Case cases[] = {
        {"a straight run", {L(1, 1, 3, 1)}, {"1,1-2,1", "2,1-3,1"}},
        {"the same run as two ropes", {L(1, 1, 2, 1), L(2, 1, 3, 1)}, {"1,1-2,1", "2,1-3,1"}},
        {"a vertical run", {L(2, 3, 2, 1)}, {"2,1-2,2", "2,2-2,3"}},
        {"a diagonal", {L(1, 1, 3, 3)}, {"1,1-2,2", "2,2-3,3"}},
        {"no interior grid point", {L(1, 1, 3, 2)}, {"1,1-3,2"}},
        {"the exact test misses (4,2) on (1,1)-(7,3)", {L(1, 1, 7, 3)}, {"1,1-7,3"}},
        {"but finds (4,3) on (1,1)-(7,5)", {L(1, 1, 7, 5)}, {"1,1-4,3", "4,3-7,5"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Pieces(PinboardUtils::GetBreakRope(c.ropes)), c.pieces) << c.what;
}

TEST(PinboardUtils, SplittingAtPinsUsesOnlyPinsOnTheRope) {
    // For the first rope only (2,1) cuts: (1,1) and (3,1) are its own ends, and the other two lie
    // off it.
    std::vector<Vector2Int> pins{{1, 1}, {2, 2}, {3, 1}, {2, 1}, {4, 2}};
    // Pieces come out in pop order: the far half first.
    std::vector<Line> pieces = PinboardUtils::GetBreakRopeByPins(pins, L(1, 1, 3, 1));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(Text(pieces[0]), "2,1-3,1");
    EXPECT_EQ(Text(pieces[1]), "1,1-2,1");
    EXPECT_EQ(PinboardUtils::GetBreakRopeByPins(pins, L(1, 1, 7, 3)).size(), 1u);
    EXPECT_EQ(Pieces(PinboardUtils::GetBreakRopeByPins(pins, L(0, 0, 3, 3))),
              (Strings{"0,0-1,1", "1,1-2,2", "2,2-3,3"}));
}

TEST(PinboardUtils, MatchingComparesUnorderedPieceSets) {
    auto cut = [](std::vector<Line> ropes) { return PinboardUtils::GetBreakRope(std::move(ropes)); };
    // Four pieces: two along the bottom and two up the right side.
    std::vector<Line> target = cut({L(1, 1, 3, 1), L(3, 1, 3, 3)});
    EXPECT_TRUE(PinboardUtils::IsMatch(target, cut({L(3, 3, 3, 1), L(3, 1, 2, 1), L(1, 1, 2, 1)})));
    EXPECT_FALSE(PinboardUtils::IsMatch(target, cut({L(1, 1, 3, 1), L(3, 1, 3, 2)})));
    // Also four pieces, two of them shared with the target, so comparing counts alone would not be
    // enough.
    EXPECT_FALSE(PinboardUtils::IsMatch(target, cut({L(1, 1, 3, 1), L(3, 1, 2, 2), L(2, 2, 3, 3)})));
    EXPECT_FALSE(PinboardUtils::IsMatch(target, cut({L(1, 1, 3, 1), L(1, 1, 1, 3)})));
    EXPECT_TRUE(PinboardUtils::IsMatch({}, {}));
}
