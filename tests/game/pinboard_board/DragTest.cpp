/*
 * Simulated finger input is played against a freshly built board to check how ropes are picked up,
 * bent, refused and matched. A test builds the board with Start, sends Press, Hold and Release (or
 * Drag), then reads the outcome from the control's change records, the game's rope list and the
 * fixture's event strings. Events pile up across boards within one test, so tests that call Start
 * again clear them wherever they compare or count them afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/pinboard/PinObj.h"
#include "game/pinboard/PinboardSingleGame.h"
#include "game/pinboard/RopeTouchDownStatus.h"
#include "game/pinboard/mode/ModePinboardGameControl.h"
#include "tests/support/BoardFixture.h"

using engine::Vec2;

TEST_F(BoardFixture, PicksTheRopeNearestTheFingerWhereTouchAreasOverlap) {
    struct Case {
        float y;
        const char* held;
    };
    // Touch areas 0.7 either side of ropes one apart overlap between y = 1.3 and 1.7.
    game->ropeWidth = 0.7f;
    // At y = 1.45 the finger is 0.45 from the lower rope and 0.55 from the upper, so both touch
    // areas contain it and only the distance decides; 1.55 mirrors this.
    for (Case c : {Case{1.45f, "(1,1)-(3,1)"}, Case{1.55f, "(1,2)-(3,2)"}}) {
        SCOPED_TRACE(c.y);
        events.clear();
        Start(3, 3, {Rope(1, 1, 3, 1), Rope(1, 2, 3, 2)});
        Press({2.0f, c.y});
        ASSERT_NE(control()->currentRope.get(), nullptr);
        EXPECT_EQ(RopeText(control()->currentRope->port1, control()->currentRope->port2), c.held);
        EXPECT_EQ(events, std::vector<std::string>{std::string("drag ") + c.held});
        // Ends the touch before the next case builds its board.
        Release({2.0f, c.y});
    }
}

TEST_F(BoardFixture, TouchingEmptyBoardHoldsNothing) {
    Start(3, 3, {Rope(1, 1, 3, 1)});
    Press({2.0f, 2.5f});
    EXPECT_EQ(control()->currentRope.get(), nullptr);
    // (2,3) is a grid position where a held rope could have been bent, so the empty records show
    // that the press alone settled the outcome.
    Release({2.0f, 3.0f});
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(control()->changeRecords.empty());
}

TEST_F(BoardFixture, ReleaseWithoutAllowedMoveTwangsAndRecordsNothing) {
    struct Case {
        const char* where;
        Vec2 release;
    };
    // Bending (1,1)-(3,1) onto (2,3) would cross (1,2)-(3,2) twice.
    for (Case c : {Case{"own end pin", {3.0f, 1.0f}}, Case{"crossing position", {2.0f, 3.0f}},
                   Case{"empty space", {1.5f, 2.5f}}}) {
        SCOPED_TRACE(c.where);
        events.clear();
        Start(3, 3, {Rope(1, 1, 3, 1), Rope(1, 2, 3, 2)});
        Drag({2.0f, 1.0f}, c.release);
        EXPECT_TRUE(control()->changeRecords.empty());
        EXPECT_EQ(RopeTexts(game), (std::vector<std::string>{"(1,1)-(3,1)", "(1,2)-(3,2)"}));
        // The whole list is compared, so a stray "set" or "matched" fails too, although this start
        // already equals its target.
        EXPECT_EQ(events, (std::vector<std::string>{"drag (1,1)-(3,1)", "spring (1,1)-(3,1)"}));
        EXPECT_TRUE(game->ropeList[0]->isRunningSpring());
        EXPECT_EQ(control()->currentRope.get(), nullptr);
    }
}

TEST_F(BoardFixture, AllowedReleaseRecordsOneMoveAndBendsTheRopeThere) {
    Start(3, 3, {Rope(1, 1, 3, 1)});
    const size_t before = game->ropeList.size();
    Drag({2.0f, 1.0f}, {2.0f, 3.0f});
    ASSERT_EQ(control()->changeRecords.size(), 1u);
    EXPECT_EQ(control()->changeRecords[0].ToString(), "(1,1) | (3,1) | (2,3)");
    // The bent rope is replaced by its two halves, so one rope becomes two.
    EXPECT_EQ(game->ropeList.size(), before + 1);
    EXPECT_EQ(RopeTexts(game), (std::vector<std::string>{"(1,1)-(2,3)", "(2,3)-(3,1)"}));
    EXPECT_TRUE(game->TryGetPin(Vector2Int{2, 3})->GetHasPin());
    EXPECT_EQ(events, (std::vector<std::string>{"drag (1,1)-(3,1)", "set (1,1) | (3,1) | (2,3)"}));
    // Only ropes take touches again once the rope is let go.
    EXPECT_FALSE(game->TryGetPin(Vector2Int{2, 3})->collider2D->enabled());
}

TEST_F(BoardFixture, HeldHalvesAreMarkedWhereTheyWouldCross) {
    struct Case {
        const char* other;
        RopeRecord rope;
        Vec2 finger;
        // line1 is the half from the rope's first port to the finger, line2 the half from the
        // finger to its second port.
        TouchDown line1, line2;
    };
    // With the finger at (2,3) the halves pass y = 2 at x = 1.5 and x = 2.5, so a rope covering
    // only x 1 to 2 meets just the left one. With the finger at (2.5,2.5) they pass y = 2 at x = 2
    // and about 2.67, both within x 1 to 3, and neither reaches y = 3.
    const Case cases[] = {
        // Over a position: the rules' reason decides.
        {"left half crosses", Rope(1, 2, 2, 2), {2.0f, 3.0f}, TouchDown::Cross, TouchDown::NoCross},
        {"right half crosses", Rope(2, 2, 3, 2), {2.0f, 3.0f}, TouchDown::NoCross, TouchDown::Cross},
        // Over empty board: the halves are tested in board space.
        {"between pins, both clear", Rope(1, 3, 3, 3), {2.5f, 2.5f}, TouchDown::NoCross, TouchDown::NoCross},
        {"between pins, both cross", Rope(1, 2, 3, 2), {2.5f, 2.5f}, TouchDown::Cross, TouchDown::Cross},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        Start(3, 3, {Rope(1, 1, 3, 1), c.rope});
        Press({2.0f, 1.0f});
        Hold(c.finger, 3);
        auto* held = dynamic_cast<RopeTouchDownStatus*>(control()->currentRope->status.get());
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->line1Touch, c.line1);
        EXPECT_EQ(held->line2Touch, c.line2);
        EXPECT_EQ(game->transCross1->gameObject()->activeSelf(), c.line1 == TouchDown::Cross);
        EXPECT_EQ(game->transCross2->gameObject()->activeSelf(), c.line2 == TouchDown::Cross);
        // Letting go over empty board makes no move, yet both cross marks must still be hidden.
        Release({1.5f, 2.5f});
        EXPECT_FALSE(game->transCross1->gameObject()->activeSelf());
        EXPECT_FALSE(game->transCross2->gameObject()->activeSelf());
    }
}

TEST_F(BoardFixture, PlayModeMatchesOnlyAfterAMove) {
    // The target is the start with one move replayed.
    Start(3, 3, {Rope(1, 1, 3, 1)}, {Move(1, 1, 3, 1, 2, 3)});
    // Released between positions, this drag changes nothing, so no match may be reported yet.
    Drag({2.0f, 1.0f}, {1.5f, 2.5f});
    EXPECT_EQ(std::count(events.begin(), events.end(), "matched"), 0);
    Drag({2.0f, 1.0f}, {2.0f, 3.0f});
    EXPECT_EQ(std::count(events.begin(), events.end(), "matched"), 1);

    // A start that equals its target never reports a match without a move.
    events.clear();
    Start(3, 3, {Rope(1, 1, 3, 1)});
    // Dropping the rope on its own end pin is not a move, so the board stays equal to its target
    // without a report.
    Drag({2.0f, 1.0f}, {3.0f, 1.0f});
    EXPECT_EQ(std::count(events.begin(), events.end(), "matched"), 0);
}

TEST_F(BoardFixture, TouchBegunWhileDisabledIsIgnoredToTheEnd) {
    Start(3, 3, {Rope(1, 1, 3, 1)});
    controller->SetEnabled(false);
    Press({2.0f, 1.0f});
    // Control is enabled again while the finger is still down, so the hold and release that follow
    // must not be taken up as a new drag, even over (2,3), where a bend would be allowed.
    controller->SetEnabled(true);
    Hold({2.0f, 3.0f}, 2);
    Release({2.0f, 3.0f});
    Frames(2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(control()->changeRecords.empty());
    EXPECT_FALSE(controller->isTouchDown());
}

TEST_F(BoardFixture, OnlyTheFirstFingerDrivesTheBoard) {
    Start(3, 3, {Rope(1, 1, 3, 1), Rope(1, 3, 3, 3)});
    Press({2.0f, 1.0f});
    const Vec2 second = ScreenOf({2.0f, 3.0f});
    // Finger 1 lands on the upper rope while the first finger holds the lower one. The point is
    // captured by value because the queued call runs later.
    backend.next.push_back([second] { engine::Input::FeedPointerDown(1, second); });
    Hold({2.0f, 2.0f});
    Release({2.0f, 2.0f});
    EXPECT_EQ(events[0], "drag (1,1)-(3,1)");
    // Counts the events that begin with "drag"; a second one would mean the other finger had also
    // picked up a rope.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("drag", 0) == 0; }),
              1);
}
