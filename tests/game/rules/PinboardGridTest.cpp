/*
 * Checks the board that holds pins and ropes: placing ropes, splitting them at pins, bending one
 * around a new corner and replaying recorded moves. A board needs its size and then InitMap before
 * pins can exist on it. Placing a rope tests it against those already there, refuses it with -1 or
 * gives it an id and puts pins at its ends. A bend replaces one rope by two halves, after which
 * other ropes running over the new corner are split there. Many expectations depend on list order,
 * since pieces of a split rope go to the end of the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/rules/PinboardGrid.h"

namespace {

PinboardGrid Board(int width, int height) {
    PinboardGrid g;
    g.SetSize(width, height);
    g.InitMap();
    return g;
}

RopeRecord Rope(int x1, int y1, int x2, int y2) {
    return {{x1, y1}, {x2, y2}};
}

// The first two points name the rope to bend, the third is the new corner.
RopeChangeRecord Move(int x1, int y1, int x2, int y2, int px, int py) {
    return {{x1, y1}, {x2, y2}, {px, py}};
}

// The ropes as "x1,y1-x2,y2" in list order.
std::vector<std::string> Ropes(const PinboardGrid& g) {
    std::vector<std::string> out;
    for (const GridRope& r : g.ropeList()) {
        out.push_back(std::to_string(r.port1.x) + "," + std::to_string(r.port1.y) + "-" +
                      std::to_string(r.port2.x) + "," + std::to_string(r.port2.y));
    }
    return out;
}

using Strings = std::vector<std::string>;

}  // namespace

TEST(PinboardGrid, PositionsAreCentredOnTheBoardOrigin) {
    PinboardGrid g = Board(3, 3);
    // Grid indices start at 1 and the board is centred on zero: position = (index - (count + 1) /
    // 2) * interval. For width 4 and interval 2, column 1 lies at (1 - 2.5) * 2 = -3.
    EXPECT_EQ(g.GetPinPosition(1, 1), engine::Vec3(-1, -1, 0));
    EXPECT_EQ(g.GetPinPosition(3, 3), engine::Vec3(1, 1, 0));
    PinboardGrid wide;
    wide.intervalX = 2.0f;
    wide.intervalY = 0.5f;
    wide.SetSize(4, 2);
    wide.InitMap();
    EXPECT_EQ(wide.GetPinPosition(1, 1), engine::Vec3(-3, -0.25f, 0));
    EXPECT_EQ(wide.GetPinPosition(4, 2), engine::Vec3(3, 0.25f, 0));
}

TEST(PinboardGrid, PlacingRopesRefusesCrossingsAndOverlaps) {
    struct Case {
        const char* what;
        std::vector<RopeRecord> ropes;
        std::vector<bool> placed;
    };
    // Sharing an end pin is allowed; crossing or lying along another rope is not. A refused rope
    // does not block later ones, as the third rope of the diagonal case shows.
    const Case cases[] = {
        {"a rope lying along another", {Rope(1, 1, 3, 1), Rope(2, 1, 3, 1)}, {true, false}},
        {"crossing diagonals, then a rope sharing an end pin",
         {Rope(1, 1, 3, 3), Rope(1, 3, 3, 1), Rope(3, 3, 3, 1)},
         {true, false, true}},
        {"the same rope twice, either order",
         {Rope(1, 1, 2, 2), Rope(1, 1, 2, 2), Rope(2, 2, 1, 1)},
         {true, false, false}},
        {"ropes meeting at one pin",
         {Rope(1, 1, 2, 2), Rope(2, 2, 3, 1), Rope(2, 2, 2, 3)},
         {true, true, true}},
        {"ends off the board", {Rope(0, 1, 2, 1), Rope(1, 1, 4, 1), Rope(1, 1, 1, 0)}, {false, false, false}},
    };
    for (const Case& c : cases) {
        PinboardGrid g = Board(3, 3);
        for (size_t i = 0; i < c.ropes.size(); ++i) {
            const RopeRecord& r = c.ropes[i];
            int id = g.SetRope(r.firstPos.x, r.firstPos.y, r.secondPos.x, r.secondPos.y);
            EXPECT_EQ(id != -1, c.placed[i]) << c.what << ", rope " << i;
        }
    }
}

TEST(PinboardGrid, ARefusedRopeIsLoggedWithTheRopesItCrosses) {
    PinboardGrid g = Board(3, 3);
    int first = g.SetRope(1, 1, 3, 3);
    // The capture starts after the first rope is placed, so it holds just the message of the
    // refused one.
    engine::LogCapture log;
    EXPECT_EQ(g.SetRope(1, 3, 3, 1), -1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "Cross rope ! result = Cross rope : " + std::to_string(first) + " ((1,1),(3,3))\n");
    // The refusal must come before any pin is set, or a stray pin would stay behind.
    EXPECT_FALSE(g.GetHasPin({1, 3}));
}

TEST(PinboardGrid, RopeIdsKeepIncreasingAcrossBoardsAndEndsGetPins) {
    PinboardGrid a = Board(3, 3);
    PinboardGrid b = Board(3, 3);
    int first = a.SetRope(1, 1, 3, 1);
    int second = b.SetRope(1, 1, 3, 1);
    a.Release();
    a.InitMap();
    int third = a.SetRope(1, 1, 3, 1);
    // Both boards draw from one counter, and Release does not restart it. Ids are therefore
    // compared with each other and not with fixed numbers.
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, second + 1);
    EXPECT_TRUE(a.GetHasPin({1, 1}));
    EXPECT_TRUE(a.GetHasPin({3, 1}));
    EXPECT_FALSE(a.GetHasPin({2, 1}));
    EXPECT_EQ(a.GetAllShowingPin(), (std::vector<Vector2Int>{{1, 1}, {3, 1}}));
}

TEST(PinboardGrid, RopesOverPinsAreSplit) {
    PinboardGrid g = Board(3, 3);
    g.SetPin(2, 1, true);
    g.SetRope(1, 1, 3, 1);
    g.OrderAllRopes();
    // The piece at the far end comes first, so code that walks the list must not expect pieces in
    // the rope's direction.
    EXPECT_EQ(Ropes(g), (Strings{"2,1-3,1", "1,1-2,1"}));

    // Start ropes are split at once; the exact lattice test leaves (4,2) off (1,1)-(7,3).
    PinboardGrid h = Board(7, 3);
    h.SetStartRopes({Rope(4, 2, 4, 3), Rope(1, 1, 7, 3), Rope(1, 2, 3, 2), Rope(2, 2, 2, 3)});
    // Only (1,2)-(3,2) is split, at the pin (2,2) that the last rope brings. Its two pieces move
    // behind the ropes that stayed whole.
    EXPECT_EQ(Ropes(h), (Strings{"4,2-4,3", "1,1-7,3", "2,2-2,3", "2,2-3,2", "1,2-2,2"}));
}

TEST(PinboardGrid, BendingReasonsTable) {
    struct Case {
        const char* what;
        std::vector<RopeRecord> others;
        bool allowed;
        int reason;
    };
    // The rope (1,1)-(3,1) bent onto (2,3).
    const Case cases[] = {
        {"a rope across both halves", {Rope(1, 2, 3, 2)}, false, 0},
        {"a rope across the first half", {Rope(1, 2, 2, 2)}, false, 1},
        {"a rope across the second half", {Rope(2, 2, 3, 2)}, false, 2},
        {"the first crossing rope decides", {Rope(2, 2, 3, 2), Rope(1, 2, 2, 2)}, false, 2},
        {"nothing in the way", {}, true, -1},
        {"a rope touching only the corner", {Rope(2, 3, 3, 3)}, true, -1},
    };
    for (const Case& c : cases) {
        PinboardGrid g = Board(3, 3);
        g.SetRope(1, 1, 3, 1);
        for (const RopeRecord& r : c.others)
            g.SetRope(r.firstPos.x, r.firstPos.y, r.secondPos.x, r.secondPos.y);
        const GridRope& rope = g.ropeList()[0];
        // 99 is not a valid reason, so the check also proves that the value is written when the
        // bend is allowed.
        int reason = 99;
        EXPECT_EQ(g.CanChangeRopeToPin(rope, {2, 3}, reason), c.allowed) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
        EXPECT_EQ(g.CanChangeRopeToPin(rope, {2, 3}), c.allowed) << c.what;
    }
    // Bending onto a point of the rope's own line makes the halves overlap.
    PinboardGrid g = Board(5, 3);
    g.SetRope(1, 1, 3, 1);
    int reason = 99;
    // The halves (1,1)-(5,1) and (5,1)-(3,1) share the stretch from x = 3 to 5. This is refused
    // with reason 0 although no other rope is on the board.
    EXPECT_FALSE(g.CanChangeRopeToPin(g.ropeList()[0], {5, 1}, reason));
    EXPECT_EQ(reason, 0);
}

TEST(PinboardGrid, AMoveReplacesTheRopeAndSplitsRopesOverTheNewCorner) {
    PinboardGrid g = Board(3, 3);
    g.SetStartRopes({Rope(1, 1, 3, 1), Rope(1, 2, 3, 2)});
    // The record names the rope in reverse; the rope's own end order is used.
    EXPECT_EQ(g.ApplyRopeChange(Move(3, 1, 1, 1, 2, 2)), PinboardGrid::ChangeResult::APPLIED);
    // The halves follow the rope's order from (1,1), not the record's. The second rope ran over
    // (2,2) without a pin there; the new corner pin splits it.
    EXPECT_EQ(Ropes(g), (Strings{"1,1-2,2", "2,2-3,1", "2,2-3,2", "1,2-2,2"}));
    EXPECT_TRUE(g.GetHasPin({2, 2}));
}

TEST(PinboardGrid, ReplayLogsRefusedRecordsAndGoesOn) {
    PinboardGrid g = Board(3, 3);
    engine::LogCapture log;
    std::vector<int> ids = g.SetStartRopes({Rope(1, 1, 3, 3), Rope(1, 3, 3, 1), Rope(1, 2, 1, 3)});
    // The result has one id for each record, with -1 for a refused one, so indices still match the
    // input. The third rope is placed despite the failure before it.
    EXPECT_EQ(ids[1], -1);
    EXPECT_NE(ids[2], -1);
    EXPECT_TRUE(log.Contains("error start rope : 1, 3, 3, 1"));

    // Drops the messages from the start ropes, so the exact comparison below sees only those of
    // the replay.
    log.Clear();
    g.SetRopeChange({
        Move(1, 1, 3, 3, 3, 3),  // corner is an end: skipped silently
        Move(1, 1, 2, 1, 2, 2),  // no such rope
        Move(1, 2, 1, 3, 3, 2),  // crosses (1,1)-(3,3)
        Move(1, 2, 1, 3, 2, 3),  // allowed
    });
    EXPECT_EQ(log.lines(), (Strings{"error change rope  can't find : (1,1) | (2,1) | (2,2)",
                                    "error change rope  insert : (1,2) | (1,3) | (3,2)"}));
    EXPECT_EQ(Ropes(g), (Strings{"1,1-3,3", "1,2-2,3", "2,3-1,3"}));
    // The rope exists, but the corner is off the board; this too is answered with NOT_FOUND.
    EXPECT_EQ(g.ApplyRopeChange(Move(1, 2, 2, 3, 9, 9)), PinboardGrid::ChangeResult::NOT_FOUND);
}

TEST(PinboardGrid, NotificationsLetAMirrorFollowEveryChange) {
    PinboardGrid g = Board(4, 3);
    std::vector<int> mirror;
    std::vector<Vector2Int> pins;
    // Appending on add and erasing on removal is enough to reproduce the board's own list, order
    // included. This works only if removals are reported as well when a rope is bent or split.
    g.onRopeAdded = [&](const GridRope& r) { mirror.push_back(r.ropeID); };
    g.onRopeRemoved = [&](const GridRope& r) { std::erase(mirror, r.ropeID); };
    g.onPinChanged = [&](Vector2Int pos, bool has) {
        if (has) pins.push_back(pos);
    };
    g.SetStartRopes({Rope(1, 1, 4, 1), Rope(1, 2, 4, 2)});
    g.SetSingleRopeChange({1, 1}, {4, 1}, {3, 2});
    std::vector<int> ids;
    for (const GridRope& r : g.ropeList()) ids.push_back(r.ropeID);
    EXPECT_EQ(mirror, ids);
    // A pin is reported once, when it appears: (3,2) is listed a single time although four pieces
    // end there.
    EXPECT_EQ(pins, (std::vector<Vector2Int>{{1, 1}, {4, 1}, {1, 2}, {4, 2}, {3, 2}}));
    g.ReleaseAllLine();
    EXPECT_TRUE(mirror.empty());
}

TEST(PinboardGrid, BoardSpaceCrossingsUseUntrimmedSegments) {
    PinboardGrid g = Board(3, 3);
    int id = g.SetRope(1, 1, 3, 1);  // board space (-1,-1)-(1,-1)
    TolkLib::Utils::Line down({0, 0}, {0, -1});
    // The line ends exactly on the rope at (0,-1), and without trimming that touch counts as a
    // crossing. The second argument is the id of a rope to ignore, and -1 ignores none. Stopping
    // at -0.9 leaves a gap of 0.1.
    EXPECT_TRUE(g.IsCrossOtherRope(down, -1));
    EXPECT_FALSE(g.IsCrossOtherRope(down, id));
    EXPECT_FALSE(g.IsCrossOtherRope(TolkLib::Utils::Line({0, 0}, {0, -0.9f}), -1));
}

TEST(PinboardGrid, PinsOnlyInsideTheBuiltMap) {
    PinboardGrid g = Board(2, 2);
    g.SetPin(3, 1, true);
    g.SetPin(0, 0, true);
    EXPECT_TRUE(g.GetAllShowingPin().empty());
    EXPECT_FALSE(g.TryGetPin({3, 1}));
    // TryGetPin tells whether the position exists on the built map, not whether a pin is showing
    // there.
    EXPECT_TRUE(g.TryGetPin({2, 2}));
    g.SetRope(1, 1, 2, 2);
    g.SetPin(2, 1, true);
    // CheckRemovePin takes a pin away only if no rope ends at it: (2,1) goes, (2,2) stays.
    g.CheckRemovePin({2, 1});
    g.CheckRemovePin({2, 2});
    EXPECT_EQ(g.GetAllShowingPin(), (std::vector<Vector2Int>{{1, 1}, {2, 2}}));
    g.Release();
    EXPECT_FALSE(g.TryGetPin({1, 1}));
    EXPECT_NE(g.SetRope(1, 1, 2, 2), -1);  // the size stays; only positions are gone
    EXPECT_FALSE(g.GetHasPin({1, 1}));
}
